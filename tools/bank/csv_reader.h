#pragma once
// Comma-separated values as RFC 4180 writes them: quoted fields may hold the delimiter,
// doubled quotes and line breaks. Every record remembers the line it starts on.
#include <string>
#include <string_view>
#include <vector>

#include "tools/bank/problem.h"

namespace bank {

struct CsvRecord {
    int line = 0;
    std::vector<std::string> fields;
};

struct CsvTable {
    std::vector<CsvRecord> records;
    Problems problems;
};

// Spreadsheets set to Portuguese or Spanish save with ";" between fields; some save tabs.
// The delimiter is the one of these the first line holds most of, "," when it holds none.
char guessDelimiter(std::string_view text);

// `file` names the text in problems. A record with a problem is left out.
CsvTable parseCsv(std::string_view text, char delimiter, const std::string& file);

}  // namespace bank
