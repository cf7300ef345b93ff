#pragma once
#include "platform/scene/component_registry.h"

namespace app {

// Every component type the layouts may name: each game library's, and the demo panel.
void registerComponents(platform::ComponentRegistry& registry);

}  // namespace app
