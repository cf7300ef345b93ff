/*
 * Drains SDL's event queue once per call and passes each event on as a game input, a pause or
 * resume, a fullscreen toggle or a quit. The translation keeps no state and reaches the pointer
 * only through a callback, so it works on a hand-made event with no window. The pump supplies that
 * callback and acts on the kind that comes back.
 */
#include "platform/backend/sdl_events.h"

#include "platform/runtime/engine.h"

namespace platform {

// Each range relies on SDL numbering those keys in a row: SDLK_KP_3 gives 3 - 1 + 1 = 3. Keypad 0
// comes after keypad 9 in SDL's numbering, so it needs its own case below.
Key keyOf(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return letterKey(static_cast<char>('a' + (key - SDLK_a)));
    if (key >= SDLK_0 && key <= SDLK_9) return digitKey(key - SDLK_0);
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return digitKey(key - SDLK_KP_1 + 1);
    if (key >= SDLK_F1 && key <= SDLK_F12) return functionKey(key - SDLK_F1 + 1);
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_KP_0: return Key::Num0;
        default: return Key::Other;
    }
}

// The result starts as Ignored. A case that breaks becomes Input at the bottom, while one that
// returns keeps the kind it has set, so a new case must choose its exit accordingly.
WindowEvent translateEvent(const SDL_Event& e, const std::function<CanvasPoint()>& pointer) {
    using Kind = InputEvent::Kind;
    WindowEvent out;
    InputEvent& in = out.input;
    switch (e.type) {
        case SDL_QUIT: out.kind = WindowEvent::Kind::Quit; return out;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT) return out;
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
            in.kind = Kind::Wheel;
            in.wheel = e.wheel.preciseY;
            // Asked for here only, so other events cost no pointer lookup.
            const CanvasPoint at = pointer();
            in.x = at.x;
            in.y = at.y;
            break;
        }
        case SDL_KEYDOWN: {
            const SDL_Keycode sym = e.key.keysym.sym;
            const Uint16 mod = e.key.keysym.mod;
            // Held arrows and Tab walk on; other keys count once.
            const bool repeats = sym == SDLK_BACKSPACE || sym == SDLK_TAB || sym == SDLK_UP || sym == SDLK_DOWN ||
                                 sym == SDLK_LEFT || sym == SDLK_RIGHT;
            // Tested before the fullscreen keys, so holding F11 toggles once instead of flickering
            // back and forth.
            if (e.key.repeat && !repeats) return out;
            // The window's own keys go no further.
            if (sym == SDLK_F11 || ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (mod & KMOD_ALT))) {
                out.kind = WindowEvent::Kind::ToggleFullscreen;
                return out;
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
        // Returns rather than breaks, or moving and resizing the window would reach the game as
        // empty inputs.
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) out.kind = WindowEvent::Kind::Pause;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) out.kind = WindowEvent::Kind::Resume;
            return out;
        default: return out;
    }
    out.kind = WindowEvent::Kind::Input;
    return out;
}

// Quit returns at once and leaves later events in the queue; otherwise the loop runs until the
// queue is empty.
bool pumpEvents(Engine& engine, const std::function<void()>& toggleFullscreen) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Runs inside translateEvent, while e still holds the wheel event, so its windowID finds
        // the right renderer. The mouse state is in window coordinates, and the conversion undoes
        // the scaling and borders of the renderer's logical size.
        const WindowEvent event = translateEvent(e, [&e] {
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            CanvasPoint at;
            SDL_RenderWindowToLogical(SDL_GetRenderer(SDL_GetWindowFromID(e.wheel.windowID)), x, y, &at.x, &at.y);
            return at;
        });
        switch (event.kind) {
            case WindowEvent::Kind::Quit: return false;
            case WindowEvent::Kind::Input: engine.postInput(event.input); break;
            case WindowEvent::Kind::Pause: engine.applicationPause(true); break;
            case WindowEvent::Kind::Resume: engine.applicationPause(false); break;
            case WindowEvent::Kind::ToggleFullscreen:
                // Calling an empty std::function throws, so without a handler the key does
                // nothing.
                if (toggleFullscreen) toggleFullscreen();
                break;
            case WindowEvent::Kind::Ignored: break;
        }
    }
    return true;
}

}  // namespace platform
