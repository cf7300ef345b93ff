#pragma once
// Sits on a screen and lets pauses and resumes of the application pass: nothing is saved
// on the way out, because every choice is stored when it is made.
#include <string>

#include "platform/scene/component.h"

namespace menus {

class home : public platform::Component {
public:
    std::string typeName() const override { return "home"; }
    void applicationPause(bool paused) override;
};

}  // namespace menus
