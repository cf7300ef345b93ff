/*
 * Applies a language code and leads on to "Start". The code is checked first, then both
 * preferences are stored and the file is loaded; a separate task asks for the screen once the
 * manager is ready.
 */
#include "menus/language_choice.h"

#include <stdexcept>

#include "gamedata/preference_keys.h"
#include "localization/localization_manager.h"
#include "menus/menu_texts.h"
#include "platform/runtime/engine.h"
#include "platform/services/log.h"
#include "platform/text/format.h"

namespace menus {

localization::LocalizationManager& localizationManager() {
    if (!localization::LocalizationManager::instance) throw std::runtime_error(texts::noManager);
    return *localization::LocalizationManager::instance;
}

bool chooseLanguage(platform::Engine& engine, const std::string& code) {
    if (!gamedata::isShippedLanguage(code)) {
        platform::log::error(platform::format(texts::unknownLanguage, code));
        return false;
    }
    auto& prefs = engine.preferences();
    prefs.setString(gamedata::keys::Database, gamedata::databaseFileName(code));
    prefs.setString(gamedata::keys::Language, code);
    localizationManager().LoadLocalizedText(gamedata::localizationFileName(code));
    return true;
}

// The load has finished by the time chooseLanguage returns, and a missing or broken file also ends
// ready, so after it the first check normally passes.
platform::Task waitForLocalization(platform::Component& owner) {
    while (!localizationManager().GetIsReady()) co_await platform::nextFrame();
    owner.engine().screens().loadScene(screens::Start);
}

}  // namespace menus
