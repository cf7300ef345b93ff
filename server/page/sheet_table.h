#pragma once
// A spreadsheet's table as the class's downloads build it once and write it twice: as CSV
// in the reader's conventions and as a sheet of a workbook. Each cell keeps its kind, so a
// number stays a number and a share of right answers a percentage in both.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "server/page/page_texts.h"

namespace server {

struct SheetCell {
    enum class Kind {
        Text,     // stored or typed text: guarded against formulas in CSV
        Number,   // a whole number
        Seconds,  // hundredths of a second, written as seconds with two decimals
        Share,    // `number` right of `shown`, a percentage; empty when nothing was shown
        Time,     // seconds since the epoch, written as a UTC date and time
        Empty,
    };
    Kind kind = Kind::Empty;
    std::string text;
    std::int64_t number = 0;
    std::int64_t shown = 0;

    static SheetCell of(std::string text) { return {Kind::Text, std::move(text), 0, 0}; }
    static SheetCell count(std::int64_t value) { return {Kind::Number, {}, value, 0}; }
    static SheetCell seconds(std::int64_t hundredths) { return {Kind::Seconds, {}, hundredths, 0}; }
    static SheetCell share(std::int64_t right, std::int64_t shown) { return {Kind::Share, {}, right, shown}; }
    static SheetCell time(std::int64_t epochSeconds) { return {Kind::Time, {}, epochSeconds, 0}; }
};

struct SheetTable {
    std::string name;  // the sheet's tab
    std::vector<std::string> headers;
    std::vector<std::vector<SheetCell>> rows;
};

// How a spreadsheet program of the reader's language reads CSV: English ones split on
// commas and read decimal points; Portuguese and Spanish ones split on semicolons and read
// decimal commas.
struct CsvConventions {
    char separator = ',';
    char decimalMark = '.';
};
CsvConventions csvConventions(const PageTexts& language);

// The table as CSV (header row first), with a byte order mark and CR LF line ends.
std::string tableCsv(const SheetTable& table, CsvConventions conventions);

// A cell as the CSV writes it, without quoting.
std::string cellText(const SheetCell& cell, CsvConventions conventions);

}  // namespace server
