#pragma once
// A small screen of the engine's own: a button that counts and starts a timed task, a
// group of exclusive choices and a name field. The engine's tests and the driver's system
// test run on it.
#include "platform/runtime/task.h"
#include "platform/scene/component.h"
#include "platform/scene/widgets.h"

namespace app {

class DemoPanel : public platform::Component {
public:
    std::string typeName() const override { return "DemoPanel"; }
    void describe(platform::Fields& f) override;
    void start() override;

    void press();
    void choose(const std::string& option);
    void named();

private:
    platform::Task settle();

    platform::Label* counter = nullptr;
    platform::Label* status = nullptr;
    platform::Label* chosen = nullptr;
    platform::TextInput* nameInput = nullptr;
    std::int32_t clicks = 0;
    std::string choice;
    std::string playerName;
    float settleSeconds = 1.0f;
};

}  // namespace app
