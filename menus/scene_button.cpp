#include "menus/scene_button.h"

#include <stdexcept>

#include "gamedata/preference_keys.h"
#include "gamedata/store_files.h"
#include "gamedata/working_copy.h"
#include "menus/menu_texts.h"
#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "platform/services/log.h"
#include "platform/text/format.h"

namespace menus {

void SceneButton::describe(platform::Fields& f) {
    f.field("BotaoBack", BotaoBack);
    f.field("nomeCena", nomeCena);
    f.operation("Back", [this] { Back(); });
}

void SceneButton::start() {
    if (!BotaoBack) throw std::runtime_error("SceneButton on " + object().path() + " has no BotaoBack");
    BotaoBack->onClick = platform::Event{};
    BotaoBack->onClick.add([this] { Back(); });
}

void SceneButton::Back() { navigate(engine(), nomeCena); }

void navigate(platform::Engine& engine, const std::string& nomeCena) {
    // With no bank chosen yet there is no working copy; the bare folder path must never be
    // handed to the delete.
    // Only a plain file name inside the data folder is ever deleted.
    // Never one of the game's own stores, which a "Database" naming one would otherwise delete.
    std::string bank = engine.preferences().getString(gamedata::keys::Database, "");
    if (gamedata::files::gameStore(bank))
        platform::log::error("Refused to delete the database \"" + bank + "\": it is one of the game's own stores");
    else if (gamedata::plainFileName(bank))
        engine.files().remove(platform::format("{0}/{1}", engine.files().dataFolder(), bank));
    else if (!bank.empty())
        platform::log::error("Refused to delete the database \"" + bank + "\": not a plain file name");

    auto& screens = engine.screens();
    if (nomeCena == screens::Cadastro) {
        screens.loadAdditive(screens::Cadastro);
        return;
    }
    // Closing the overlay shows the screen below; opened as the only screen, there is none
    // below, and the button leads to its target like any other.
    if (screens.isLoaded(screens::overlayIndex) && screens.activeIndex() != screens::overlayIndex) {
        screens.unload(screens::Cadastro);
        return;
    }
    screens.loadScene(nomeCena);
}

}  // namespace menus
