/*
 * Turns a table of typed cells into CSV text that follows the reader's language. csvConventions
 * picks the separator and decimal mark, tableCsv walks headers and rows into a CsvWriter, and
 * cellText formats a cell by its kind. Fractions stay integers until fixedText splits them into
 * digits, so no floating point enters the output.
 */
#include "server/page/sheet_table.h"

#include "server/api/csv_writer.h"
#include "server/api/utc_time.h"

namespace server {

namespace {

constexpr std::int64_t kHundredths = 100;
// A share is written as a percentage with one decimal: tenths of a percent.
constexpr std::int64_t kPerMilleFactor = 1000;
constexpr std::int64_t kTenths = 10;

// `value` / `unit` with as many decimals as `unit` has zeros, rounded half up (away from
// zero for negative values).
std::string fixedText(std::int64_t value, std::int64_t unit, char mark) {
    const bool negative = value < 0;
    // Negating after the cast to unsigned keeps the lowest 64-bit value defined, where a signed
    // negation would overflow.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const auto whole = magnitude / static_cast<std::uint64_t>(unit);
    std::string fraction = std::to_string(magnitude % static_cast<std::uint64_t>(unit));
    const std::size_t digits = std::to_string(unit).size() - 1;
    // Restores the zeros the remainder lost: 1205 over 100 gives 12 and 5, padded to 12.05.
    fraction.insert(0, digits - fraction.size(), '0');
    return (negative ? "-" : "") + std::to_string(whole) + mark + fraction;
}

}  // namespace

CsvConventions csvConventions(const PageTexts& language) {
    // In both pairs the separator differs from the decimal mark, so a decimal comma does not split
    // a field.
    if (language.code == pageTexts(PageLanguage::EN).code) return {',', '.'};
    return {';', ','};
}

std::string cellText(const SheetCell& cell, CsvConventions conventions) {
    switch (cell.kind) {
        case SheetCell::Kind::Text: return cell.text;
        case SheetCell::Kind::Number: return std::to_string(cell.number);
        case SheetCell::Kind::Seconds: return fixedText(cell.number, kHundredths, conventions.decimalMark);
        case SheetCell::Kind::Share: {
            // Keeps a zero divisor out of the next step, where 2 right of 3 shown gives 4003 / 6 =
            // 667, written 66.7.
            if (cell.shown <= 0 || cell.number < 0) return {};
            // Tenths of a percent, rounded half up.
            const std::int64_t tenths = (cell.number * kPerMilleFactor * 2 + cell.shown) / (cell.shown * 2);
            return fixedText(tenths, kTenths, conventions.decimalMark);
        }
        case SheetCell::Kind::Time: return utcText(cell.number, "%Y-%m-%d %H:%M:%S");
        case SheetCell::Kind::Empty: break;
    }
    return {};
}

std::string tableCsv(const SheetTable& table, CsvConventions conventions) {
    CsvWriter csv(conventions.separator);
    for (const auto& header : table.headers) csv.text(header);
    csv.endRow();
    for (const auto& row : table.rows) {
        for (const auto& cell : row) {
            if (cell.kind == SheetCell::Kind::Text) {
                csv.text(cell.text);
            } else {
                // An Empty cell still writes an empty field, which keeps the later columns in
                // place.
                csv.plain(cellText(cell, conventions));
            }
        }
        csv.endRow();
    }
    return csv.str();
}

}  // namespace server
