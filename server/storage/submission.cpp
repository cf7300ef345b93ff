#include "server/storage/submission.h"

#include <nlohmann/json.hpp>

namespace server {

std::string recordFingerprint(const NewRecord& record) {
    nlohmann::json ratio = record.ratio ? nlohmann::json(*record.ratio) : nlohmann::json(nullptr);
    nlohmann::json fields = nlohmann::json::array(
        {record.user, record.institute, record.country, record.score, record.time, record.dificulty, ratio});
    return fields.dump();
}

}  // namespace server
