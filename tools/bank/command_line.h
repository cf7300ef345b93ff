#pragma once
// The tool's command line (on CLI11): a command, its file arguments and its options.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace bank {

struct CommandSpec {
    std::string name;
    // Options that take a value, such as "--output"; "-o" is short for "--output".
    std::vector<std::string> valueOptions;
    std::vector<std::string> flags;
};

struct Arguments {
    std::string command;
    std::vector<std::string> files;
    std::map<std::string, std::string> values;
    std::set<std::string> flags;
    bool help = false;
    bool version = false;

    std::optional<std::string> value(const std::string& option) const;
    bool flag(const std::string& option) const { return flags.count(option) > 0; }
};

struct ParsedArguments {
    Arguments arguments;
    // Empty when the command line was understood.
    std::string error;
};

// `argv` without the program name. An empty command, "help", "-h" and "--help" ask for help
// ("help COMMAND" and "COMMAND --help" for one command's); "--version" for the version. Words
// after "--" are files.
ParsedArguments parseArguments(const std::vector<std::string>& argv, const std::vector<CommandSpec>& commands);

}  // namespace bank
