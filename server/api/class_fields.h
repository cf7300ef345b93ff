#pragma once
// The optional fields a result may carry for classroom use: `class`, the code of the class
// it belongs to; `topics`, how the match went per topic group; `answers`, how it went
// question by question (see core/class_answers.h); and `classRevision`, the revision of the
// class's settings the match was played under.
//
// `topics` is one line per topic group shown in the match, lines joined by a line feed
// (%0A in a form), each line "RIGHT/SHOWN GROUP": right answers, a slash, questions shown,
// one space, and the group's id, for example
//   3/4 1
//   1/2 5
// Older games name the group as they show it ("3/4 Astronomy"); such lines are kept as
// they came. The right and shown counts over all lines add up to the result's ratio, and
// so do the answer lines: one per question shown, a 1 per right answer.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/class_answers.h"
#include "server/api/parse_result.h"
#include "server/api/ranking_record.h"
#include "server/api/submitted_fields.h"

namespace server {

inline constexpr std::size_t kMaxTopicLines = 64;

struct TopicLine {
    // The line's name as sent: a group id in decimal, or a group's name from an older game.
    std::string name;
    std::int32_t right = 0;
    std::int32_t shown = 0;
    // The group id of an id line; 0 for a name line.
    std::int32_t groupId = 0;

    bool operator==(const TopicLine&) const = default;
};

struct ClassFields {
    // The class code in stored form; none for a result outside any class.
    std::optional<std::string> classCode;
    // The topic lines as sent (already checked); none when the result came without them.
    std::optional<std::string> topics;
    // The group ids of the id lines among them.
    std::vector<std::int32_t> topicGroups;
    // The answer lines; empty when the result came without them.
    std::vector<core::QuestionAnswer> answers;
    std::optional<std::int64_t> classRevision;
};

// The lines of a `topics` text, or an error naming `topics`: every shown count at least 1,
// right at most shown, a name (1 to 64 characters, no control characters) at most once.
// A name of digits only is a group id, from 1 up without leading zeros.
ParseResult<std::vector<TopicLine>> parseTopicLines(std::string_view text);

// Reads `class`, `topics`, `answers` and `classRevision`. Each may be left out, be JSON null or be empty: the
// result is then stored as it would be without it. `record` is the result's checked
// fields, whose ratio the topic lines must add up to.
ParseResult<ClassFields> validateClassFields(const SubmittedFields& fields, const NewRecord& record);

}  // namespace server
