#pragma once
// Turns objects and components into the JSON the automation driver answers with.
#include <nlohmann/json.hpp>

#include "platform/runtime/screen_manager.h"
#include "platform/scene/component.h"

namespace platform {

nlohmann::json readObject(const ScreenManager& screens, GameObject& object);
nlohmann::json readComponent(const ScreenManager& screens, Component& component);
nlohmann::json readBindings(const Event& event);

}  // namespace platform
