#pragma once
// zentrove-rankings serve|admin|--help|--version and their options.
#include <string>
#include <vector>

#include "server/api/parse_result.h"
#include "server/app/server_config.h"

namespace server {

enum class CommandKind { Serve, Admin, Help, Version };

struct Command {
    CommandKind kind = CommandKind::Help;
    ServerConfig config;                 // serve; its database is also admin's
    std::vector<std::string> adminArgs;  // list | hide ID | unhide ID | class ...
};

// `args` without the program name. A bad option gives a message fit for the terminal.
ParseResult<Command> parseCommandLine(const std::vector<std::string>& args);

std::string helpText();

// ZENTROVE_RANKINGS_DATABASE when set, else rankings.db in the XDG data folder
// ($XDG_DATA_HOME or ~/.local/share)/zentrove-rankings, else in the current folder.
std::string defaultDatabase();
// rankings.db in the data folder, without the environment's choice.
std::string dataFolderDatabase();
// Makes the data folder when `database` is the one in it; any other folder is the user's to
// make, and a missing one is refused by name.
void makeDataFolder(const std::string& database);

}  // namespace server
