/*
 * Registers the match review's component type, TestCard, with the given component registry.
 */
#include "browser/components.h"

#include "browser/question_browser.h"

namespace browser {

void registerComponents(platform::ComponentRegistry& registry) {
    registry.add<TestCard>();
}

}  // namespace browser
