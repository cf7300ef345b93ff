/*
 * Routes a button press to one of two scenes, chosen from the stored Score and Time at the moment
 * of the press. start() binds the button to open().
 */
#include "rankings/ranking_button.h"

#include <stdexcept>

#include "gamedata/preference_keys.h"
#include "menus/scene_button.h"
#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"

namespace rankings {

void RankingButton::describe(platform::Fields& f) {
    f.field("button", button);
    f.field("sendScene", sendScene);
    f.field("listScene", listScene);
    f.operation("open", [this] { open(); });
}

void RankingButton::start() {
    // A layout without the button fails here, before the pointer is used below.
    if (!button) throw std::runtime_error("RankingButton on " + object().path() + " has no button");
    button->onClick = platform::Event{};
    button->onClick.add([this] { open(); });
}

void RankingButton::open() {
    // The send form refuses the same results: none after an explosion, none once sent.
    auto& prefs = engine().preferences();
    // Both must be nonzero to send: Score 125 with Time 0 opens listScene.
    const bool unsent = prefs.getInt(gamedata::keys::Score, 0) != 0 && prefs.getInt(gamedata::keys::Time, 0) != 0;
    menus::navigate(engine(), unsent ? sendScene : listScene);
}

}  // namespace rankings
