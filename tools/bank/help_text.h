#pragma once
// What `zentrove-bank help` prints.
#include <optional>
#include <string>

namespace bank {

std::string generalHelp();

// The help of one command, or nothing for a name that is not a command.
std::optional<std::string> commandHelp(const std::string& command);

}  // namespace bank
