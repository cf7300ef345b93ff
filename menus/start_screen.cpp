/*
 * Decides on the first screen whether the game can go on with a stored language or must ask for
 * one. start() settles the difficulty, then loads a shipped language or forgets an unknown one,
 * and in either case begins the wait for localization. A language button later takes the path
 * through chooseLanguage(), and that same wait picks up its result.
 */
#include "menus/start_screen.h"

#include "gamedata/preference_keys.h"
#include "localization/localization_manager.h"
#include "menus/language_choice.h"
#include "menus/menu_texts.h"
#include "platform/runtime/engine.h"
#include "platform/services/log.h"
#include "platform/text/format.h"

namespace menus {

void StartScreen::describe(platform::Fields& f) {
    f.operation("load", [this] { load(); });
    f.operation("button", [this](const nlohmann::json& arg) { button(platform::argString(arg)); });
}

void StartScreen::start() {
    auto& engine = this->engine();
    if (engine.screens().activeName() != screens::PreLoad) return;
    auto& prefs = engine.preferences();
    // Writes the stored value back unchanged, or the default when there is none, so the key exists
    // from here on.
    prefs.setInt(gamedata::keys::Chances, prefs.getInt(gamedata::keys::Chances, gamedata::firstScreenChances));
    if (prefs.hasKey(gamedata::keys::Language)) {
        const std::string language = prefs.getString(gamedata::keys::Language, "");
        if (gamedata::isShippedLanguage(language)) {
            load();
        } else {
            // A language without texts or questions would leave no way back: ask again.
            platform::log::error(platform::format(texts::unknownStoredLanguage, language));
            prefs.deleteKey(gamedata::keys::Language);
        }
    }
    waitForLocalization(*this);
}

void StartScreen::load() {
    auto& prefs = engine().preferences();
    std::string language = prefs.getString(gamedata::keys::Language, "");
    // Derived anew on each load, so a stale name cannot outlive a language change: "SP" gives
    // "DataBase-Zentrove_SP.db".
    prefs.setString(gamedata::keys::Database, gamedata::databaseFileName(language));
    localizationManager().LoadLocalizedText(gamedata::localizationFileName(language));
}

void StartScreen::button(const std::string& loc) { chooseLanguage(engine(), loc); }

}  // namespace menus
