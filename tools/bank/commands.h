#pragma once
// The commands of zentrove-bank, run from a parsed command line.
#include <ostream>
#include <string>
#include <vector>

namespace bank {

inline constexpr int kExitOk = 0;
inline constexpr int kExitProblems = 1;
inline constexpr int kExitUsage = 2;

// `argv` without the program name. Summaries go to `out`, problems and errors to `err`.
// Never throws.
int runBankTool(const std::vector<std::string>& argv, std::ostream& out, std::ostream& err);

}  // namespace bank
