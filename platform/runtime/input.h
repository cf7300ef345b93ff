#pragma once
// The game's own input events: the backends turn platform events into these at the edge,
// so nothing above sees an SDL type. The Android back key arrives as Escape.
#include <set>
#include <string>
#include <vector>

namespace platform {

enum class Key { Escape, Space, Enter, Backspace, Tab, Left, Right, Up, Down, F1, F12, Other };

struct InputEvent {
    enum class Kind { PointerDown, PointerUp, PointerMove, Wheel, KeyDown, Text };
    Kind kind = Kind::PointerMove;
    float x = 0.0f;  // reference-canvas units
    float y = 0.0f;
    float wheel = 0.0f;
    Key key = Key::Other;
    std::string text;
};

// Key queries of the current frame.
class InputState {
public:
    bool keyDown(Key key) const { return down_.count(key) != 0; }
    void beginFrame() { down_.clear(); }
    void press(Key key) { down_.insert(key); }

private:
    std::set<Key> down_;
};

// "escape", "space" …; Key::Other for anything else.
Key keyFromName(const std::string& name);

}  // namespace platform
