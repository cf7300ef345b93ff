#include "app/components.h"

#include "app/demo_panel.h"
#include "browser/components.h"
#include "localization/components.h"
#include "menus/components.h"
#include "quiz/components.h"
#include "rankings/components.h"
#include "sharing/components.h"

namespace app {

void registerComponents(platform::ComponentRegistry& registry) {
    registry.add<DemoPanel>();
    localization::registerComponents(registry);
    menus::registerComponents(registry);
    quiz::registerComponents(registry);
    browser::registerComponents(registry);
    sharing::registerComponents(registry);
    rankings::registerComponents(registry);
}

}  // namespace app
