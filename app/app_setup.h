#pragma once
// What the window and the driver share: the command line, the services and the engine.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/cli/exit_codes.h"
#include "platform/runtime/engine.h"
#include "platform/services/log.h"

namespace app {

struct AppOptions {
    std::string dataFolder;    // empty: the user's data folder
    std::string assetsFolder;  // empty: found beside the executable
    std::optional<std::uint32_t> seed;
    float dt = 1.0f / 60.0f;
    std::string rankingUrl;
    bool snapshots = false;       // the developer's snapshot key
    std::string snapshotFolder;  // empty: snapshots/ in the data folder
    std::string crashAt;         // the driver's crash point; empty: none
};

struct ProgramInfo {
    const char* name;
    const char* description;
    bool frameStep = false;  // takes --dt
    bool crashPoints = false;  // takes --crash-at (the driver, for kill tests)
};

struct OptionsResult {
    std::optional<AppOptions> options;
    // Without options: the help, the version, or the problem and the help.
    std::string message;
    int exitStatus = core::kExitOk;
};

OptionsResult parseOptions(int argc, const char* const* argv, const ProgramInfo& program);
// The same for a program's main: --help and --version print to standard output (status 0),
// a bad option prints the problem and the help to standard error (status 2); both give
// nothing.
std::optional<AppOptions> optionsOrExit(int argc, char** argv, const ProgramInfo& program, int& exitStatus);

struct App {
    platform::ComponentRegistry registry;
    std::unique_ptr<platform::Engine> engine;
    platform::DeviceRecorder* device = nullptr;
    std::vector<std::string>* played = nullptr;
    std::string assetsFolder;
};

// Builds the services (real preference store, files, HTTP, pictures; sound through the
// mixer in a window, the recorder headless) and the engine, and reads the screen list.
std::unique_ptr<App> makeApp(const AppOptions& options, bool headless);

}  // namespace app
