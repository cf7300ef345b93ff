/*
 * Builds the whole table in one string that starts with the byte order mark. Both kinds of cell
 * end in append, which places commas and quotes; text adds its apostrophe first, so the apostrophe
 * lands inside the quotes.
 */
#include "server/api/csv_writer.h"

namespace server {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kFormulaStarts = "=+-@\t\r";
constexpr std::string_view kNeedsQuotes = ",\"\r\n";

}  // namespace

CsvWriter::CsvWriter() : out_(kByteOrderMark) {}

void CsvWriter::text(std::string_view cell) {
    if (!cell.empty() && kFormulaStarts.find(cell.front()) != std::string_view::npos) {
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
    // A flag is used because an empty first cell writes nothing, yet the next cell still needs its
    // comma.
    if (rowStarted_) out_.push_back(',');
    rowStarted_ = true;
    if (cell.find_first_of(kNeedsQuotes) == std::string_view::npos) {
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
