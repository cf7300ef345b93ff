#include "platform/runtime/crash_point.h"

#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/services/settings.h"

namespace platform {

void crashPoint(const char* name) {
    const std::string& chosen = settings().crashAt;
    if (chosen.empty() || chosen != name) return;
    // Standard error only: the debug log dies with the process. write() is all a process
    // about to be killed may rely on.
    const std::string line = std::string("crash point ") + name + ": killed\n";
    [[maybe_unused]] auto written = ::write(STDERR_FILENO, line.data(), line.size());
    ::kill(::getpid(), SIGKILL);
}

}  // namespace platform
