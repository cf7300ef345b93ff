#pragma once
// What the writer stores for one accepted post, and what became of it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/class_answers.h"
#include "core/class_settings.h"
#include "server/api/ranking_record.h"

namespace server {

struct Submission {
    NewRecord record;
    std::optional<std::string> idempotencyKey;
    // The class the result is stored under; it must be known and open when it is written.
    std::optional<std::string> classCode;
    // Checked topic lines, kept as sent.
    std::optional<std::string> topics;
    // The group ids the topic lines name (lines of older games name groups in words instead).
    std::vector<std::int32_t> topicGroups;
    // Checked answer lines, one per question shown; empty when the result came without them.
    std::vector<core::QuestionAnswer> answers;
    // The revision of the class's settings the match was played under, when it was sent.
    std::optional<std::int64_t> classRevision;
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
    // The result was not played under the class's settings (see playedUnder); nothing was stored.
    ClassMismatch,
};

struct WriteOutcome {
    WriteStatus status = WriteStatus::Created;
    std::int64_t id = 0;
};

// A text that is equal exactly when the fields are equal; kept with the key. A result
// without class and topics has the fingerprint of its seven fields alone, as before
// classes existed, and one without answers and revision that of its nine, so keys stored
// then still match.
std::string recordFingerprint(const Submission& submission);

// Whether a result sent under a class was played under its settings: the settings'
// revision, the class's difficulty (as "Dificulty" numbers it), topic groups of the class only and, with one question
// list for everyone, answers to its questions only. A class from before settings (no
// groups) takes every result, as it always did.
bool playedUnder(const core::ClassSettings& settings, const Submission& submission);

}  // namespace server
