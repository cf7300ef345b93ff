/*
 * Fills a component registry with the game library's types, then the demo panel.
 */
#include "app/components.h"

#include "app/demo_panel.h"
#include "game/components.h"

namespace app {

void registerComponents(platform::ComponentRegistry& registry) {
    game::registerComponents(registry);
    registry.add<DemoPanel>();
}

}  // namespace app
