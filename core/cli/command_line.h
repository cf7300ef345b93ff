#pragma once
// The programs' command lines on CLI11: "--version" from the project's one version number,
// and one parse that turns a call for help, a call for the version and a mistake into what
// to print and how to exit.
#include <CLI/CLI.hpp>

#include <functional>
#include <string>
#include <vector>

#include "core/cli/exit_codes.h"

namespace core {

enum class CommandLineOutcome {
    Run,      // understood: go on
    Help,     // `text` is the help, for standard output
    Version,  // `text` is the version line, for standard output
    Mistake,  // `text` says what is wrong, for standard error
};

struct ParsedCommandLine {
    CommandLineOutcome outcome = CommandLineOutcome::Run;
    std::string text;
    // The subcommand that was asked for (for help: the one whose help was asked), or the
    // program itself.
    const CLI::App* command = nullptr;

    int exitStatus() const { return outcome == CommandLineOutcome::Mistake ? kExitUsage : kExitOk; }
};

// "NAME VERSION": what --version prints, with the project's one version number.
std::string versionLine(const std::string& program);

// "--version" on `cli`, printing the version line with the program's name.
void addVersionFlag(CLI::App& cli);

// The help of the command it is given; by default CLI11's own.
using HelpText = std::function<std::string(const CLI::App& command)>;

// Parses `args` (without the program name). A first word that names no subcommand of a
// program that has subcommands is the mistake `unknown command "WORD"`.
ParsedCommandLine parseCommandLine(CLI::App& cli, const std::vector<std::string>& args, const HelpText& help = {});

}  // namespace core
