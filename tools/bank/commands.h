#pragma once
// The commands of zentrove-bank, run from a parsed command line.
#include <ostream>
#include <string>
#include <vector>

#include "core/cli/exit_codes.h"

namespace bank {

using core::kExitOk;
using core::kExitUsage;
// The files the command read or checked have problems.
inline constexpr int kExitProblems = core::kExitFailure;

// `argv` without the program name. Summaries go to `out`, problems and errors to `err`.
// Never throws.
int runBankTool(const std::vector<std::string>& argv, std::ostream& out, std::ostream& err);

}  // namespace bank
