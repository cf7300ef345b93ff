/*
 * Makes the two sharing components, Share and Snapshot, known to the given registry.
 */
#include "sharing/components.h"

#include "sharing/share.h"
#include "sharing/snapshot.h"

namespace sharing {

void registerComponents(platform::ComponentRegistry& registry) {
    registry.add<Share>();
    registry.add<Snapshot>();
}

}  // namespace sharing
