/*
 * Adds the review screen's component to the registry it is handed.
 */
#include "browser/components.h"

#include "browser/test_card.h"

namespace browser {

void registerComponents(platform::ComponentRegistry& registry) {
    registry.add<TestCard>();
}

}  // namespace browser
