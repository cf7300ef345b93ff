#pragma once
// A summary of a bank for the people who write it: questions per group and per right
// letter, and the pictures it names.
#include <string>

#include "tools/bank/bank_model.h"

namespace bank {

std::string formatStats(const Bank& bank);

}  // namespace bank
