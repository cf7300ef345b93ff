// zentrove-driver: the real game, headless, driven by one JSON command per line on standard
// input, answering one JSON line each on standard output.
#include <SDL.h>

#include <iostream>
#include <string>

#include "app/app_setup.h"
#include "core/cli/exit_codes.h"
#include "platform/backend/sdl_renderer.h"
#include "platform/runtime/automation.h"

namespace {
// The two flags at the end turn on --dt and --crash-at.
const app::ProgramInfo program{"zentrove-driver", "The game headless: reads one JSON command per line, e.g. {\"cmd\":\"start\"}, and answers one JSON line each.", true, true};
}

int main(int argc, char** argv) {
    int exitStatus = core::kExitOk;
    auto options = app::optionsOrExit(argc, argv, program, exitStatus);
    if (!options) return exitStatus;
    platform::MemoryLog log;
    // Set before makeApp, so that lines logged while the game is built are kept too. The log is
    // declared first and so outlives the sink that refers to it.
    platform::ScopedLogSink sink(log);
    auto game = app::makeApp(*options, true);
    auto renderer = platform::SdlRenderer::headless(game->assetsFolder + "/fonts");
    game->engine->setRenderer(renderer.get());

    platform::Automation automation({*game->engine, log, game->device, nullptr, game->played, options->dt});
    std::ios::sync_with_stdio(false);
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line.empty()) continue;
        // The flush sends each answer at once; a caller waiting for it before its next command
        // could otherwise wait on a full buffer.
        std::cout << automation.handleLine(line).dump() << '\n' << std::flush;
        // Checked after the answer is written, so the command that quits is answered too.
        if (automation.quitting() || game->engine->quitRequested()) break;
    }
    // The engine was given a plain pointer to the renderer, so it goes first, then the renderer,
    // and SDL last.
    game.reset();
    renderer.reset();
    SDL_Quit();
    return core::kExitOk;
}
