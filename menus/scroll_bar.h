#pragma once
// A scroll bar beside a scrolling list: the thumb (`thumb`, a child of this object, the track)
// shows how much of the list is in view and where; both go when everything fits.
#include <string>

#include "platform/scene/component.h"

namespace platform {
class GameObject;
}

namespace menus {

class ScrollBar : public platform::Component {
public:
    std::string typeName() const override { return "ScrollBar"; }
    void describe(platform::Fields& f) override;
    void update(float dt) override;

    platform::GameObject* list = nullptr;
    platform::GameObject* thumb = nullptr;
};

}  // namespace menus
