/*
 * Reads questions in the Aiken text format and turns those with the right number of answers into
 * cards of the bank. The reader goes line by line and is between questions, inside one (open_) or
 * skipping the rest of a broken one (recovering_). A first line opens a question, lettered lines
 * add its answers, and the "ANSWER:" line closes it through finish(). Broken questions and
 * well-formed ones the game cannot show go to separate lists of the result, and reading goes on
 * after either.
 */
#include "tools/bank/aiken_importer.h"

#include <optional>

#include "tools/bank/text_utils.h"

namespace bank {

namespace {

constexpr std::string_view kAnswerKey = "answer:";

struct AnswerLine {
    char letter;
    std::string text;
};

// "B. text" or "B) text", the letter in either case.
std::optional<AnswerLine> answerLine(const std::string& line) {
    if (line.size() < 2) return std::nullopt;
    const char letter = static_cast<char>(toLowerAscii(line.substr(0, 1))[0]);
    if (letter < 'a' || letter > 'z') return std::nullopt;
    if (line[1] != '.' && line[1] != ')') return std::nullopt;
    // A blank or the end of the line has to follow the mark, so a line starting with "e.g." is not
    // taken for answer E. "A." alone is accepted, with an empty text.
    if (line.size() > 2 && line[2] != ' ' && line[2] != '\t') return std::nullopt;
    return AnswerLine{letter, trim(std::string_view(line).substr(2))};
}

std::optional<std::string> answerKey(const std::string& line) {
    if (!startsWith(toLowerAscii(line), kAnswerKey)) return std::nullopt;
    // "ANSWER: C" gives "c". The rest may also be empty or longer than one letter; finish()
    // decides whether it is valid.
    return toLowerAscii(trim(std::string_view(line).substr(kAnswerKey.size())));
}

class AikenReader {
public:
    AikenReader(const ImportOptions& options, ImportResult& result) : options_(options), result_(result) {}

    void read(const std::vector<std::string>& lines) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const int number = static_cast<int>(i) + 1;
            const auto line = trim(lines[i]);
            // Lines skipped here are not reported, so one mistake gives one error. The blank line
            // that ends the skipping is used up as well.
            if (recovering_) {
                recovering_ = !line.empty();
                continue;
            }
            if (line.empty()) {
                if (open_) fail(number, "a blank line before the question's \"ANSWER:\" line");
                continue;
            }
            readLine(line, number);
        }
        if (open_) fail(question_.line, "the question ends without an \"ANSWER:\" line");
    }

private:
    struct OpenQuestion {
        int line = 0;
        std::string statement;
        std::vector<std::string> answers;
    };

    void readLine(const std::string& line, int number) {
        // The first line is the statement whatever it looks like: even "A. text" opens a question
        // here.
        if (!open_) {
            question_ = OpenQuestion{number, line, {}};
            open_ = true;
            return;
        }
        if (const auto key = answerKey(line)) {
            finish(*key, number);
            return;
        }
        if (const auto answer = answerLine(line)) {
            // With two answers stored, the next letter has to be "c". This keeps letters and
            // positions in step, which finish() relies on when it turns the key into an index.
            const char expected = static_cast<char>('a' + question_.answers.size());
            if (answer->letter != expected) {
                fail(number, std::string("expected the answer ") + static_cast<char>(expected - 'a' + 'A') +
                                 " next, in alphabetical order");
                return;
            }
            question_.answers.push_back(answer->text);
            return;
        }
        if (!question_.answers.empty()) {
            fail(number, "expected an answer such as \"C. …\" or the line \"ANSWER: C\"");
            return;
        }
        // Before its first answer a question may run over several lines.
        question_.statement += "\n" + line;
    }

    void finish(const std::string& key, int number) {
        // Cleared before the checks, so that a fail() from here does not start skipping: the
        // question already ends at this line, and the next one may begin right below it.
        open_ = false;
        const auto where = lineLocation(options_.file, question_.line);
        if (question_.answers.empty()) {
            fail(number, "\"ANSWER:\" comes before any answer line such as \"A. …\"");
            return;
        }
        // The length is checked before the first character is read, and letters below "a" are
        // ruled out before the difference becomes unsigned. With four answers "d" gives 3 and
        // passes, while "e" gives 4 and is refused.
        if (key.size() != 1 || key[0] < 'a' || static_cast<std::size_t>(key[0] - 'a') >= question_.answers.size()) {
            fail(number, "the answer \"" + key + "\" is not one of the question's letters");
            return;
        }
        // The question is valid in its format, so it is listed as skipped and not as an error.
        if (question_.answers.size() != kImportedAnswers) {
            result_.skipped.push_back({where, "skipped: the question has " + std::to_string(question_.answers.size()) +
                                                  " answers, and the game shows exactly four"});
            return;
        }
        PlainQuestion plain{where, question_.statement, question_.answers, static_cast<std::size_t>(key[0] - 'a'), {}};
        result_.bank.cards.push_back(cardFromPlainQuestion(plain, options_));
    }

    void fail(int line, const std::string& reason) {
        result_.errors.push_back({lineLocation(options_.file, line), reason});
        // The rest of a broken question is skipped up to the next blank line.
        recovering_ = open_;
        open_ = false;
    }

    // Both refer to objects of the caller, which have to outlive the reader.
    const ImportOptions& options_;
    ImportResult& result_;
    OpenQuestion question_;
    bool open_ = false;
    bool recovering_ = false;
};

}  // namespace

ImportResult importAiken(std::string_view rawText, const ImportOptions& options) {
    return importPlainText<AikenReader>(rawText, options);
}

}  // namespace bank
