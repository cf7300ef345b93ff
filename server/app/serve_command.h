#pragma once
// Runs the server in the foreground until SIGTERM or SIGINT.
#include "server/app/server_config.h"

namespace server {

// Returns the process exit code.
int runServe(ServerConfig config);

}  // namespace server
