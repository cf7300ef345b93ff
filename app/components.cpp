#include "app/components.h"

#include "app/demo_panel.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"

namespace app {

void registerComponents(platform::ComponentRegistry& registry) {
    registry.add<DemoPanel>("DemoPanel");
    registry.add<localization::LocalizationManager>("LocalizationManager");
    registry.add<localization::LocalizedText>("LocalizedText");
    registry.add<localization::LocalizedImage>("LocalizedImage");
}

}  // namespace app
