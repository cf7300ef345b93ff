#include "server/api/csv_writer.h"

#include <algorithm>
#include <array>

#include "core/text/utf8.h"

namespace server {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kNeedsQuotes = "\"\r\n";

// What spreadsheet programs take as the start of a formula: the signs and their fullwidth
// and small forms (some programs read those as the signs), and a tab, carriage return or
// line feed, after which some of them look at the next line.
constexpr std::array<char32_t, 15> kFormulaStarts = {
    U'=', U'+', U'-', U'@', U'\t', U'\r', U'\n',
    U'\uFF1D', U'\uFF0B', U'\uFF0D', U'\uFF20',  // fullwidth = + - @
    U'\uFE66', U'\uFE62', U'\uFE63',               // small = + -
    U'\u2212',                                     // minus sign
};

// Characters a spreadsheet skips before it looks for a formula: spaces of every width,
// the byte order mark and the other invisible format characters.
bool isSkippedBeforeFormula(char32_t c) {
    return c == U' ' || c == U'\u00A0' || c == U'\u1680' || (c >= U'\u2000' && c <= U'\u200F') ||
           (c >= U'\u2028' && c <= U'\u202F') || (c >= U'\u205F' && c <= U'\u206F') || c == U'\u3000' ||
           c == U'\u180E' || c == U'\uFEFF';
}

bool startsFormula(std::string_view cell) {
    for (std::size_t at = 0; at < cell.size();) {
        const core::Utf8Step step = core::nextCodePoint(cell, at);
        if (std::find(kFormulaStarts.begin(), kFormulaStarts.end(), step.codePoint) != kFormulaStarts.end()) {
            return true;
        }
        if (!step.valid || !isSkippedBeforeFormula(step.codePoint)) return false;
        at += step.length;
    }
    return false;
}

}  // namespace

CsvWriter::CsvWriter(char separator) : out_(kByteOrderMark), separator_(separator) {}

void CsvWriter::text(std::string_view cell) {
    if (startsFormula(cell)) {
        append("'" + std::string(cell));
    } else {
        append(cell);
    }
}

void CsvWriter::plain(std::string_view cell) { append(cell); }

void CsvWriter::endRow() {
    out_ += "\r\n";
    rowStarted_ = false;
}

void CsvWriter::append(std::string_view cell) {
    if (rowStarted_) out_.push_back(separator_);
    rowStarted_ = true;
    if (cell.find_first_of(kNeedsQuotes) == std::string_view::npos && cell.find(separator_) == std::string_view::npos) {
        out_ += cell;
        return;
    }
    out_.push_back('"');
    for (char c : cell) {
        if (c == '"') out_.push_back('"');
        out_.push_back(c);
    }
    out_.push_back('"');
}

}  // namespace server
