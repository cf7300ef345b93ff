#pragma once
// How a class result tells, question by question, what the student answered: one line per
// question shown, in the order shown, lines joined by a line feed, each line
//   QUESTIONID CHOICE RIGHT
// with CHOICE one of a b c d, or - when the time ran out, and RIGHT 1 or 0, for example
//   301 b 1
//   104 - 0
// A question left unanswered is never right.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

inline constexpr std::size_t kMaxAnswerLines = 2000;

struct QuestionAnswer {
    std::int32_t questionId = 0;
    char choice = 0;  // 'a'..'d', or 0 when the time ran out
    bool right = false;
    bool operator==(const QuestionAnswer&) const = default;
};

std::string formatAnswers(const std::vector<QuestionAnswer>& answers);

// The answers, or nothing when `text` is empty, has more than kMaxAnswerLines lines or a
// line that is not QUESTIONID CHOICE RIGHT (id from 1 up, digits only; no empty line, no
// carriage return), or an unanswered question marked right.
std::optional<std::vector<QuestionAnswer>> parseAnswers(std::string_view text);

}  // namespace core
