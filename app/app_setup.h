#pragma once
// What the window and the driver share: the command line, the services and the engine.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/runtime/engine.h"
#include "platform/services/log.h"

namespace app {

struct AppOptions {
    std::string dataFolder;    // empty: the user's data folder
    std::string assetsFolder;  // empty: found beside the executable
    std::optional<std::uint32_t> seed;
    float dt = 1.0f / 60.0f;
    std::string rankingUrl;
};

// Parses the options; on a bad option or --help, nothing and a text for the user.
std::optional<AppOptions> parseOptions(int argc, char** argv, std::string& message, const char* usage);
// The same for a program's main: on --help prints the usage (status 0), on a bad option the
// problem and the usage to standard error (status 2), and gives nothing.
std::optional<AppOptions> optionsOrExit(int argc, char** argv, const char* usage, int& exitStatus);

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
