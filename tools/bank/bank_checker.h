#pragma once
// The invariants the game relies on, checked over banks held in memory. Every problem
// names the row it was found on.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/bank/bank_model.h"
#include "tools/bank/content_checker.h"

namespace bank {

// One topic group alone must carry a whole match at the easiest difficulty.
inline constexpr int kDefaultMinGroupSize = 30;

struct CheckOptions {
    // The folder of shipped pictures; without it only the form of picture names is checked.
    std::optional<std::filesystem::path> pictures;
    int minGroupSize = kDefaultMinGroupSize;
    ContentRules content;
};

// What is wrong with a picture name, or nothing.
std::optional<std::string> pictureNameProblem(const std::string& name,
                                              const std::optional<std::filesystem::path>& pictures);

// The checks of single rows and of references inside one bank: unique ids, right letters,
// picture names, groups and levels that exist, statements and four distinct answers.
Problems checkRows(const Bank& bank, const std::optional<std::filesystem::path>& pictures);

// Every group holds at least `minimum` questions.
Problems checkGroupSizes(const Bank& bank, int minimum);

// The translations of one bank agree with it: the same question ids, groups, levels and
// right letters.
Problems checkSameContent(const Bank& reference, const Bank& other);

// Every check over each bank (the rows, the group sizes and the content rules), and the
// later banks against the first.
Problems checkBanks(const std::vector<Bank>& banks, const CheckOptions& options);

}  // namespace bank
