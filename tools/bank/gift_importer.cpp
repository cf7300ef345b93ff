/*
 * Reads questions in the GIFT text format and keeps those with four answers, exactly one of them
 * right. GiftReader gathers lines into one question at a time and passes the text to readQuestion,
 * which separates title, statement and answer block; readAnswers then sorts out the kind of
 * question and fills in the answers. An Outcome carries the verdict back, and finish files it as a
 * card, a skip or an error.
 */
#include "tools/bank/gift_importer.h"

#include <cctype>
#include <optional>

#include "tools/bank/gift_text.h"
#include "tools/bank/text_utils.h"

namespace bank {

namespace {

// Must be in lower case, because read lowers the line before comparing.
constexpr std::string_view kCategoryPrefix = "$category:";
constexpr std::string_view kGeneralFeedback = "####";
constexpr const char* kBlank = "_____";

struct GiftAnswer {
    bool right = false;
    bool partialCredit = false;
    std::string text;
    std::string feedback;
};

// What became of one question: a bank question, a skip with its reason, or an error.
struct Outcome {
    // One of the three is filled: finish tells the cases apart by which one is not empty, so an
    // error or skip needs a reason.
    std::optional<PlainQuestion> question;
    std::string skipped;
    std::string error;
};

// A skip is for a question the game has no use for, such as an essay; an error is for text that
// breaks the format, such as an unclosed block.
Outcome skip(const std::string& reason) { return {std::nullopt, "skipped: " + reason, {}}; }
Outcome error(const std::string& reason) { return {std::nullopt, {}, reason}; }

// Splits "=a#fb ~b ~%-50%c" into its answers.
std::optional<std::vector<GiftAnswer>> splitAnswers(std::string_view body) {
    std::vector<GiftAnswer> answers;
    std::size_t start = findUnescaped(body, "=~");
    // Text ahead of the first = or ~ belongs to no answer, so "Paris =London" gives no result and
    // readAnswers reports an error.
    if (start == std::string_view::npos || !trim(body.substr(0, start)).empty()) return std::nullopt;
    while (start != std::string_view::npos) {
        const auto end = findUnescaped(body, "=~", start + 1);
        auto part = body.substr(start + 1, end == std::string_view::npos ? std::string_view::npos : end - start - 1);
        GiftAnswer answer;
        answer.right = body[start] == '=';
        auto text = std::string_view(part);
        const auto trimmedStart = text.find_first_not_of(" \t\r\n");
        if (trimmedStart != std::string_view::npos && text[trimmedStart] == '%') {
            const auto weightEnd = text.find('%', trimmedStart + 1);
            if (weightEnd != std::string_view::npos) {
                const auto weight = trim(text.substr(trimmedStart + 1, weightEnd - trimmedStart - 1));
                // "~%50%b" counts as partial credit; "~%-50%b" and "~%0%b" are plain wrong
                // answers, and a weight after = is ignored. In each case the weight is cut from
                // the answer's text.
                answer.partialCredit = !answer.right && !weight.empty() && weight[0] != '-' && weight != "0";
                text = text.substr(weightEnd + 1);
            }
        }
        const auto hash = findUnescaped(text, "#");
        answer.text = std::string(text.substr(0, hash));
        if (hash != std::string_view::npos) answer.feedback = std::string(text.substr(hash + 1));
        answers.push_back(std::move(answer));
        start = end;
    }
    return answers;
}

Outcome readAnswers(std::string_view body, const GiftMarkup& markup, PlainQuestion question) {
    // General feedback closes the block after "####".
    const auto generalFeedback = findUnescapedText(body, kGeneralFeedback);
    if (generalFeedback != std::string_view::npos) {
        question.comment = markup.clean(body.substr(generalFeedback + kGeneralFeedback.size()));
        body = body.substr(0, generalFeedback);
    }
    // These kinds are ruled out before splitAnswers, since a body such as "T" or "#5" has no
    // leading = or ~ and would be reported as an error instead of skipped.
    const auto trimmed = trim(body);
    if (trimmed.empty()) return skip("an essay question (empty answer block)");
    if (trimmed[0] == '#') return skip("a numerical question");
    const auto head = toLowerAscii(trim(body.substr(0, findUnescaped(body, "#"))));
    if (head == "t" || head == "f" || head == "true" || head == "false") return skip("a true-or-false question");
    if (findUnescapedText(body, "->") != std::string_view::npos) return skip("a matching question");

    const auto answers = splitAnswers(body);
    if (!answers) return error("every answer in { } must start with = (right) or ~ (wrong)");
    std::size_t rights = 0;
    for (const auto& answer : *answers) {
        if (answer.partialCredit) return skip("answers with partial credit (~%50%…)");
        if (answer.right) ++rights;
    }
    // Comes before the other counts so that a lone "=x", one right out of one, is named as
    // short-answer. For "=4 ~3 ~5 ~6" there is one right out of four, so it passes and right
    // becomes 0.
    if (rights == answers->size()) return skip("a short-answer question (every answer starts with =)");
    if (rights == 0) return error("no answer is marked right with =");
    if (rights > 1) return skip("more than one answer is marked right with =");
    if (answers->size() != kImportedAnswers) {
        return skip("the question has " + std::to_string(answers->size()) +
                    " answers, and the game shows exactly four");
    }
    for (std::size_t i = 0; i < answers->size(); ++i) {
        const auto& answer = (*answers)[i];
        question.answers.push_back(markup.clean(answer.text));
        if (answer.right) {
            question.right = i;
            // General feedback takes precedence; the right answer's own feedback fills the comment
            // only when there is none. Feedback on wrong answers is not kept.
            if (question.comment.empty()) question.comment = markup.clean(answer.feedback);
        }
    }
    return {std::move(question), {}, {}};
}

Outcome readQuestion(std::string_view text, const std::string& where) {
    const auto open = findUnescaped(text, "{");
    if (open == std::string_view::npos) return skip("a description without an answer block { }");
    const auto close = findUnescaped(text, "}", open + 1);
    if (close == std::string_view::npos) return error("the answer block \"{\" is never closed by \"}\"");
    const auto after = trim(text.substr(close + 1));
    if (findUnescaped(after, "{") != std::string_view::npos) return skip("more than one answer block");

    auto head = trim(text.substr(0, open));
    if (startsWith(head, "::")) {
        // The search starts at 2 so that the opening "::" is not taken for the closing one. In
        // "::Q1:: Why?" it finds 4, and the statement is read from 6 on.
        const auto titleEnd = head.find("::", 2);
        if (titleEnd == std::string::npos) return error("the title \"::…\" is never closed by \"::\"");
        head = trim(std::string_view(head).substr(titleEnd + 2));
    }
    // Taken after the title is gone and before the statement is cleaned; the same markup then
    // serves the trailing text, the answers and the feedback.
    const auto markup = GiftMarkup::take(head);
    PlainQuestion question;
    question.where = where;
    question.statement = markup.clean(head);
    // A missing-word question has text after its answers: the blank goes where the block was.
    if (!after.empty()) {
        const auto rest = markup.clean(after);
        // No space goes before punctuation: "The sky is {…}." becomes "The sky is _____.", while a
        // following word gets one. The cast is needed because ispunct is undefined for negative
        // values, which bytes of non-ASCII text can be.
        const bool punctuation = !rest.empty() && std::ispunct(static_cast<unsigned char>(rest.front()));
        question.statement += std::string(" ") + kBlank + (punctuation ? "" : " ") + rest;
    }
    return readAnswers(text.substr(open + 1, close - open - 1), markup, std::move(question));
}

class GiftReader {
public:
    GiftReader(const ImportOptions& options, ImportResult& result) : options_(options), result_(result) {}

    void read(const std::vector<std::string>& lines) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const auto line = trim(lines[i]);
            // Comment lines are dropped even inside an answer block, and they do not end a
            // question.
            if (startsWith(line, "//")) continue;
            const bool insideBlock = braceDepth_ > 0;
            // Outside a block an empty line or a category line ends the question; inside one it is
            // part of the text, so answers may be spaced out over several lines.
            if (!insideBlock && (line.empty() || startsWith(toLowerAscii(line), kCategoryPrefix))) {
                finish();
                continue;
            }
            // An empty text_ means that no question is open, so this is its first line; i counts
            // from 0 and lines from 1.
            if (text_.empty()) startLine_ = static_cast<int>(i) + 1;
            text_ += lines[i];
            text_ += '\n';
            braceDepth_ += braceBalance(lines[i]);
        }
        finish();
    }

private:
    void finish() {
        if (trim(text_).empty()) return;
        const auto where = lineLocation(options_.file, startLine_);
        auto outcome = readQuestion(text_, where);
        if (!outcome.error.empty()) result_.errors.push_back({where, outcome.error});
        if (!outcome.skipped.empty()) result_.skipped.push_back({where, outcome.skipped});
        if (outcome.question) result_.bank.cards.push_back(cardFromPlainQuestion(*outcome.question, options_));
        // Both are reset together, as a depth left over from this question would change where the
        // next one ends.
        text_.clear();
        braceDepth_ = 0;
    }

    const ImportOptions& options_;
    ImportResult& result_;
    std::string text_;
    int startLine_ = 0;
    int braceDepth_ = 0;
};

}  // namespace

ImportResult importGift(std::string_view rawText, const ImportOptions& options) {
    return importPlainText<GiftReader>(rawText, options);
}

}  // namespace bank
