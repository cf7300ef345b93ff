#pragma once
// The two optional fields a result may carry for classroom use: `class`, the code of the
// class it belongs to, and `topics`, how the match went per topic group.
//
// `topics` is one line per topic group shown in the match, lines joined by a line feed
// (%0A in a form), each line "RIGHT/SHOWN NAME": right answers, a slash, questions shown,
// one space, and the group's name as the game shows it, for example
//   3/4 Astronomy
//   1/2 Earth and geography
// The right and shown counts over all lines add up to the result's ratio.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/api/parse_result.h"
#include "server/api/ranking_record.h"
#include "server/api/submitted_fields.h"

namespace server {

inline constexpr std::size_t kMaxTopicLines = 64;

struct TopicLine {
    std::string name;
    std::int32_t right = 0;
    std::int32_t shown = 0;

    bool operator==(const TopicLine&) const = default;
};

struct ClassFields {
    // The class code in stored form; none for a result outside any class.
    std::optional<std::string> classCode;
    // The topic lines as sent (already checked); none when the result came without them.
    std::optional<std::string> topics;
};

// The lines of a `topics` text, or an error naming `topics`: every shown count at least 1,
// right at most shown, a name (1 to 64 characters, no control characters) at most once.
ParseResult<std::vector<TopicLine>> parseTopicLines(std::string_view text);

// Reads `class` and `topics`. Either may be left out, be JSON null or be empty: the
// result is then stored as it would be without it. `record` is the result's checked
// fields, whose ratio the topic lines must add up to.
ParseResult<ClassFields> validateClassFields(const SubmittedFields& fields, const NewRecord& record);

}  // namespace server
