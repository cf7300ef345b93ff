#pragma once
// The window's SDL events turned into the game's own at the edge, so nothing past the
// backend sees an SDL type.
// Supports: the left mouse button, pointer motion, the wheel, key presses with their
// modifiers (held arrows, Tab and backspace repeat; other keys count once), typed text,
// focus loss and gain, the window's own fullscreen keys (F11, Alt+Enter) and the window
// closing.
// Does not support: touch, other mouse buttons, game controllers.
#include <SDL.h>

#include <functional>

#include "platform/runtime/input.h"

namespace platform {

class Engine;

struct WindowEvent {
    enum class Kind { Ignored, Input, Pause, Resume, ToggleFullscreen, Quit };
    Kind kind = Kind::Ignored;
    InputEvent input;  // for Input
};

struct CanvasPoint {
    float x = 0.0f;
    float y = 0.0f;
};

Key keyOf(SDL_Keycode key);

// `pointer` tells where the pointer is on the canvas, for the wheel, whose events say no place.
WindowEvent translateEvent(const SDL_Event& event, const std::function<CanvasPoint()>& pointer);

// Hands every queued event to the engine, and the fullscreen keys to `toggleFullscreen`;
// false once the window closes.
bool pumpEvents(Engine& engine, const std::function<void()>& toggleFullscreen);

}  // namespace platform
