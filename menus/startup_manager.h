#pragma once
// Waits for the localization manager, then opens "Start".
#include <string>

#include "platform/scene/component.h"

namespace menus {

class StartupManager : public platform::Component {
public:
    std::string typeName() const override { return "StartupManager"; }
    void start() override;
};

}  // namespace menus
