#include "tools/bank/command_line.h"

#include <algorithm>

namespace bank {

namespace {

constexpr const char* kOutput = "--output";

bool contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

bool isHelp(const std::string& word) { return word == "help" || word == "-h" || word == "--help"; }

}  // namespace

std::optional<std::string> Arguments::value(const std::string& option) const {
    const auto found = values.find(option);
    if (found == values.end()) return std::nullopt;
    return found->second;
}

ParsedArguments parseArguments(const std::vector<std::string>& argv, const std::vector<CommandSpec>& commands) {
    ParsedArguments parsed;
    auto& arguments = parsed.arguments;
    if (argv.empty() || isHelp(argv.front())) {
        arguments.help = true;
        if (argv.size() > 1) arguments.command = argv[1];
        return parsed;
    }
    if (argv.front() == "--version") {
        arguments.version = true;
        return parsed;
    }
    arguments.command = argv.front();
    const auto spec = std::find_if(commands.begin(), commands.end(),
                                   [&](const CommandSpec& c) { return c.name == arguments.command; });
    if (spec == commands.end()) {
        parsed.error = "unknown command \"" + arguments.command + "\"";
        return parsed;
    }

    bool optionsEnded = false;
    for (std::size_t i = 1; i < argv.size(); ++i) {
        std::string word = argv[i];
        if (optionsEnded || word.empty() || word[0] != '-' || word == "-") {
            arguments.files.push_back(word);
            continue;
        }
        if (word == "--") {
            optionsEnded = true;
            continue;
        }
        if (word == "-h" || word == "--help") {
            arguments.help = true;
            continue;
        }
        std::optional<std::string> inlineValue;
        if (const auto equals = word.find('='); equals != std::string::npos && word.rfind("--", 0) == 0) {
            inlineValue = word.substr(equals + 1);
            word.erase(equals);
        }
        if (word == "-o") word = kOutput;
        if (contains(spec->flags, word)) {
            if (inlineValue) {
                parsed.error = "the option " + word + " takes no value";
                return parsed;
            }
            arguments.flags.insert(word);
            continue;
        }
        if (!contains(spec->valueOptions, word)) {
            parsed.error = "the command " + spec->name + " has no option " + word;
            return parsed;
        }
        if (!inlineValue) {
            if (i + 1 >= argv.size()) {
                parsed.error = "the option " + word + " needs a value";
                return parsed;
            }
            inlineValue = argv[++i];
        }
        if (!arguments.values.emplace(word, *inlineValue).second) {
            parsed.error = "the option " + word + " is given twice";
            return parsed;
        }
    }
    return parsed;
}

}  // namespace bank
