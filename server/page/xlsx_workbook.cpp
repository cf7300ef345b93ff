/*
 * Builds an XLSX file from tables with libxlsxwriter and returns its bytes. The library writes to
 * a path, so the file is made in a fresh temporary folder, read back into memory, and removed with
 * the folder when the function ends, by return or by exception. Each table becomes a sheet whose
 * cells are written by kind, while the widest text of each column is measured on the way. Errors
 * of the library become exceptions, and the workbook is closed exactly once on either path.
 */
#include "server/page/xlsx_workbook.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "core/text/utf8.h"

namespace server {

namespace {

// Times are kept as whole hundredths: 1234 is written as 12.34 seconds.
constexpr double kHundredths = 100.0;
// Column widths in characters: never narrower than a number, never wider than a screen.
constexpr double kMinWidth = 8.0;
constexpr double kMaxWidth = 60.0;
constexpr double kWidthPadding = 2.0;
// A sheet's tab holds at most 31 characters.
constexpr std::size_t kMaxSheetName = 31;

// Made with mkdtemp, so only this process's user can enter it; removed with everything in it.
class PrivateFolder {
public:
    // mkdtemp replaces the X's in the buffer itself, so the name is stored only after the call. If
    // it fails, the constructor throws and there is no folder to remove.
    PrivateFolder() {
        std::string name = (std::filesystem::temp_directory_path() / "zentrove-workbook-XXXXXX").string();
        if (!::mkdtemp(name.data())) throw std::runtime_error("cannot make a folder for the workbook");
        path_ = name;
    }
    // The error_code form does not throw on a failed removal; an exception leaving a destructor
    // would end the program.
    ~PrivateFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would remove the folder while the other object still uses it.
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The workbook owns these formats, so the pointers are good only until it is closed.
struct Formats {
    lxw_format* header;
    lxw_format* seconds;
    lxw_format* share;
    lxw_format* time;
};

// Counts code points, not bytes: "Sí" takes 3 bytes but counts as 2. The loop relies on each step
// being at least one byte long.
std::size_t shownLength(std::string_view text) {
    std::size_t length = 0;
    for (std::size_t at = 0; at < text.size(); ++length) at += core::nextCodePoint(text, at).length;
    return length;
}

void check(lxw_error error, const char* what) {
    if (error != LXW_NO_ERROR) throw std::runtime_error(std::string(what) + ": " + lxw_strerror(error));
}

// A null format means the default look. Returning without a write leaves the cell blank and the
// other columns in place.
void writeCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, const SheetCell& cell, const Formats& formats) {
    switch (cell.kind) {
        case SheetCell::Kind::Text:
            // A string cell is text to a spreadsheet program, never a formula, whatever it starts with.
            check(worksheet_write_string(sheet, row, column, cell.text.c_str(), nullptr), "writing a text");
            return;
        case SheetCell::Kind::Number:
            check(worksheet_write_number(sheet, row, column, static_cast<double>(cell.number), nullptr),
                  "writing a number");
            return;
        case SheetCell::Kind::Seconds:
            check(worksheet_write_number(sheet, row, column, static_cast<double>(cell.number) / kHundredths,
                                         formats.seconds),
                  "writing a time");
            return;
        case SheetCell::Kind::Share:
            // A share of nothing stays blank, which also avoids a division by zero.
            if (cell.shown <= 0) return;
            // The cell holds the fraction and the format makes it a percentage: 3 of 4 is stored
            // as 0.75 and shown as 75.0%.
            check(worksheet_write_number(sheet, row, column,
                                         static_cast<double>(cell.number) / static_cast<double>(cell.shown),
                                         formats.share),
                  "writing a share");
            return;
        case SheetCell::Kind::Time:
            check(worksheet_write_unixtime(sheet, row, column, cell.number, formats.time), "writing a date");
            return;
        case SheetCell::Kind::Empty: return;
    }
}

void writeSheet(lxw_workbook* book, const SheetTable& table, const Formats& formats) {
    const std::string name = table.name.substr(0, kMaxSheetName);
    // Runs on the shortened name, so two names that differ only after the cut count as a duplicate
    // and end in an exception.
    check(workbook_validate_sheet_name(book, name.c_str()), "naming a sheet");
    lxw_worksheet* sheet = workbook_add_worksheet(book, name.c_str());
    if (!sheet) throw std::runtime_error("cannot add the sheet " + name);
    std::vector<double> widths(table.headers.size(), kMinWidth);
    const CsvConventions asShown;
    for (std::size_t c = 0; c < table.headers.size(); ++c) {
        check(worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c), table.headers[c].c_str(), formats.header),
              "writing a header");
        widths[c] = std::max(widths[c], static_cast<double>(shownLength(table.headers[c])));
    }
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const auto& row = table.rows[r];
        // The headers set the number of columns: cells beyond them are not written, and a short
        // row leaves the rest blank.
        for (std::size_t c = 0; c < row.size() && c < widths.size(); ++c) {
            // Row 0 holds the headers, so the first data row goes to row 1.
            writeCell(sheet, static_cast<lxw_row_t>(r + 1), static_cast<lxw_col_t>(c), row[c], formats);
            widths[c] = std::max(widths[c], static_cast<double>(shownLength(cellText(row[c], asShown))));
        }
    }
    for (std::size_t c = 0; c < widths.size(); ++c) {
        // A widest text of 20 gives a width of 22; one of 70 is held at 60.
        const double width = std::min(widths[c] + kWidthPadding, kMaxWidth);
        check(worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), width, nullptr),
              "setting a width");
    }
    worksheet_freeze_panes(sheet, 1, 0);
}

}  // namespace

std::string xlsxWorkbook(const std::vector<SheetTable>& tables) {
    // Declared first so that it is destroyed last, after the stream that reads the file is closed.
    PrivateFolder folder;
    const std::string file = (folder.path() / "class.xlsx").string();
    // The option takes a plain char pointer, so this string must stay alive and unchanged until
    // the workbook is closed.
    std::string tmpdir = folder.path().string();
    lxw_workbook_options options{};
    // The library's own scratch files go into the same private folder.
    options.tmpdir = tmpdir.data();
    lxw_workbook* book = workbook_new_opt(file.c_str(), &options);
    if (!book) throw std::runtime_error("cannot start the workbook");
    try {
        Formats formats{workbook_add_format(book), workbook_add_format(book), workbook_add_format(book),
                        workbook_add_format(book)};
        format_set_bold(formats.header);
        format_set_num_format(formats.seconds, "0.00");
        format_set_num_format(formats.share, "0.0%");
        format_set_num_format(formats.time, "yyyy-mm-dd hh:mm:ss");
        for (const auto& table : tables) writeSheet(book, table, formats);
    } catch (...) {
        // Closing frees the workbook's memory. Its result is ignored so that the first error is
        // the one the caller sees.
        workbook_close(book);
        throw;
    }
    // The file is written only on closing, so this must come before the read. It stands outside
    // the try block because a failed close there would lead to a second one on a freed workbook.
    check(workbook_close(book), "writing the workbook");
    std::ifstream in(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof()) throw std::runtime_error("cannot read the workbook back");
    return bytes;
}

}  // namespace server
