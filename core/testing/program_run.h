#pragma once
// What the programs' system tests share: running one of the built programs as a process,
// as a user or a script does, and reading what it printed and how it exited.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace core::testing {

struct ProgramRun {
    int status = -1;     // the exit status; -1 when it did not exit by itself
    std::string output;  // standard output and standard error together
};

inline std::string shellQuoted(const std::string& word) {
    std::string quoted = "'";
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

inline std::string commandLine(const std::string& program, const std::vector<std::string>& arguments) {
    std::string command = shellQuoted(program);
    for (const auto& argument : arguments) command += " " + shellQuoted(argument);
    return command;
}

inline ProgramRun runCommand(const std::string& command) {
    ProgramRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    std::size_t read = 0;
    while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), read);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

inline ProgramRun runProgram(const std::string& program, const std::vector<std::string>& arguments) {
    return runCommand(commandLine(program, arguments) + " 2>&1");
}

// Standard output alone, for a program that prints its answer there and talks to people on
// standard error.
inline std::string programOutput(const std::string& program, const std::vector<std::string>& arguments) {
    return runCommand(commandLine(program, arguments) + " 2>/dev/null").output;
}

}  // namespace core::testing
