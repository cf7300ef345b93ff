/*
 * Adds the localization components to a registry, which lets screen layouts create them by type
 * name.
 */
#include "localization/components.h"

#include "localization/localization_manager.h"
#include "localization/localized_text.h"

namespace localization {

void registerComponents(platform::ComponentRegistry& registry) {
    registry.add<LocalizationManager>();
    registry.add<LocalizedText>();
    registry.add<LocalizedImage>();
}

}  // namespace localization
