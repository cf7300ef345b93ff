#include "app/components.h"

#include "app/demo_panel.h"

namespace app {

void registerComponents(platform::ComponentRegistry& registry) {
    registry.add<DemoPanel>("DemoPanel");
}

}  // namespace app
