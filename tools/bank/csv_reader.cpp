/*
 * Splits CSV text into records in a single forward pass and guesses which delimiter the text uses.
 * CsvParser reads record by record, choosing the quoted or unquoted path by the first character of
 * each field. The position and the line counter move together, so code that steps over a line
 * break must also count it. A broken field drops its whole record, and parsing resumes on the next
 * line.
 */
#include "tools/bank/csv_reader.h"

#include <algorithm>
#include <array>

namespace bank {

namespace {

constexpr char kQuote = '"';

class CsvParser {
public:
    CsvParser(std::string_view text, char delimiter, const std::string& file)
        : text_(text), delimiter_(delimiter), file_(file) {}

    CsvTable parse() {
        while (pos_ < text_.size()) parseRecord();
        // Moves the result out, so a parser object is good for one call.
        return std::move(table_);
    }

private:
    bool atEnd() const { return pos_ >= text_.size(); }
    char peek() const { return text_[pos_]; }
    bool atLineEnd() const { return atEnd() || peek() == '\n' || peek() == '\r'; }

    // Takes "\r\n", "\n" or a lone "\r" as one line end, and does nothing at the end of the text.
    void consumeLineEnd() {
        if (atEnd()) return;
        if (peek() == '\r') ++pos_;
        if (!atEnd() && peek() == '\n') ++pos_;
        ++line_;
    }

    void fail(int line, const std::string& reason) { table_.problems.push_back({lineLocation(file_, line), reason}); }

    // After a broken field the rest of its line cannot be trusted; go on with the next one.
    void skipRestOfLine() {
        while (!atLineEnd()) ++pos_;
        consumeLineEnd();
    }

    void parseRecord() {
        CsvRecord record;
        // Noted before the fields are read, since a quoted field with line breaks moves line_ on.
        record.line = line_;
        while (true) {
            std::string field;
            if (!atEnd() && peek() == kQuote) {
                if (!parseQuoted(field)) return;
            } else if (!parseUnquoted(field, record.line)) {
                return;
            }
            record.fields.push_back(std::move(field));
            // After a delimiter the loop reads another field even at the end of the text, so
            // "a,b," gives three fields, the last one empty.
            if (!atEnd() && peek() == delimiter_) {
                ++pos_;
                continue;
            }
            consumeLineEnd();
            break;
        }
        table_.records.push_back(std::move(record));
    }

    bool parseUnquoted(std::string& field, int recordLine) {
        const auto start = pos_;
        while (!atLineEnd() && peek() != delimiter_) {
            if (peek() == kQuote) {
                fail(recordLine, "a quote (\") inside a field that does not start with one; "
                                 "put the whole field in quotes and double the quote inside");
                skipRestOfLine();
                return false;
            }
            ++pos_;
        }
        field.assign(text_.substr(start, pos_ - start));
        return true;
    }

    bool parseQuoted(std::string& field) {
        // Kept because an unclosed field runs to the end of the text, where line_ would no longer
        // show where the quote was opened.
        const int openedOn = line_;
        ++pos_;
        while (true) {
            if (atEnd()) {
                fail(openedOn, "a quoted field that starts here is never closed by a quote (\")");
                return false;
            }
            const char c = peek();
            ++pos_;
            if (c == kQuote) {
                // Two quotes in a row stand for one in the value; a single quote ends the field.
                if (!atEnd() && peek() == kQuote) {
                    field += kQuote;
                    ++pos_;
                    continue;
                }
                break;
            }
            if (c == '\n') ++line_;
            field += c;
        }
        // After the closing quote only a delimiter, a line end or the end of the text may follow,
        // so "x"y is refused.
        if (!atEnd() && !atLineEnd() && peek() != delimiter_) {
            fail(line_, "text after the closing quote of a field; a quote inside a quoted field is written twice (\"\")");
            skipRestOfLine();
            return false;
        }
        return true;
    }

    std::string_view text_;
    char delimiter_;
    const std::string& file_;
    std::size_t pos_ = 0;
    int line_ = 1;
    CsvTable table_;
};

}  // namespace

char guessDelimiter(std::string_view text) {
    const auto firstLine = text.substr(0, text.find('\n'));
    constexpr std::array<char, 3> kCandidates = {',', ';', '\t'};
    char best = kCandidates.front();
    std::ptrdiff_t bestCount = 0;
    bool quoted = false;
    std::array<std::ptrdiff_t, kCandidates.size()> counts{};
    for (char c : firstLine) {
        // Delimiters inside quotes are text and are not counted. A doubled quote flips the state
        // twice and so changes nothing.
        if (c == kQuote) quoted = !quoted;
        if (quoted) continue;
        for (std::size_t i = 0; i < kCandidates.size(); ++i) {
            if (c == kCandidates[i]) ++counts[i];
        }
    }
    for (std::size_t i = 0; i < kCandidates.size(); ++i) {
        // The strict comparison lets the earlier candidate win a tie, and leaves the comma in
        // place when no candidate occurs.
        if (counts[i] > bestCount) {
            bestCount = counts[i];
            best = kCandidates[i];
        }
    }
    return best;
}

CsvTable parseCsv(std::string_view text, char delimiter, const std::string& file) {
    return CsvParser(text, delimiter, file).parse();
}

}  // namespace bank
