#pragma once
// Small text functions that more than one program uses.
#include <string>
#include <string_view>
#include <vector>

namespace core {

// The blanks dropped around a value. Text a person typed or a file holds may have any
// ASCII white space around it; around an HTTP field value or list item only space and tab
// are blanks (a line end there belongs to the framing, never to the value).
inline constexpr std::string_view kAsciiBlanks = " \t\r\n\v\f";
inline constexpr std::string_view kHttpBlanks = " \t";

// `text` without the `blanks` at either end, as a view into it.
std::string_view trimmed(std::string_view text, std::string_view blanks = kAsciiBlanks);
// Without leading and trailing spaces, tabs and line ends, as a string of its own.
std::string trim(std::string_view text);
// A to Z become a to z; every other byte stays as it is.
std::string toLowerAscii(std::string_view text);
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b);
bool startsWith(std::string_view text, std::string_view prefix);

// Drops a leading byte-order mark, which spreadsheet programs like to write.
std::string_view withoutByteOrderMark(std::string_view text);

// Splits at "\n", dropping a "\r" before it, so files saved on any system read alike; a
// final line end ends the last line, it does not start another.
std::vector<std::string> splitLines(std::string_view text);

}  // namespace core
