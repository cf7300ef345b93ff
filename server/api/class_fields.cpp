/*
 * Checks the classroom fields of a submitted result and turns them into one ClassFields value.
 * validateClassFields reads `class`, `topics`, `answers` and `classRevision` in that order and
 * returns at the first bad one, so a post with several faults reports a single field. Topics go
 * through parseTopicLines; topics and answers are then each added up and compared with the ratio
 * of the record passed in, which must have been checked before. Nothing is kept between calls.
 */
#include "server/api/class_fields.h"

#include <algorithm>
#include <limits>
#include <set>

#include "core/class_code.h"
#include "server/api/submission_validator.h"
#include "server/api/url_decoding.h"

namespace server {

namespace {

// Each name serves both as the key looked up in the submitted fields and as the field an error
// reports.
constexpr const char* kTopics = "topics";
constexpr const char* kClass = "class";
constexpr const char* kAnswers = "answers";
constexpr const char* kClassRevision = "classRevision";

using Lines = ParseResult<std::vector<TopicLine>>;

// Signs are refused before parsing, so "-1" and "+1" give none. 2147483647 is the largest count;
// 2147483648 gives none, as the cast to 32 bits would change it.
std::optional<std::int32_t> count(std::string_view digits) {
    if (digits.empty() || digits.front() == '-' || digits.front() == '+') return std::nullopt;
    auto value = parseDecimal(digits);
    if (!value || *value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

// A missing field, a null one and an empty one all give none, which lets the callers treat them
// alike. A field of spaces counts as present.
std::optional<std::string> present(const SubmittedFields& fields, const std::string& name) {
    auto it = fields.find(name);
    if (it == fields.end() || !it->second || it->second->empty()) return std::nullopt;
    return *it->second;
}

// The check for empty text is needed because all_of is true for an empty range.
bool allDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "right/shown" of the ratio, already checked by the result's own rules.
std::pair<std::int64_t, std::int64_t> ratioCounts(const std::string& ratio) {
    // For "20/23" the slash is at index 2, so the parts are "20" and "23" and the pair is {20,
    // 23}.
    const std::size_t slash = ratio.find('/');
    return {parseDecimal(std::string_view(ratio).substr(0, slash)).value_or(0),
            parseDecimal(std::string_view(ratio).substr(slash + 1)).value_or(0)};
}

}  // namespace

Lines parseTopicLines(std::string_view text) {
    std::vector<TopicLine> lines;
    std::set<std::string, std::less<>> names;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        const std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
        const std::string number = std::to_string(lines.size() + 1);
        const std::size_t slash = line.find('/');
        const std::size_t space = line.find(' ');
        // The first slash must come before the first space, or the length of the shown count below
        // would wrap around. In "34 A/B" the slash belongs to the name and the line is refused,
        // while "3/4 A/B" is fine.
        if (slash == std::string_view::npos || space == std::string_view::npos || slash > space) {
            return Lines::failure(kTopics, "topics line " + number + " must be RIGHT/SHOWN NAME");
        }
        auto right = count(line.substr(0, slash));
        auto shown = count(line.substr(slash + 1, space - slash - 1));
        if (!right || !shown || *shown < 1 || *right > *shown) {
            return Lines::failure(kTopics, "topics line " + number + " needs right at most shown, shown at least 1");
        }
        TopicLine topic{std::string(line.substr(space + 1)), *right, *shown};
        if (auto error = checkText("the name", topic.name)) {
            return Lines::failure(kTopics, "topics line " + number + ": " + error->message);
        }
        // Leading zeros are refused because names are compared as text: "3" and "03" would
        // otherwise pass as two groups with the same id. "3 4" holds a space, so it stays a name
        // with groupId 0.
        if (allDigits(topic.name)) {
            auto id = topic.name.front() == '0' ? std::nullopt : count(topic.name);
            if (!id || *id == 0) {
                return Lines::failure(kTopics, "topics line " + number + " must name a group id from 1 up");
            }
            topic.groupId = *id;
        }
        if (!names.insert(topic.name).second) {
            return Lines::failure(kTopics, "topics line " + number + " names a group given before");
        }
        // The size is tested after adding, so 64 lines pass and the 65th ends the parse without
        // reading further.
        lines.push_back(std::move(topic));
        if (lines.size() > kMaxTopicLines) {
            return Lines::failure(kTopics, "topics has more than " + std::to_string(kMaxTopicLines) + " lines");
        }
        // Only a line without a line feed ends the loop. Text ending in a line feed therefore has
        // one more, empty line, which is refused for lacking a slash.
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return Lines::success(std::move(lines));
}

ParseResult<ClassFields> validateClassFields(const SubmittedFields& fields, const NewRecord& record) {
    using Result = ParseResult<ClassFields>;
    ClassFields out;
    if (auto code = present(fields, kClass)) {
        // The normalized code is what gets stored. A code that cannot be normalized fails the
        // whole result; it is not treated as a result outside any class.
        out.classCode = core::normalizeClassCode(*code);
        if (!out.classCode) return Result::failure(kClass, "class must be a class code of six letters and digits");
    }
    if (auto topics = present(fields, kTopics)) {
        auto lines = parseTopicLines(*topics);
        if (!lines.ok()) return {std::nullopt, lines.error};
        // The sums are 64-bit because 64 lines of up to 2147483647 each exceed 32 bits. "12/15
        // Astronomy" and "8/8 Biology" give {20, 23}, matching "20/23". Without a ratio the
        // comparison is skipped.
        if (record.ratio) {
            std::int64_t right = 0;
            std::int64_t shown = 0;
            for (const auto& line : *lines.value) {
                right += line.right;
                shown += line.shown;
            }
            if (std::pair(right, shown) != ratioCounts(*record.ratio)) {
                return Result::failure(kTopics, "topics must add up to the ratio");
            }
        }
        // Ids keep the order of their lines, and none repeats since parseTopicLines refuses a name
        // given twice.
        for (const auto& line : *lines.value) {
            if (line.groupId != 0) out.topicGroups.push_back(line.groupId);
        }
        out.topics = std::move(*topics);
    }
    if (auto answers = present(fields, kAnswers)) {
        auto parsed = core::parseAnswers(*answers);
        if (!parsed) {
            return Result::failure(kAnswers, "answers must be at most " + std::to_string(core::kMaxAnswerLines) +
                                                 " lines QUESTIONID CHOICE RIGHT (CHOICE a to d or -, RIGHT 1 or 0)");
        }
        // Each answer line stands for one question shown, so the number of lines is compared with
        // the shown count. Four lines, two of them right, match only "2/4".
        if (record.ratio) {
            const auto right = std::count_if(parsed->begin(), parsed->end(), [](const auto& a) { return a.right; });
            if (std::pair<std::int64_t, std::int64_t>(right, static_cast<std::int64_t>(parsed->size())) !=
                ratioCounts(*record.ratio)) {
                return Result::failure(kAnswers, "answers must add up to the ratio");
            }
        }
        out.answers = std::move(*parsed);
    }
    if (auto revision = present(fields, kClassRevision)) {
        // The digit test rules out signs and decimal points, and the first-digit test rules out
        // "0" and "07". A number too large for parseDecimal ends in the same error.
        auto value = allDigits(*revision) && revision->front() != '0' ? parseDecimal(*revision) : std::nullopt;
        if (!value) return Result::failure(kClassRevision, "classRevision must be a whole number from 1 up");
        out.classRevision = *value;
    }
    return Result::success(std::move(out));
}

}  // namespace server
