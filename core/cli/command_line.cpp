/*
 * Runs a CLI11 parse and folds its result, including the exceptions CLI11 throws for help, version
 * and mistakes, into one ParsedCommandLine. The first word is compared with the subcommands before
 * CLI11 sees the arguments, so an unknown command gets its own message. The result points into the
 * caller's CLI::App, which must outlive it.
 */
#include "core/cli/command_line.h"

#include <algorithm>

namespace core {

namespace {

// The deepest subcommand the parse reached.
const CLI::App* chosenCommand(const CLI::App& cli) {
    const CLI::App* command = &cli;
    while (!command->get_subcommands().empty()) command = command->get_subcommands().front();
    return command;
}

bool namesNoCommand(const CLI::App& cli, const std::vector<std::string>& args) {
    // An empty filter lists all subcommands; get_subcommands() without an argument gives only
    // those already parsed.
    const auto commands = cli.get_subcommands(std::function<bool(const CLI::App*)>{});
    if (commands.empty() || args.empty()) return false;
    const std::string& word = args.front();
    // A leading dash means an option such as --version, which is left to CLI11.
    if (word.empty() || word.front() == '-') return false;
    return std::none_of(commands.begin(), commands.end(), [&](const CLI::App* c) { return c->check_name(word); });
}

}  // namespace

std::string versionLine(const std::string& program) { return program + " " + ZENTROVE_VERSION; }

void addVersionFlag(CLI::App& cli) {
    cli.set_version_flag("--version", versionLine(cli.get_name()), "print the version and stop");
}

ParsedCommandLine parseCommandLine(CLI::App& cli, const std::vector<std::string>& args, const HelpText& help) {
    if (namesNoCommand(cli, args)) {
        return {CommandLineOutcome::Mistake, "unknown command \"" + args.front() + "\"", &cli};
    }
    // CLI11 takes the words last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    // CLI11's help and version exceptions derive from ParseError, so their handlers must come
    // first.
    try {
        cli.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        const CLI::App* command = chosenCommand(cli);
        return {CommandLineOutcome::Help, help ? help(*command) : command->help(), command};
    } catch (const CLI::CallForVersion&) {
        return {CommandLineOutcome::Version, cli.version() + "\n", &cli};
    } catch (const CLI::ParseError& error) {
        return {CommandLineOutcome::Mistake, error.what(), chosenCommand(cli)};
    }
    return {CommandLineOutcome::Run, {}, chosenCommand(cli)};
}

}  // namespace core
