// zentrove: the game in a window.
#include <SDL.h>

#include <iostream>
#include <sstream>
#include <string>

#include "app/app_setup.h"
#include "core/cli/exit_codes.h"
#include "gamedata/preference_keys.h"
#include "platform/backend/sdl_events.h"
#include "platform/backend/sdl_log.h"
#include "platform/backend/sdl_renderer.h"

namespace {
const app::ProgramInfo program{"zentrove",
                               "Opens the game in a window. Escape is the back key; F11 or Alt+Enter switches "
                               "fullscreen."};
constexpr float longestFrame = 0.1f;  // a stall (a window drag) must not jump the clock

const char* const windowSizeKey = gamedata::keys::WindowSize;
const char* const fullscreenKey = gamedata::keys::Fullscreen;

// Reads a size stored as "720x1280": a number, an x, a number and then the end of the text.
// Anything else, such as an empty text, "720x" or "720x1280px", gives the default WindowSize.
platform::WindowSize rememberedSize(platform::Preferences& prefs) {
    std::string text = prefs.getString(windowSizeKey, "");
    platform::WindowSize size;
    char x = 0;
    std::istringstream in(text);
    if (!(in >> size.width >> x >> size.height) || x != 'x' || !in.eof()) return {};
    return size;
}

void rememberWindow(platform::Preferences& prefs, platform::SdlRenderer& window) {
    auto [w, h] = window.windowSize();
    std::string text = std::to_string(w) + "x" + std::to_string(h);
    // Writes only a real size that differs from the stored one, so an unchanged window costs no
    // write.
    if (w > 0 && h > 0 && prefs.getString(windowSizeKey, "") != text) prefs.setString(windowSizeKey, text);
}
}  // namespace

int main(int argc, char** argv) {
    int exitStatus = core::kExitOk;
    auto options = app::optionsOrExit(argc, argv, program, exitStatus);
    if (!options) return exitStatus;
    platform::SdlLog log;
    platform::ScopedLogSink sink(log);
    auto game = app::makeApp(*options, false);
    // This refers to the engine's own store, so it must not be used after game.reset().
    platform::Preferences& prefs = game->engine->preferences();
    auto renderer = platform::SdlRenderer::window("Zentrove", game->assetsFolder + "/fonts", rememberedSize(prefs),
                                                  prefs.getInt(fullscreenKey, 0) == 1);
    if (!renderer) {
        std::cerr << "zentrove: cannot open a window (is a display available?)\n";
        return core::kExitFailure;
    }
    platform::Engine& engine = *game->engine;
    engine.setRenderer(renderer.get());
    engine.screens().loadScene(0);
    SDL_StartTextInput();

    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    // The first frame has no earlier one to measure, so it takes the options' step, 1/60 s here
    // because this program has no --dt.
    float dt = options->dt;
    while (!engine.quitRequested()) {
        // The callback switches fullscreen and stores the new state at once, so the next start
        // opens the same way. A false result ends the loop.
        if (!platform::pumpEvents(engine, [&] {
                engine.preferences().setInt(fullscreenKey, renderer->toggleFullscreen() ? 1 : 0);
            }))
            break;
        renderer->time = engine.time().time;
        engine.frame(dt);
        renderer->present();
        // Taken after present, so the step covers the whole turn of the loop, including any wait
        // for the display.
        Uint64 now = SDL_GetPerformanceCounter();
        // Frequency is a double, so the division keeps its fraction: 16000 ticks at 1000000 a
        // second give 0.016 s. A stall of 0.5 s counts as 0.1 s.
        dt = std::min(longestFrame, static_cast<float>((now - last) / frequency));
        last = now;
    }
    // Needs both the open window, for its size, and the engine's preferences, so it comes before
    // the resets.
    rememberWindow(prefs, *renderer);
    game.reset();
    renderer.reset();
    SDL_Quit();
    return core::kExitOk;
}
