#pragma once
// The title screen's bomb clock: an unset reading ("--:--", no number a player could take for
// a score, a time or a version), shown in red for a second and hidden for a second.
#include <string>

#include "platform/runtime/task.h"
#include "platform/scene/component.h"

namespace menus {

class StartDisplay : public platform::Component {
public:
    static constexpr const char* reading = "--:--";
    static constexpr float blinkSeconds = 1.0f;

    std::string typeName() const override { return "StartDisplay"; }
    void describe(platform::Fields& f) override;
    void start() override;

private:
    platform::Task blink();
};

}  // namespace menus
