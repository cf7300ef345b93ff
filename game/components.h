#pragma once
// Every component type of the game libraries, which the real layouts may name: each
// library's own list, once, for both executables and for the screen tests.
#include "browser/components.h"
#include "localization/components.h"
#include "menus/components.h"
#include "platform/scene/component_registry.h"
#include "quiz/components.h"
#include "rankings/components.h"
#include "sharing/components.h"

namespace game {

inline void registerComponents(platform::ComponentRegistry& registry) {
    localization::registerComponents(registry);
    menus::registerComponents(registry);
    quiz::registerComponents(registry);
    browser::registerComponents(registry);
    sharing::registerComponents(registry);
    rankings::registerComponents(registry);
}

}  // namespace game
