/*
 * Turns a student's answers into text lines and back. Both directions share one marker for a
 * question without a choice, which is 0 in memory and a dash in the text. Reading is all or
 * nothing: the text is cut at line feeds, each piece is checked as a whole, and the first bad
 * piece discards the answers already read.
 */
#include "core/class_answers.h"

#include <limits>

namespace core {

namespace {

constexpr char kNoAnswer = '-';
// Longer than any 32-bit id; a longer run of digits is refused unread.
constexpr std::size_t kMaxIdDigits = 10;

// Refusing a leading zero rules out both id 0 and padded forms such as 0301, so each id has one
// spelling.
std::optional<std::int32_t> questionId(std::string_view digits) {
    if (digits.empty() || digits.size() > kMaxIdDigits || digits.front() == '0') return std::nullopt;
    // Ten digits reach at most 9999999999, which fits 64 bits, so the sum cannot overflow before
    // the range check below.
    std::int64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::optional<QuestionAnswer> parseLine(std::string_view line) {
    // "ID C R": the id, then exactly " C R" at the end.
    constexpr std::size_t kTail = 4;
    // The tail is found from the end, so the id may have any length: in "301 b 1" the spaces are
    // at 3 and 5, leaving "301". A line of four characters or fewer has no room for an id.
    if (line.size() <= kTail || line[line.size() - 4] != ' ' || line[line.size() - 2] != ' ') return std::nullopt;
    auto id = questionId(line.substr(0, line.size() - kTail));
    const char choice = line[line.size() - 3];
    const char right = line.back();
    const bool answered = choice >= 'a' && choice <= 'd';
    if (!id || (!answered && choice != kNoAnswer) || (right != '0' && right != '1')) return std::nullopt;
    if (!answered && right == '1') return std::nullopt;
    return QuestionAnswer{*id, answered ? choice : '\0', right == '1'};
}

}  // namespace

std::string formatAnswers(const std::vector<QuestionAnswer>& answers) {
    std::string out;
    for (const auto& answer : answers) {
        if (!out.empty()) out += '\n';
        out += std::to_string(answer.questionId);
        out += ' ';
        out += answer.choice == 0 ? kNoAnswer : answer.choice;
        out += answer.right ? " 1" : " 0";
    }
    return out;
}

std::optional<std::vector<QuestionAnswer>> parseAnswers(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::vector<QuestionAnswer> answers;
    std::size_t start = 0;
    for (;;) {
        // Tested before the next piece is read, so a line past the limit is refused whatever it
        // holds.
        if (answers.size() == kMaxAnswerLines) return std::nullopt;
        const std::size_t end = text.find('\n', start);
        auto answer = parseLine(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (!answer) return std::nullopt;
        answers.push_back(*answer);
        if (end == std::string_view::npos) return answers;
        // After a final line feed this is the end of the text; the next piece is then empty and
        // parseLine refuses it.
        start = end + 1;
    }
}

}  // namespace core
