#include "app/app_setup.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <iostream>
#include <limits>

#include "app/components.h"
#include "platform/services/settings.h"
#include "platform/services/sqlite_preferences.h"

namespace app {

namespace {
// A finite number and nothing after it: "nan" and "inf" are no frame time or seed.
bool parseNumber(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end && *end == '\0' && end != text && std::isfinite(out);
}

bool isSeed(double n) {
    return n >= 0 && n <= std::numeric_limits<std::uint32_t>::max() && n == std::floor(n);
}
}  // namespace

std::optional<AppOptions> parseOptions(int argc, char** argv, std::string& message, const char* usage) {
    AppOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) {
                message = arg + " needs a value\n" + usage;
                return nullptr;
            }
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            message = usage;
            return std::nullopt;
        } else if (arg == "--data") {
            const char* v = value();
            if (!v) return std::nullopt;
            options.dataFolder = v;
        } else if (arg == "--assets") {
            const char* v = value();
            if (!v) return std::nullopt;
            options.assetsFolder = v;
        } else if (arg == "--ranking-url") {
            const char* v = value();
            if (!v) return std::nullopt;
            options.rankingUrl = v;
        } else if (arg == "--seed" || arg == "--dt") {
            const char* v = value();
            double n = 0;
            if (!v) return std::nullopt;
            bool seed = arg == "--seed";
            if (!parseNumber(v, n) || (seed ? !isSeed(n) : n <= 0 || n > 1)) {
                message = arg +
                          (seed ? " takes a whole number from 0 to " + std::to_string(std::numeric_limits<std::uint32_t>::max())
                                : std::string(" takes a number between 0 and 1")) +
                          ", got " + v + "\n" + usage;
                return std::nullopt;
            }
            if (seed) options.seed = static_cast<std::uint32_t>(n);
            else options.dt = static_cast<float>(n);
        } else {
            message = "unknown option " + arg + "\n" + usage;
            return std::nullopt;
        }
    }
    return options;
}

std::optional<AppOptions> optionsOrExit(int argc, char** argv, const char* usage, int& exitStatus) {
    std::string message;
    auto options = parseOptions(argc, argv, message, usage);
    if (!options) {
        std::cerr << message;
        exitStatus = message == usage ? 0 : 2;
    }
    return options;
}

std::unique_ptr<App> makeApp(const AppOptions& options, bool headless) {
    auto app = std::make_unique<App>();
    registerComponents(app->registry);
    std::string data = options.dataFolder.empty() ? platform::defaultDataFolder() : options.dataFolder;
    app->assetsFolder = options.assetsFolder.empty() ? platform::defaultAssetsFolder() : options.assetsFolder;
    if (!options.rankingUrl.empty()) platform::settings().rankingUrl = options.rankingUrl;

    platform::EngineServices services;
    services.files = std::make_unique<platform::DesktopFiles>(data, app->assetsFolder);
    services.preferences = std::make_unique<platform::SqlitePreferences>(data + "/prefs.db");
    services.http = platform::makeCurlHttpClient();
    services.random = options.seed ? std::make_unique<platform::Random>(*options.seed) : std::make_unique<platform::Random>();
    services.pictures = std::make_unique<platform::FilePictures>(app->assetsFolder + "/pictures");
    if (headless) {
        auto sound = std::make_unique<platform::SoundRecorder>();
        app->played = &sound->played;
        services.sound = std::move(sound);
        auto device = std::make_unique<platform::DeviceRecorder>();
        app->device = device.get();
        services.device = std::move(device);
    } else {
        auto sound = std::make_unique<platform::MixerSound>(app->assetsFolder + "/sounds");
        app->played = &sound->played;
        services.sound = std::move(sound);
        auto device = std::make_unique<platform::DesktopDevice>();
        app->device = device.get();
        services.device = std::move(device);
    }
    app->engine = std::make_unique<platform::Engine>(std::move(services), app->registry);
    app->engine->screens().loadList(app->assetsFolder + "/screens.json");
    return app;
}

}  // namespace app
