#pragma once
#include "platform/scene/component_registry.h"

namespace quiz {

// The component types of this library that layouts may name.
void registerComponents(platform::ComponentRegistry& registry);

}  // namespace quiz
