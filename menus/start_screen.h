#pragma once
// The logic of the first screen: the default difficulty, the language chosen on the first
// run or loaded from the store on every later one, and the way on to "Start".
#include <string>

#include "platform/scene/component.h"

namespace menus {

class StartScreen : public platform::Component {
public:
    std::string typeName() const override { return "StartScreen"; }
    void describe(platform::Fields& f) override;
    void start() override;

    // Applies the stored language: "Database" from "Language", then its localization file.
    void load();
    // A language button of the first run. The task started with the screen sees the load.
    void button(const std::string& loc);
};

}  // namespace menus
