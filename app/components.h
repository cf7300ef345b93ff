#pragma once
#include "platform/scene/component_registry.h"

namespace app {

// Every component type the layouts may name, in one list.
void registerComponents(platform::ComponentRegistry& registry);

}  // namespace app
