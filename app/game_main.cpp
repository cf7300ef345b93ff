// zentrove: the game in a window.
#include <SDL.h>

#include <iostream>
#include <string>

#include "app/app_setup.h"
#include "platform/backend/sdl_log.h"
#include "platform/backend/sdl_renderer.h"

namespace {
const app::ProgramInfo program{"zentrove", "Opens the game in a window. Escape is the back key."};
constexpr float longestFrame = 0.1f;  // a stall (a window drag) must not jump the clock

platform::Key keyOf(SDL_Keycode k) {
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
        case SDLK_F1: return platform::Key::F1;
        case SDLK_F12: return platform::Key::F12;
        default: return platform::Key::Other;
    }
}

// Turns SDL's events into the game's own; false when the window closes.
bool pump(platform::Engine& engine) {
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
            case SDL_KEYDOWN:
                if (e.key.repeat && e.key.keysym.sym != SDLK_BACKSPACE) continue;
                in.kind = Kind::KeyDown;
                in.key = keyOf(e.key.keysym.sym);
                break;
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
    auto renderer = platform::SdlRenderer::window("Zentrove", game->assetsFolder + "/fonts");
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
        if (!pump(engine)) break;
        renderer->time = engine.time().time;
        engine.frame(dt);
        renderer->present();
        Uint64 now = SDL_GetPerformanceCounter();
        dt = std::min(longestFrame, static_cast<float>((now - last) / frequency));
        last = now;
    }
    game.reset();
    renderer.reset();
    SDL_Quit();
    return 0;
}
