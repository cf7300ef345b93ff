/*
 * Decides what a server's answer means for the stored class membership and brings the screen in
 * line with it. On start the watch either hands over to the joining screen or launches the check,
 * a coroutine that waits for the reply while frames go on. The answer changes the preferences
 * first; the screen is then loaded again and reads the class from there. The entry label is
 * written separately, on the first update.
 */
#include "rankings/class_watch.h"

#include "gamedata/preference_keys.h"
#include "localization/localization_manager.h"
#include "platform/runtime/engine.h"
#include "platform/services/log.h"
#include "platform/services/preferences.h"
#include "platform/text/format.h"
#include "rankings/rankings_texts.h"

namespace rankings {

ClassNews applyClassAnswer(platform::Preferences& prefs, const gamedata::ClassMembership& joined,
                           const ClassAnswer& answer) {
    // Only these two definite answers end the membership; a failed request must not cost the
    // player the class.
    if (answer.state == ClassState::Closed || answer.state == ClassState::Unknown) {
        platform::log::info(platform::format(texts::classGone, joined.code));
        gamedata::leaveClass(prefs);
        return ClassNews::Gone;
    }
    // A known class without settings also counts as no news, so the dereferences below always have
    // a value.
    if (answer.state != ClassState::Known || !answer.settings) return ClassNews::Same;
    // This equality ends the cycle: a change reloads the screen, whose new check finds the stored
    // class equal to the answer.
    if (*answer.settings == joined.settings && answer.name == joined.name) return ClassNews::Same;
    platform::log::info(platform::format(texts::classSettingsMoved, joined.code, answer.settings->revision));
    gamedata::ClassMembership changed = joined;
    changed.name = answer.name;
    changed.settings = *answer.settings;
    gamedata::joinClass(prefs, changed);
    return ClassNews::Changed;
}

void ClassWatch::describe(platform::Fields& f) {
    f.field("entryLabel", entryLabel);
    f.readOnly("checking", [this] { return checking_; });
}

void ClassWatch::start() {
    auto& prefs = engine().preferences();
    // A class link's code is joined on its own screen, before anything else.
    if (prefs.hasKey(gamedata::keys::ClassInvite) && engine().screens().activeName() != screens::Turma) {
        engine().screens().loadScene(screens::Turma);
        return;
    }
    if (auto joined = gamedata::joinedClass(prefs)) check(std::move(*joined));
}

void ClassWatch::update(float) {
    if (entryShown_) return;
    entryShown_ = true;
    showEntry();
}

// The membership is taken by value because the coroutine outlives the call in start(), whose local
// is gone by the time the reply arrives.
platform::Task ClassWatch::check(gamedata::ClassMembership joined) {
    checking_ = true;
    const std::string server = gamedata::rankingServer(engine().preferences());
    auto sent = engine().http().send(classCheckRequest(server, joined.code));
    const platform::HttpResponse& reply = co_await platform::request(sent);
    checking_ = false;
    auto& prefs = engine().preferences();
    const ClassNews news = applyClassAnswer(prefs, joined, readClassCheck(reply));
    if (news == ClassNews::Same) co_return;
    // The topic screen says it once.
    if (news == ClassNews::Gone) prefs.setString(gamedata::keys::Notice, texts::classGoneNotice);
    // The screen again, showing the class as it now is (or the player's own setup).
    engine().screens().loadScene(engine().screens().activeName());
}

void ClassWatch::showEntry() {
    if (!entryLabel || !localization::LocalizationManager::instance) return;
    auto joined = gamedata::joinedClass(engine().preferences());
    entryLabel->text = joined ? localization::localizedFormat(texts::joinedEntry, joined->name.empty() ? joined->code : joined->name)
                              : localization::localized(texts::joinEntry);
}

}  // namespace rankings
