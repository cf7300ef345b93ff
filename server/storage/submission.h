#pragma once
// What the writer stores for one accepted post, and what became of it.
#include <cstdint>
#include <optional>
#include <string>

#include "server/api/ranking_record.h"

namespace server {

struct Submission {
    NewRecord record;
    std::optional<std::string> idempotencyKey;
};

enum class WriteStatus {
    Created,
    // The key was seen before with the same fields: the first record's id is answered again.
    Repeated,
    // The key was seen before with other fields.
    KeyConflict,
};

struct WriteOutcome {
    WriteStatus status = WriteStatus::Created;
    std::int64_t id = 0;
};

// A text that is equal exactly when the seven fields are equal; kept with the key.
std::string recordFingerprint(const NewRecord& record);

}  // namespace server
