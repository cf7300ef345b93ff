#pragma once
// Puts the keyboard's focus on a screen's main control, so that Enter acts at once: when the
// screen opens (and again after another screen came and went over it, an overlay), or, with
// `when`, each time that panel or dialog appears. A `when` panel hands the focus back to where
// it was when it goes away again.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace menus {

class MainControl : public platform::Component {
public:
    std::string typeName() const override { return "MainControl"; }
    void describe(platform::Fields& f) override;
    void update(float) override;

    // In order of preference: the first one that can take the focus gets it; an entry that
    // is no control stands for its first control.
    std::vector<platform::GameObject*> controls;
    platform::GameObject* when = nullptr;

private:
    bool place();

    std::int64_t screenChanges_ = -1;
    bool shown_ = false;
    int tries_ = 0;  // frames left to put the focus on the main control
    platform::GameObject* before_ = nullptr;
    bool ringBefore_ = false;
};

}  // namespace menus
