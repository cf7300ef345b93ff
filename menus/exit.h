#pragma once
// The back key (and, when its object is a button, a press of it): home from any screen,
// quitting on the home screen itself.
#include <string>

#include "platform/scene/component.h"

namespace menus {

class Exit : public platform::Component {
public:
    // Whether a result post is out of the way. Nothing consults it: the back key acts
    // whatever its value.
    static inline bool exitAllowed = true;

    std::string typeName() const override { return "Exit"; }
    void describe(platform::Fields& f) override;
    void start() override;
    void update(float dt) override;

    void exit();
};

}  // namespace menus
