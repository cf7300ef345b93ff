/*
 * Turns the words of a command line into an Arguments value, using a CLI11 parser built from the
 * caller's list of commands. parseArguments first sets aside the files after "--" and refuses
 * flags written with a value, then lets the parser run. The parser writes into the maps and the
 * list that Parser owns, and collect copies over what was really given. Mistakes come back in
 * `error`; whether option values make sense is left to the caller.
 */
#include "tools/bank/command_line.h"

#include <algorithm>

#include "core/cli/command_line.h"

namespace bank {

namespace {

constexpr const char* kOutput = "--output";
constexpr const char* kFiles = "files";

// The CLI11 form of the tool: one subcommand per command, and "help [COMMAND]", each option
// bound to its place below.
struct Parser {
    CLI::App cli{"builds, checks and imports the question banks of Zentrove", "zentrove-bank"};
    CLI::App* help = nullptr;
    std::string helpTopic;
    std::vector<std::string> files;
    // By the options' long names. Only one command runs, so the commands that share an
    // option (--output) share its place.
    std::map<std::string, std::optional<std::string>> values;
    std::map<std::string, bool> flags;

    explicit Parser(const std::vector<CommandSpec>& commands) {
        core::addVersionFlag(cli);
        // At most one command, which is what allows the commands to share the places for files and
        // options.
        cli.require_subcommand(0, 1);
        help = cli.add_subcommand("help", "more about one command");
        help->add_option("command", helpTopic);
        for (const auto& spec : commands) {
            CLI::App* command = cli.add_subcommand(spec.name);
            command->add_option(kFiles, files);
            for (const auto& name : spec.valueOptions) {
                // CLI11 keeps a reference to the place it is given. Entries of a std::map do not
                // move when others are added, so the references hold while this loop grows the
                // map.
                command->add_option(name == kOutput ? std::string("-o,") + kOutput : name, values[name])
                    ->type_name("VALUE");
            }
            for (const auto& name : spec.flags) command->add_flag(name, flags[name]);
        }
    }

    // What the chosen command was given.
    void collect(const CLI::App& command, Arguments& arguments) const {
        arguments.command = command.get_name();
        arguments.files = files;
        for (const auto& [name, value] : values) {
            // Options that were not given stay out, so that Arguments::value can tell an absent
            // option from an empty value.
            if (value) arguments.values.emplace(name, *value);
        }
        for (const auto& [name, given] : flags) {
            if (given) arguments.flags.insert(name);
        }
    }
};

// "--force=yes": a flag says yes by being there, and takes no value.
std::string flagWithValue(const std::vector<std::string>& words, const std::vector<CommandSpec>& commands) {
    for (const auto& word : words) {
        const auto equals = word.find('=');
        if (!word.starts_with("--") || equals == std::string::npos) continue;
        const std::string name = word.substr(0, equals);
        for (const auto& spec : commands) {
            if (std::find(spec.flags.begin(), spec.flags.end(), name) != spec.flags.end()) return name;
        }
    }
    return {};
}

}  // namespace

std::optional<std::string> Arguments::value(const std::string& option) const {
    const auto found = values.find(option);
    if (found == values.end()) return std::nullopt;
    return found->second;
}

ParsedArguments parseArguments(const std::vector<std::string>& argv, const std::vector<CommandSpec>& commands) {
    ParsedArguments parsed;
    auto& arguments = parsed.arguments;
    if (argv.empty()) {
        arguments.help = true;
        return parsed;
    }
    // Every word after "--" is a file, whatever it looks like.
    const auto optionsEnd = std::find(argv.begin() + 1, argv.end(), "--");
    const std::vector<std::string> words(argv.begin(), optionsEnd);
    // Without a "--" the search ends at end(), and stepping one past that would be invalid, so the
    // range is made empty instead.
    const std::vector<std::string> lateFiles(optionsEnd == argv.end() ? argv.end() : optionsEnd + 1, argv.end());

    if (const auto flag = flagWithValue(words, commands); !flag.empty()) {
        parsed.error = "the option " + flag + " takes no value";
        return parsed;
    }
    Parser parser(commands);
    const auto result = core::parseCommandLine(parser.cli, words);
    switch (result.outcome) {
        case core::CommandLineOutcome::Mistake: parsed.error = result.text; return parsed;
        case core::CommandLineOutcome::Version: arguments.version = true; return parsed;
        case core::CommandLineOutcome::Help:
            arguments.help = true;
            // Help asked for at the top level leaves the command empty, which stands for the
            // general help.
            if (result.command != &parser.cli) arguments.command = result.command->get_name();
            return parsed;
        case core::CommandLineOutcome::Run: break;
    }
    if (result.command == parser.help) {
        arguments.help = true;
        arguments.command = parser.helpTopic;
        return parsed;
    }
    parser.collect(*result.command, arguments);
    // Added last, so the files keep the order in which they were typed.
    arguments.files.insert(arguments.files.end(), lateFiles.begin(), lateFiles.end());
    return parsed;
}

}  // namespace bank
