#pragma once
#include "platform/scene/component_registry.h"

namespace rankings {

// The component types of this library that layouts may name.
void registerComponents(platform::ComponentRegistry& registry);

}  // namespace rankings
