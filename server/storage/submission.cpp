#include "server/storage/submission.h"

#include <nlohmann/json.hpp>

namespace server {

namespace {

nlohmann::json nullable(const std::optional<std::string>& text) {
    return text ? nlohmann::json(*text) : nlohmann::json(nullptr);
}

}  // namespace

std::string recordFingerprint(const Submission& submission) {
    const NewRecord& record = submission.record;
    nlohmann::json fields = nlohmann::json::array({record.user, record.institute, record.country, record.score,
                                                   record.time, record.dificulty, nullable(record.ratio)});
    if (submission.classCode || submission.topics) {
        fields.push_back(nullable(submission.classCode));
        fields.push_back(nullable(submission.topics));
    }
    return fields.dump();
}

}  // namespace server
