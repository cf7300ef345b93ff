/*
 * Collects the addresses of a subtree's objects and their widgets, since references may point at
 * either.
 */
#include "platform/scene/references.h"

#include "platform/scene/component.h"

namespace platform {

void DestroyedSet::add(GameObject& root) {
    forEachObject(root, [&](GameObject& o) {
        gone_.insert(&o);
        describeWidgets(o, [&](const char*, auto& widget) { gone_.insert(&widget); });
    });
}

}  // namespace platform
