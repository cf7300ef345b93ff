/*
 * Ties a language code to the preference store and the localization manager: chooseLanguage stores
 * the choice and requests the load, and waitForLocalization polls the same manager before
 * requesting "Start".
 */
#include "menus/language_choice.h"

#include <stdexcept>

#include "gamedata/preference_keys.h"
#include "localization/localization_manager.h"
#include "menus/menu_texts.h"
#include "platform/runtime/engine.h"

namespace menus {

localization::LocalizationManager& localizationManager() {
    if (!localization::LocalizationManager::instance) throw std::runtime_error(texts::noManager);
    return *localization::LocalizationManager::instance;
}

void chooseLanguage(platform::Engine& engine, const std::string& code) {
    auto& prefs = engine.preferences();
    prefs.setString(gamedata::keys::Database, gamedata::databaseFileName(code));
    prefs.setString(gamedata::keys::Language, code);
    // The lookup comes after both writes, so a missing manager throws with the new choice already
    // stored.
    localizationManager().LoadLocalizedText(gamedata::localizationFileName(code));
}

platform::Task waitForLocalization(platform::Component& owner) {
    while (!localizationManager().GetIsReady()) co_await platform::nextFrame();
    owner.engine().screens().loadScene(screens::Start);
}

}  // namespace menus
