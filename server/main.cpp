// zentrove-rankings: the leaderboard server of the game.
#include <iostream>
#include <string>
#include <vector>

#include "core/cli/command_line.h"
#include "server/app/admin_command.h"
#include "server/app/command_line.h"
#include "server/app/serve_command.h"

int main(int argc, char** argv) {
    // argv[0] is the program's own name, so the parser sees only what follows it.
    std::vector<std::string> args(argv + 1, argv + argc);
    auto command = server::parseCommandLine(args);
    if (!command.ok()) {
        std::cerr << command.error.message << '\n';
        return core::kExitUsage;
    }
    // Comes before the switch so the folder call is made before runAdmin or runServe gets the
    // database path; help and version do without it.
    if (command.value->kind == server::CommandKind::Serve || command.value->kind == server::CommandKind::Admin) {
        server::makeDataFolder(command.value->config.database);
    }
    switch (command.value->kind) {
        case server::CommandKind::Help: std::cout << server::helpText(); return core::kExitOk;
        case server::CommandKind::Version:
            std::cout << core::versionLine("zentrove-rankings") << '\n';
            return core::kExitOk;
        case server::CommandKind::Admin:
            return server::runAdmin(command.value->config.database, command.value->adminArgs, std::cout, std::cerr);
        case server::CommandKind::Serve: return server::runServe(command.value->config);
    }
    // Each case above returns, so this is reached only by a kind that has no case; a new
    // CommandKind without one ends as a usage error.
    return core::kExitUsage;
}
