#pragma once
// The rules a result must meet before it is stored.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "server/api/parse_result.h"
#include "server/api/ranking_record.h"
#include "server/api/submitted_fields.h"

namespace server {

inline constexpr std::size_t kMaxTextLength = 64;
inline constexpr std::int32_t kMinDificulty = 1;
inline constexpr std::int32_t kMaxDificulty = 4;
inline constexpr std::size_t kMaxIdempotencyKeyLength = 255;

// The highest score a match of `time` hundredths of a second can earn: the game's
// score with the largest weighting factor, computed in 32-bit floating point as the game does.
std::int64_t maxScoreForTime(std::int32_t time);
// The lowest: the game's score with the smallest factor, and never below 1, since the game
// sends no score of 0. Lower scores rank first, so this keeps a made-up post off the top.
std::int64_t minScoreForTime(std::int32_t time);
inline constexpr std::int64_t kLowestSentScore = 1;

// A player-typed text: 1 to 64 characters of valid UTF-8 without control characters.
// The error names `name`.
std::optional<InputError> checkText(const std::string& name, std::string_view text);

// Turns the sent fields into a record, or names the first field that breaks a rule.
// Fields other than the seven of a result are ignored.
ParseResult<NewRecord> validateSubmission(const SubmittedFields& fields);

// An idempotency key is 1 to 255 visible ASCII characters.
std::optional<InputError> checkIdempotencyKey(std::string_view key);

}  // namespace server
