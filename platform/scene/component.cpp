#include "platform/scene/component.h"

#include "platform/runtime/engine.h"

namespace platform {

// A task never outlives its component.
Component::~Component() {
    if (Engine::hasCurrent()) Engine::current().tasks().cancelOwner(this);
}

Engine& Component::engine() const { return Engine::current(); }

}  // namespace platform
