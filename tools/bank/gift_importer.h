#pragma once
// Imports the multiple-choice questions of the GIFT format that learning platforms export:
// "::title:: statement { =right ~wrong ~wrong ~wrong }". Questions of other kinds (true or
// false, short answer, matching, numerical, essay, descriptions) are reported and skipped.
#include <string_view>

#include "tools/bank/import_common.h"

namespace bank {

ImportResult importGift(std::string_view text, const ImportOptions& options);

}  // namespace bank
