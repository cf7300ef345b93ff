#include "menus/main_control.h"

#include <algorithm>

#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"

namespace menus {

void MainControl::describe(platform::Fields& f) {
    f.field("controls", controls);
    f.field("when", when);
}

namespace {
constexpr int placingFrames = 3;

bool within(const platform::GameObject* o, const platform::GameObject& container) {
    for (; o; o = o->parent())
        if (o == &container) return true;
    return false;
}
}  // namespace

// A control of the list, or for an entry that is no control itself (a list made at run
// time), its first control in the keyboard's order.
bool MainControl::place() {
    auto order = engine().focusOrder();
    for (platform::GameObject* entry : controls) {
        if (!entry) continue;
        auto found = std::find_if(order.begin(), order.end(), [entry](platform::GameObject* o) { return within(o, *entry); });
        if (found != order.end()) {
            engine().setKeyboardFocus(*found);
            return true;
        }
    }
    return false;
}

// Runs after the frame's layout, so that what can take the focus is what the player sees.
void MainControl::update(float) {
    auto& e = engine();
    // A control pressed that has nothing more to do (Send, Next at the end) keeps no ring
    // that Enter could not use.
    e.passOnDisabledFocus();
    const bool shown = !when || when->activeInHierarchy();
    if (when && shown && !shown_) {
        before_ = e.focusTarget();
        ringBefore_ = e.ringShown();
        tries_ = placingFrames;
    } else if (when && !shown && shown_) {
        // Back to where the focus was, if that control is still there to take it.
        auto order = e.focusOrder();
        if (before_ && std::find(order.begin(), order.end(), before_) != order.end())
            e.setKeyboardFocus(before_, ringBefore_);
        before_ = nullptr;
    }
    shown_ = shown;
    if (e.screenChanges() != screenChanges_) {
        // A screen change takes the focus away; a main control on show takes it back.
        screenChanges_ = e.screenChanges();
        tries_ = placingFrames;
    }
    // A panel shown in this frame is placed by the next frame's layout: until then its
    // controls cannot take the focus, so the placing is tried again for a few frames.
    if (!shown) tries_ = 0;
    if (tries_ > 0) {
        --tries_;
        if (place()) tries_ = 0;
    }
}

}  // namespace menus
