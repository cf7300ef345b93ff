#pragma once
// Imports the Aiken format that learning platforms export: a question line, answer lines
// "A. …" or "A) …", then "ANSWER: B"; a blank line between questions.
#include <string_view>

#include "tools/bank/import_common.h"

namespace bank {

ImportResult importAiken(std::string_view text, const ImportOptions& options);

}  // namespace bank
