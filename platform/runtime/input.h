#pragma once
// The game's own input events: the backends turn platform events into these at the edge,
// so nothing above sees an SDL type. The Android back key arrives as Escape.
#include <set>
#include <string>
#include <vector>

namespace platform {

// Every key the game reads. Letters, digits and F-keys run in order, so `letterKey`,
// `digitKey` and `functionKey` can count along them.
enum class Key {
    Escape, Space, Enter, Backspace, Tab, Left, Right, Up, Down,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Other
};

// 'a' … 'z' (either case), 0 … 9, 1 … 12; Key::Other outside the range.
Key letterKey(char letter);
Key digitKey(int digit);
Key functionKey(int n);

struct InputEvent {
    enum class Kind { PointerDown, PointerUp, PointerMove, Wheel, KeyDown, Text };
    Kind kind = Kind::PointerMove;
    float x = 0.0f;  // reference-canvas units
    float y = 0.0f;
    float wheel = 0.0f;
    Key key = Key::Other;
    bool shift = false;  // modifiers held with a key
    bool alt = false;
    bool ctrl = false;
    std::string text;
};

// Key queries of the current frame.
class InputState {
public:
    bool keyDown(Key key) const { return down_.count(key) != 0; }
    bool anyKeyDown() const { return !down_.empty(); }
    void beginFrame() { down_.clear(); }
    void press(Key key) { down_.insert(key); }

private:
    std::set<Key> down_;
};

// A key by name: "escape", "space", "tab", "left", "a", "7", "f11" …; Key::Other for
// anything else.
Key keyFromName(const std::string& name);

// A key with its modifiers: "shift+tab", "alt+enter", "ctrl+shift+a" …; an unknown key or
// modifier gives Key::Other.
InputEvent keyEventFromName(const std::string& name);

}  // namespace platform
