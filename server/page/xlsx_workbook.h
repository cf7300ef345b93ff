#pragma once
// Tables written as an XLSX workbook through libxlsxwriter: one sheet per table, the header
// row bold and frozen, columns as wide as their widest text (within reason), numbers as
// numbers, shares of right answers as percentages and times as dates.
#include <string>
#include <vector>

#include "server/page/sheet_table.h"

namespace server {

// The workbook's bytes. The library writes only to files: the workbook is made in a
// private folder of the system's temporary folder, read back and removed at once. A
// std::runtime_error when it cannot be written.
std::string xlsxWorkbook(const std::vector<SheetTable>& tables);

}  // namespace server
