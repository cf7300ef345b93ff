#pragma once
// Imports a spreadsheet saved as CSV: a header row naming the columns, then one question a
// row. The columns are listed in the bank folder's README and in the tool's help.
#include <string_view>

#include "tools/bank/import_common.h"

namespace bank {

ImportResult importCsv(std::string_view text, const ImportOptions& options);

// The header names a CSV file may use, for the help text.
std::string csvColumnHelp();

}  // namespace bank
