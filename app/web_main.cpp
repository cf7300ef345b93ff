// zentrove in a browser page: the game on the browser's frame loop, the packaged assets in
// the page's data file, the writable folder kept in the browser's storage, and the driver's
// JSON commands through window.zentroveDriver(line).
#include <SDL.h>
#include <emscripten.h>

#include <memory>
#include <string>

#include "app/app_setup.h"
#include "core/class_code.h"
#include "core/cli/exit_codes.h"
#include "gamedata/preference_keys.h"
#include "platform/backend/sdl_log.h"
#include "platform/backend/sdl_renderer.h"
#include "platform/backend/web_loop.h"
#include "platform/runtime/automation.h"

namespace {

// Where the page puts the packaged assets and the folder it keeps in IndexedDB.
const char* const assetsFolder = "/assets";
const char* const dataFolder = "/data";

// Every line reaches the browser's console (through SDL's log) and the driver's log command.
class PageLog : public platform::LogSink {
public:
    void write(platform::LogLevel level, std::string_view text) override {
        memory.write(level, text);
        console.write(level, text);
    }
    platform::MemoryLog memory;
    platform::SdlLog console;
};

struct Page {
    PageLog log;
    std::unique_ptr<platform::ScopedLogSink> sink;
    std::unique_ptr<app::App> game;
    std::unique_ptr<platform::SdlRenderer> renderer;
    std::unique_ptr<platform::Automation> driver;
    std::string reply;
};

Page& page() {
    static Page instance;
    return instance;
}

}  // namespace

int main() {
    Page& p = page();
    p.sink = std::make_unique<platform::ScopedLogSink>(p.log);
    app::AppOptions options;
    options.assetsFolder = assetsFolder;
    options.dataFolder = dataFolder;
    // The rankings live on the server the page came from.
    options.rankingUrl = platform::pageOrigin();
    p.game = app::makeApp(options, false);
    platform::Engine& engine = *p.game->engine;
    // A teacher's link, /play/?class=CODE, joins the class on the page's own server: the title
    // screen opens the joining screen with the code. The send form has the code too, for a
    // class that cannot be joined before the match.
    if (auto code = core::normalizeClassCode(platform::pageParameter("class"))) {
        engine.preferences().setString(gamedata::keys::ClassInvite, *code);
        engine.preferences().setString(gamedata::keys::LastClass, *code);
    }

    p.renderer = platform::SdlRenderer::window("Zentrove", p.game->assetsFolder + "/fonts", platform::browserViewport());
    if (!p.renderer) {
        platform::showPageMessage("This browser cannot draw the game.");
        return core::kExitFailure;
    }
    engine.setRenderer(p.renderer.get());
    engine.screens().loadScene(0);
    SDL_StartTextInput();
    platform::AutomationParts parts{engine, p.log.memory, p.game->device, nullptr, p.game->played};
    // The page cannot wait inside a call: "idle" runs one frame, and the caller polls.
    parts.timeout = 0.0f;
    p.driver = std::make_unique<platform::Automation>(parts);
    platform::runBrowserLoop(engine, *p.renderer);
    return core::kExitOk;
}

// One JSON command in, one JSON reply line out, as zentrove-driver reads and writes them.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zentrove_driver(const char* line) {
    Page& p = page();
    if (!p.driver) return R"({"ok":false,"error":"the game has not started"})";
    p.reply = p.driver->handleLine(line ? line : "").dump();
    return p.reply.c_str();
}
