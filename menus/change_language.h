#pragma once
// Language buttons after the first run: a switch always lands on "Start", built afresh in
// the new language.
#include <string>

#include "platform/scene/component.h"

namespace menus {

class ChangeLanguage : public platform::Component {
public:
    std::string typeName() const override { return "ChangeLanguage"; }
    void describe(platform::Fields& f) override;

    void button(const std::string& loc);
};

}  // namespace menus
