/*
 * Adds the menu component types to a registry, from which a layout's "components" entries are made
 * by type name. The tests fill the registry before they build their engine, and a new menu
 * component needs its line here too.
 */
#include "menus/components.h"

#include "menus/change_language.h"
#include "menus/exit.h"
#include "menus/home.h"
#include "menus/main_control.h"
#include "menus/options.h"
#include "menus/scene_button.h"
#include "menus/scroll_bar.h"
#include "menus/start_display.h"
#include "menus/start_screen.h"
#include "menus/startup_manager.h"
#include "menus/url_button.h"

namespace menus {

void registerComponents(platform::ComponentRegistry& registry) {
    registry.add<ChangeLanguage>();
    registry.add<Exit>();
    registry.add<home>();
    registry.add<MainControl>();
    registry.add<Options>();
    registry.add<SceneButton>();
    registry.add<ScrollBar>();
    registry.add<StartDisplay>();
    registry.add<StartScreen>();
    registry.add<StartupManager>();
    registry.add<UrlButton>();
}

}  // namespace menus
