// zentrove: the game in a window.
#include <SDL.h>

#include <iostream>
#include <sstream>
#include <string>

#include "app/app_setup.h"
#include "platform/backend/sdl_log.h"
#include "platform/backend/sdl_renderer.h"

namespace {
const app::ProgramInfo program{"zentrove",
                               "Opens the game in a window. Escape is the back key; F11 or Alt+Enter switches "
                               "fullscreen."};
constexpr float longestFrame = 0.1f;  // a stall (a window drag) must not jump the clock

// What the window remembers between runs, in the preference store.
const char* const windowSizeKey = "WindowSize";  // "WIDTHxHEIGHT"
const char* const fullscreenKey = "Fullscreen";  // 1 or 0

platform::Key keyOf(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return platform::letterKey(static_cast<char>('a' + (k - SDLK_a)));
    if (k >= SDLK_0 && k <= SDLK_9) return platform::digitKey(k - SDLK_0);
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return platform::digitKey(k - SDLK_KP_1 + 1);
    if (k >= SDLK_F1 && k <= SDLK_F12) return platform::functionKey(k - SDLK_F1 + 1);
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return platform::Key::Escape;
        case SDLK_SPACE: return platform::Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return platform::Key::Enter;
        case SDLK_BACKSPACE: return platform::Key::Backspace;
        case SDLK_TAB: return platform::Key::Tab;
        case SDLK_LEFT: return platform::Key::Left;
        case SDLK_RIGHT: return platform::Key::Right;
        case SDLK_UP: return platform::Key::Up;
        case SDLK_DOWN: return platform::Key::Down;
        case SDLK_KP_0: return platform::Key::Num0;
        default: return platform::Key::Other;
    }
}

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
    if (w > 0 && h > 0 && prefs.getString(windowSizeKey, "") != text) prefs.setString(windowSizeKey, text);
}

// Turns SDL's events into the game's own; false when the window closes.
bool pump(platform::Engine& engine, platform::SdlRenderer& window) {
    using Kind = platform::InputEvent::Kind;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        platform::InputEvent in;
        switch (e.type) {
            case SDL_QUIT: return false;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.button != SDL_BUTTON_LEFT) continue;
                in.kind = e.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp;
                in.x = static_cast<float>(e.button.x);
                in.y = static_cast<float>(e.button.y);
                break;
            case SDL_MOUSEMOTION:
                in.kind = Kind::PointerMove;
                in.x = static_cast<float>(e.motion.x);
                in.y = static_cast<float>(e.motion.y);
                break;
            case SDL_MOUSEWHEEL: {
                int x = 0, y = 0;
                SDL_GetMouseState(&x, &y);
                in.kind = Kind::Wheel;
                in.wheel = e.wheel.preciseY;
                float lx = 0, ly = 0;
                SDL_RenderWindowToLogical(SDL_GetRenderer(SDL_GetWindowFromID(e.wheel.windowID)), x, y, &lx, &ly);
                in.x = lx;
                in.y = ly;
                break;
            }
            case SDL_KEYDOWN: {
                SDL_Keycode sym = e.key.keysym.sym;
                Uint16 mod = e.key.keysym.mod;
                // Held arrows and Tab walk on; other keys count once.
                bool repeats = sym == SDLK_BACKSPACE || sym == SDLK_TAB || sym == SDLK_UP || sym == SDLK_DOWN ||
                               sym == SDLK_LEFT || sym == SDLK_RIGHT;
                if (e.key.repeat && !repeats) continue;
                // The window's own keys: F11 and Alt+Enter switch fullscreen and go no further.
                if (sym == SDLK_F11 || ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (mod & KMOD_ALT))) {
                    engine.preferences().setInt(fullscreenKey, window.toggleFullscreen() ? 1 : 0);
                    continue;
                }
                in.kind = Kind::KeyDown;
                in.key = keyOf(sym);
                in.shift = (mod & KMOD_SHIFT) != 0;
                in.alt = (mod & KMOD_ALT) != 0;
                in.ctrl = (mod & KMOD_CTRL) != 0;
                break;
            }
            case SDL_TEXTINPUT:
                in.kind = Kind::Text;
                in.text = e.text.text;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                    engine.applicationPause(e.window.event == SDL_WINDOWEVENT_FOCUS_LOST);
                continue;
            default: continue;
        }
        engine.postInput(in);
    }
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    int exitStatus = 0;
    auto options = app::optionsOrExit(argc, argv, program, exitStatus);
    if (!options) return exitStatus;
    platform::SdlLog log;
    platform::ScopedLogSink sink(log);
    auto game = app::makeApp(*options, false);
    platform::Preferences& prefs = game->engine->preferences();
    auto renderer = platform::SdlRenderer::window("Zentrove", game->assetsFolder + "/fonts", rememberedSize(prefs),
                                                  prefs.getInt(fullscreenKey, 0) == 1);
    if (!renderer) {
        std::cerr << "zentrove: cannot open a window (is a display available?)\n";
        return 1;
    }
    platform::Engine& engine = *game->engine;
    engine.setRenderer(renderer.get());
    engine.screens().loadScene(0);
    SDL_StartTextInput();

    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    float dt = options->dt;
    while (!engine.quitRequested()) {
        if (!pump(engine, *renderer)) break;
        renderer->time = engine.time().time;
        engine.frame(dt);
        renderer->present();
        Uint64 now = SDL_GetPerformanceCounter();
        dt = std::min(longestFrame, static_cast<float>((now - last) / frequency));
        last = now;
    }
    rememberWindow(prefs, *renderer);
    game.reset();
    renderer.reset();
    SDL_Quit();
    return 0;
}
