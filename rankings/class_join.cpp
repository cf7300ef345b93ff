/*
 * Turns a typed class code or board address into a stored class membership, and shows the join
 * panel or the class panel to match. A join goes from the field through parseClassAddress() to a
 * request; the coroutine resumes with the reply and stores only an open class that came with its
 * settings. The panels follow the preferences, not a flag here, so show() has to run after each
 * change of membership. A failed attempt changes nothing but the status line.
 */
#include "rankings/class_join.h"

#include <algorithm>

#include "gamedata/data_service_card.h"
#include "gamedata/preference_keys.h"
#include "localization/localization_manager.h"
#include "platform/runtime/engine.h"
#include "platform/services/log.h"
#include "platform/text/format.h"
#include "rankings/rankings_texts.h"

namespace rankings {

namespace {
// The setup screen's own words for the difficulties.
const char* difficultyKey(std::int32_t chances) {
    // A value that is neither hard nor normal reads as easy, so the details have a word for any
    // number.
    switch (chances) {
        case gamedata::chancesHard: return "menu_hard";
        case gamedata::chancesNormal: return "menu_normal";
        default: return "menu_easy";
    }
}
}  // namespace

void ClassJoin::describe(platform::Fields& f) {
    // Only the input is used without a null check; the other pointers are tested before each use.
    f.field("input", input, platform::Required);
    f.field("status", status);
    f.field("joinPanel", joinPanel);
    f.field("classPanel", classPanel);
    f.field("nameLabel", nameLabel);
    f.field("detailsLabel", detailsLabel);
    f.field("playControl", playControl);
    f.readOnly("asking", [this] { return asking_; });
    f.operation("join", [this] { join(); });
    f.operation("leave", [this] { leave(); });
    f.operation("play", [this] { play(); });
}

void ClassJoin::start() {
    auto& prefs = engine().preferences();
    // Enter in the field joins, as the Join button does.
    input->onEndEdit.add([this] {
        // Ending the edit of an empty field is no attempt, so it brings up no typing error.
        if (!gamedata::joinedClass(engine().preferences()) && !input->text.empty()) join();
    });
    if (prefs.hasKey(gamedata::keys::ClassInvite)) {
        const std::string invited = prefs.getString(gamedata::keys::ClassInvite, "");
        // Removed before the join is tried, so a refused or failed invite does not come back the
        // next time the screen opens.
        prefs.deleteKey(gamedata::keys::ClassInvite);
        // A link to another class than the one the player is in: the link's class it is.
        if (auto joined = gamedata::joinedClass(prefs); joined && joined->code != invited) gamedata::leaveClass(prefs);
        // Still in a class here means the invite names that same class: nothing is asked and the
        // stored membership is shown.
        if (!gamedata::joinedClass(prefs)) {
            input->setText(invited);
            show();
            join();
            return;
        }
    }
    show();
}

void ClassJoin::join() {
    if (asking_) return;
    auto address = parseClassAddress(input->text);
    if (!address) return say(texts::joinTyped);
    ask(std::move(*address), ++attempt_);
}

// The address is taken by value because it is used after the co_await, when join() and its local
// may be gone.
platform::Task ClassJoin::ask(ClassAddress address, int attempt) {
    asking_ = true;
    say(texts::classChecking);
    // A code alone asks the server the preferences give; an address asks the one it names.
    const std::string server = address.server.empty() ? gamedata::rankingServer(engine().preferences()) : address.server;
    auto sent = engine().http().send(classCheckRequest(server, address.code));
    const platform::HttpResponse& reply = co_await platform::request(sent);
    // Cleared ahead of every way out below; left set, join() would ignore all later tries.
    asking_ = false;
    if (attempt != attempt_) co_return;
    ClassAnswer answer = readClassCheck(reply);
    switch (answer.state) {
        case ClassState::Known:
            // An open class without settings has no topics or difficulty to fix, so it is refused
            // and not stored.
            if (!answer.settings) {
                platform::log::error(platform::format(texts::classWithoutSettings, address.code, server));
                co_return say(texts::joinNoSettings);
            }
            platform::log::info(platform::format(texts::classJoined, address.code, server));
            // Stores the server as typed, not the one asked: for a code alone it stays empty.
            gamedata::joinClass(engine().preferences(),
                                {address.code, answer.name, address.server, std::move(*answer.settings)});
            // Its results carry the class by themselves: the send form's typed code is not kept.
            if (engine().preferences().getString(gamedata::keys::LastClass, "") == address.code)
                engine().preferences().deleteKey(gamedata::keys::LastClass);
            show();
            // show() goes first, so the class panel is already active when the focus moves.
            if (playControl) engine().setKeyboardFocus(playControl);
            co_return;
        case ClassState::Closed: co_return say(texts::classClosed);
        case ClassState::Unknown: co_return say(texts::classUnknown);
        // No reply, or a 404 page that is not the server's own, says nothing about the code and
        // reads as offline.
        default: co_return say(texts::joinOffline);
    }
}

void ClassJoin::leave() {
    auto& prefs = engine().preferences();
    if (auto joined = gamedata::joinedClass(prefs)) platform::log::info(platform::format("Left class {0}", joined->code));
    gamedata::leaveClass(prefs);
    input->setText("");
    show();
}

void ClassJoin::play() { engine().screens().loadScene(screens::Grupos); }

void ClassJoin::show() {
    auto joined = gamedata::joinedClass(engine().preferences());
    if (joinPanel) joinPanel->setActive(!joined);
    if (classPanel) classPanel->setActive(joined.has_value());
    // Outside a class the status text stays, so a message already there is not wiped.
    if (!joined) return;
    if (status) status->text.clear();
    if (nameLabel) nameLabel->text = joined->name.empty() ? joined->code : joined->name;
    if (detailsLabel) detailsLabel->text = details(*joined);
}

// Topics come in the bank's order, not the class's, and a group id the bank lacks adds nothing.
std::string ClassJoin::details(const gamedata::ClassMembership& joined) const {
    if (!localization::LocalizationManager::instance) return {};
    // The topics by the names of the bank of the player's language.
    std::string topics;
    gamedata::DataServiceCard bank(engine().preferences().getString(gamedata::keys::Database, ""));
    for (const auto& group : bank.GetGroups()) {
        if (std::find(joined.settings.groups.begin(), joined.settings.groups.end(), group.id) == joined.settings.groups.end())
            continue;
        topics += (topics.empty() ? "" : ", ") + group.nome;
    }
    std::string text = localization::localizedFormat(texts::joinedTopics, topics) + "\n" +
                       localization::localizedFormat(texts::joinedDifficulty,
                                                     localization::localized(difficultyKey(joined.settings.chances)));
    if (!joined.settings.questions.empty())
        text += "\n" + localization::localizedFormat(texts::joinedList, joined.settings.questions.size());
    return text;
}

void ClassJoin::say(const char* key, const std::string& value) {
    if (status && localization::LocalizationManager::instance) status->text = localization::localizedFormat(key, value);
}

}  // namespace rankings
