#pragma once
// Comma-separated values as spreadsheet programs open them: UTF-8 with a byte order mark,
// rows ended by CR LF, and a cell quoted (its quotes doubled) when it holds the separator
// (a comma, or the semicolon of locales whose decimal mark is a comma), a quote or a line
// break. A text cell that starts with =, +, -, @ (or their fullwidth
// forms), a tab or a line break, also after spaces or invisible characters, gets a leading
// apostrophe, so a spreadsheet shows it instead of running it as a formula.
#include <string>
#include <string_view>

namespace server {

class CsvWriter {
public:
    explicit CsvWriter(char separator = ',');

    // Stored or typed text: guarded against formulas, then quoted as needed.
    void text(std::string_view cell);
    // A value the server formats itself (numbers, times): only quoted as needed.
    void plain(std::string_view cell);
    void endRow();

    const std::string& str() const { return out_; }

private:
    void append(std::string_view cell);

    std::string out_;
    char separator_;
    bool rowStarted_ = false;
};

}  // namespace server
