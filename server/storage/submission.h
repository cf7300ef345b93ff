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
    // The class the result is stored under; it must be known and open when it is written.
    std::optional<std::string> classCode;
    // Checked topic lines, kept as sent.
    std::optional<std::string> topics;
};

enum class WriteStatus {
    Created,
    // The key was seen before with the same fields: the first record's id is answered again.
    Repeated,
    // The key was seen before with other fields.
    KeyConflict,
    // No class has the submission's code; nothing was stored.
    ClassUnknown,
    // The class takes no more results; nothing was stored.
    ClassClosed,
};

struct WriteOutcome {
    WriteStatus status = WriteStatus::Created;
    std::int64_t id = 0;
};

// A text that is equal exactly when the fields are equal; kept with the key. A result
// without class and topics has the fingerprint of its seven fields alone, as before
// classes existed, so keys stored then still match.
std::string recordFingerprint(const Submission& submission);

}  // namespace server
