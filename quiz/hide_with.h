#pragma once
// Hides one object while another is shown: the bomb's spark goes out once the result panel
// is up, whether the bomb was defused or blew up. It sits on an object that stays shown, so
// that it keeps running.
#include "platform/scene/component.h"

namespace quiz {

class HideWith : public platform::Component {
public:
    std::string typeName() const override { return "HideWith"; }
    void describe(platform::Fields& f) override;
    void start() override { apply(); }
    void update(float) override { apply(); }

    platform::GameObject* target = nullptr;
    platform::GameObject* watched = nullptr;

private:
    void apply();
};

}  // namespace quiz
