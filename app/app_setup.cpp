/*
 * Turns a program's arguments into options, and the options into a ready engine. parseOptions only
 * parses and returns its outcome as a value, so it can be tested without a process; optionsOrExit
 * wraps it for a main, printing the message and passing on the exit status. makeApp takes the
 * accepted options, writes the process-wide settings first, then fills the services and moves them
 * into the engine. It opens no screen: that is left to the caller.
 */
#include "app/app_setup.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>

#include "core/cli/command_line.h"
#include "game/components.h"
#include "platform/services/settings.h"
#include "platform/services/sqlite_preferences.h"

namespace app {

namespace {

// A finite number between 0 (excluded) and 1: "nan" and "inf" are no frame time.
std::string checkFrameTime(const std::string& text) {
    // strtod leaves end at the start when it reads nothing and at the first character it cannot
    // use otherwise, so both "fast" and "0.02s" are refused.
    char* end = nullptr;
    const double n = std::strtod(text.c_str(), &end);
    // strtod reads "nan" as a number, and a NaN is neither <= 0 nor > 1, so without isfinite it
    // would pass both range tests.
    if (end == text.c_str() || *end != '\0' || !std::isfinite(n) || n <= 0 || n > 1) {
        return "takes a number between 0 and 1, got " + text;
    }
    // An empty string tells CLI11 that the value is good; a text is the error it reports.
    return {};
}

}  // namespace

OptionsResult parseOptions(int argc, const char* const* argv, const ProgramInfo& program) {
    AppOptions options;
    CLI::App cli(program.description, program.name);
    core::addVersionFlag(cli);
    cli.add_option("--data", options.dataFolder, "the writable data folder (default: the user's data folder)")
        ->option_text("DIR");
    cli.add_option("--assets", options.assetsFolder, "the packaged assets folder (default: beside the program)")
        ->option_text("DIR");
    cli.add_option("--seed", options.seed, "seed of the random numbers, a whole number from 0 to 4294967295")
        ->option_text("N");
    // An option is registered only for a program that takes it: elsewhere it is missing from the
    // help and refused as unknown.
    if (program.frameStep) {
        cli.add_option("--dt", options.dt, "the frame step in seconds (default 1/60)")
            ->check(CLI::Validator(checkFrameTime, "SECONDS"))
            ->option_text("SECONDS");
    }
    if (program.crashPoints) {
        cli.add_option("--crash-at", options.crashAt,
                       "kill the game by SIGKILL when it reaches this named point (for kill tests)")
            ->option_text("NAME");
    }
    cli.add_option("--ranking-url", options.rankingUrl, "the ranking server's base address")->option_text("URL");
    cli.add_flag("--snapshots", options.snapshots, "the developer's snapshot key: space saves a picture of the screen");
    cli.add_option("--snapshot-folder", options.snapshotFolder,
                   "where the snapshot key saves (default: snapshots/ in the data folder); turns the key on")
        ->option_text("DIR");
    // Skips the program's name. With argc 0 the min keeps the start of the range from passing its
    // end, so the list is just empty.
    const auto parsed = core::parseCommandLine(cli, std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
    switch (parsed.outcome) {
        case core::CommandLineOutcome::Run: return {options, {}, core::kExitOk};
        // cli.help() lists what was registered above, so the help fits this program's own options.
        case core::CommandLineOutcome::Mistake: return {std::nullopt, parsed.text + "\n" + cli.help(), parsed.exitStatus()};
        case core::CommandLineOutcome::Help:
        case core::CommandLineOutcome::Version: break;
    }
    return {std::nullopt, parsed.text, core::kExitOk};
}

std::optional<AppOptions> optionsOrExit(int argc, char** argv, const ProgramInfo& program, int& exitStatus) {
    OptionsResult result = parseOptions(argc, argv, program);
    if (!result.options) {
        (result.exitStatus == core::kExitOk ? std::cout : std::cerr) << result.message;
        // Written only when there are no options; otherwise the caller's starting value stands.
        exitStatus = result.exitStatus;
    }
    return result.options;
}

std::unique_ptr<App> makeApp(const AppOptions& options, bool headless) {
    auto app = std::make_unique<App>();
    // The registry is declared before the engine in App, so it is destroyed after it.
    game::registerComponents(app->registry);
    std::string data = options.dataFolder.empty() ? platform::defaultDataFolder() : options.dataFolder;
    app->assetsFolder = options.assetsFolder.empty() ? platform::defaultAssetsFolder() : options.assetsFolder;
    // Without the option, the address already in the settings stays. The crash point below is
    // copied even when empty, which means none.
    if (!options.rankingUrl.empty()) platform::settings().rankingUrl = options.rankingUrl;
    platform::settings().crashAt = options.crashAt;
    // Naming a folder is enough to turn the key on: "--snapshot-folder pics" gives true without
    // --snapshots.
    platform::settings().snapshotKey = options.snapshots || !options.snapshotFolder.empty();
    if (!options.snapshotFolder.empty()) platform::settings().snapshotFolder = options.snapshotFolder;

    platform::EngineServices services;
    services.files = std::make_unique<platform::DesktopFiles>(data, app->assetsFolder);
    services.preferences = std::make_unique<platform::SqlitePreferences>(data + "/prefs.db");
    services.http = platform::makeHttpClient();
    // Tests whether a seed was given, not its value, so "--seed 0" is a seed like the others.
    services.random = options.seed ? std::make_unique<platform::Random>(*options.seed) : std::make_unique<platform::Random>();
    services.pictures = std::make_unique<platform::FilePictures>(app->assetsFolder + "/pictures");
    if (headless) {
        auto sound = std::make_unique<platform::SoundRecorder>();
        // App keeps plain pointers to the recorder and its list. They are taken before the move,
        // which empties the local pointer but leaves the object where it is. App does not own what
        // they point to.
        app->played = &sound->played;
        services.sound = std::move(sound);
        auto device = std::make_unique<platform::DeviceRecorder>();
        app->device = device.get();
        services.device = std::move(device);
    } else {
        auto sound = std::make_unique<platform::MixerSound>(app->assetsFolder + "/sounds");
        app->played = &sound->played;
        services.sound = std::move(sound);
        auto device = platform::makeSystemDevice();
        app->device = device.get();
        services.device = std::move(device);
    }
    // The services are handed over here, so each one must be set before this line.
    app->engine = std::make_unique<platform::Engine>(std::move(services), app->registry);
    app->engine->screens().loadList(app->assetsFolder + "/screens.json");
    return app;
}

}  // namespace app
