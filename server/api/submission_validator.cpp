/*
 * Decides whether submitted fields form an acceptable game result and turns them into a NewRecord.
 * validateSubmission walks kNewRecordFields and lets each member's type choose its reader, then
 * tests the values: the time sets the lowest and highest score a match can earn. The first fault
 * found ends the check, and its error names the field. checkText and checkIdempotencyKey work on
 * single texts and need no record.
 */
#include "server/api/submission_validator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <variant>

#include "server/api/url_decoding.h"
#include "core/text/utf8.h"

namespace server {

namespace {

// The score's factor is (5 - groups) x 0.15 + 1; no groups selected weighs the most, and
// the game counts at most eleven groups, which weigh the least.
constexpr float kFactorBase = 5.0f;
constexpr float kMostCountedGroups = 11.0f;
// The constants are float on purpose of the rounding: a double here would widen the arithmetic and
// could move a score bound by one.
constexpr float kFactorStep = 0.15f;
constexpr float kFactorOne = 1.0f;
constexpr std::int32_t kHundredthsPerSecond = 100;
constexpr char kFirstVisibleAscii = '!';
constexpr char kLastVisibleAscii = '~';

using Result = ParseResult<NewRecord>;

std::optional<InputError> readText(const SubmittedFields& fields, const std::string& name, std::string& out) {
    auto it = fields.find(name);
    if (it == fields.end() || !it->second) return InputError{name, name + " is required"};
    // An empty text gets past the test above and is refused by checkText for its length.
    if (auto error = checkText(name, *it->second)) return error;
    out = *it->second;
    return std::nullopt;
}

std::optional<InputError> readInteger(const SubmittedFields& fields, const std::string& name, std::int32_t& out) {
    auto it = fields.find(name);
    if (it == fields.end() || !it->second) return InputError{name, name + " is required"};
    auto value = parseDecimal(*it->second);
    // The range is tested on the wide value, since the cast below would turn a larger number into
    // a different one.
    if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
        *value > std::numeric_limits<std::int32_t>::max()) {
        return InputError{name, name + " must be a whole number"};
    }
    out = static_cast<std::int32_t>(*value);
    return std::nullopt;
}

// "right/shown", both plain decimals, right at most shown. An empty ratio (the game sends
// "ratio=" when it has none) is no ratio, like a missing field.
std::optional<InputError> readRatio(const SubmittedFields& fields, const std::string& name,
                                    std::optional<std::string>& out) {
    auto it = fields.find(name);
    if (it == fields.end() || !it->second || it->second->empty()) {
        out.reset();
        return std::nullopt;
    }
    const std::string& text = *it->second;
    std::size_t slash = text.find('/');
    InputError wrong{name, name + " must be right/shown with right at most shown"};
    if (slash == std::string::npos) return wrong;
    std::string_view right(text.data(), slash);
    std::string_view shown(text.data() + slash + 1, text.size() - slash - 1);
    // The comparison below sets no lower limit, so signed numbers are turned away here.
    if (right.starts_with('-') || shown.starts_with('-')) return wrong;
    auto rightValue = parseDecimal(right);
    auto shownValue = parseDecimal(shown);
    constexpr auto kLargest = std::numeric_limits<std::int32_t>::max();
    // Only shown needs the 32-bit limit, as right may not exceed it: 20/21 passes, 22/21 does not.
    if (!rightValue || !shownValue || *shownValue > kLargest || *rightValue > *shownValue) return wrong;
    out = text;
    return std::nullopt;
}

// An override turns "a" U+202E "gnp.exe" into what reads as "aexe.png"; the page isolates
// each text, but the text itself would still read reversed. Right-to-left names need none
// of these: their letters carry their direction.
bool hasDirectionControl(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const core::Utf8Step step = core::nextCodePoint(text, at);
        // U+202A to U+202E are the embeddings, the overrides and their end mark; U+2066 to U+2069
        // are the isolates and theirs. The plain direction marks U+200E and U+200F are not among
        // them.
        if ((step.codePoint >= U'\u202A' && step.codePoint <= U'\u202E') ||
            (step.codePoint >= U'\u2066' && step.codePoint <= U'\u2069')) {
            return true;
        }
        at += step.length;
    }
    return false;
}

}  // namespace

std::optional<InputError> checkText(const std::string& name, std::string_view text) {
    const core::TextCheck check = core::checkUtf8(text);
    if (!check.length) return InputError{name, name + " is not valid UTF-8"};
    if (check.hasControl) return InputError{name, name + " must not contain control characters"};
    // Runs after the UTF-8 test because the scan does not look at step.valid.
    if (hasDirectionControl(text)) {
        return InputError{name, name + " must not contain direction overrides, embeddings or isolates"};
    }
    if (*check.length < 1 || *check.length > kMaxTextLength) {
        return InputError{name, name + " must be 1 to " + std::to_string(kMaxTextLength) + " characters"};
    }
    return std::nullopt;
}

namespace {

// floor(factor x whole seconds), each step rounded to 32 bits as the game rounds it.
std::int64_t scoreWithGroups(float groups, std::int32_t time) {
    // Integer division drops the part second: 9000 and 9099 both count 90 seconds. With no groups
    // the factor is 1.75, and 157.5 becomes 157. With eleven it is 0.1 on paper, but the 32-bit
    // steps give 0.09999996, so the product stays just below 9 and the floor is 8.
    const float seconds = static_cast<float>(time / kHundredthsPerSecond);
    const float weight = kFactorBase - groups;
    const float weighted = weight * kFactorStep;
    const float factor = weighted + kFactorOne;
    const float score = factor * seconds;
    return static_cast<std::int64_t>(std::floor(score));
}

}  // namespace

std::int64_t maxScoreForTime(std::int32_t time) { return scoreWithGroups(0.0f, time); }

// Ten seconds with eleven groups give just under 1, floored to 0, so kLowestSentScore sets the
// bound for such short matches.
std::int64_t minScoreForTime(std::int32_t time) {
    // The game sends no score of 0: to it that means nothing is waiting to be sent.
    return std::max<std::int64_t>(kLowestSentScore, scoreWithGroups(kMostCountedGroups, time));
}

// Fields are read in column order, so when user and Score are both missing the error names user.
Result validateSubmission(const SubmittedFields& fields) {
    NewRecord record;
    for (const NewRecordField& field : kNewRecordFields) {
        const std::string name(columnName(field.column));
        // The member's type picks the reader at compile time. Texts and integers are required; the
        // optional text is read as the ratio and may be absent.
        auto error = std::visit(
            [&](auto member) {
                using Member = std::remove_reference_t<decltype(record.*member)>;
                if constexpr (std::is_same_v<Member, std::string>) return readText(fields, name, record.*member);
                else if constexpr (std::is_same_v<Member, std::int32_t>) return readInteger(fields, name, record.*member);
                else return readRatio(fields, name, record.*member);
            },
            field.member);
        if (error) return {std::nullopt, *error};
    }

    const std::string dificulty(columnName(Column::Dificulty));
    const std::string time(columnName(Column::Time));
    const std::string score(columnName(Column::Score));
    if (record.dificulty < kMinDificulty || record.dificulty > kMaxDificulty) {
        return Result::failure(dificulty, dificulty + " must be " + std::to_string(kMinDificulty) + " to " +
                                              std::to_string(kMaxDificulty));
    }
    // Tested before the score, whose bounds are computed from the time and mean nothing for zero
    // or less.
    if (record.time <= 0) return Result::failure(time, time + " must be positive");
    if (record.score > maxScoreForTime(record.time)) {
        return Result::failure(score, score + " is higher than a match of this " + time + " can earn");
    }
    if (record.score < minScoreForTime(record.time)) {
        return Result::failure(score, score + " is lower than a match of this " + time + " can earn");
    }
    return Result::success(std::move(record));
}

std::optional<InputError> checkIdempotencyKey(std::string_view key) {
    const std::string name = "Idempotency-Key";
    if (key.empty() || key.size() > kMaxIdempotencyKeyLength) {
        return InputError{name, "Idempotency-Key must be 1 to 255 characters"};
    }
    for (char c : key) {
        // A space lies below ! and is refused too. Bytes from 0x80 up fail whether char is signed
        // (negative, so below !) or unsigned (above ~).
        if (c < kFirstVisibleAscii || c > kLastVisibleAscii) {
            return InputError{name, "Idempotency-Key must be visible ASCII characters"};
        }
    }
    return std::nullopt;
}

}  // namespace server
