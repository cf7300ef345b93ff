/*
 * Runs the ranking screen: it restores the send form, shows the lists, checks class codes with the
 * server and lets a finished match's result go out. The preferences hold the pending result, and
 * deleting its score is what makes it count as gone. A press on send passes a chain of checks
 * before POST starts; a refresh goes through GET. Class checks are coroutines that resume after
 * the player may have typed or left, so each compares what it asked about with the present state
 * before it changes anything. One local store queues results, the other keeps a copy of the
 * leaderboards for showing offline.
 */
#include "rankings/rankings.h"

#include <cmath>

#include "core/class_code.h"
#include "core/text/text_utils.h"
#include "core/uuid.h"
#include "gamedata/class_membership.h"
#include "gamedata/preference_keys.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "platform/services/log.h"
#include "platform/services/settings.h"
#include "platform/text/format.h"
#include "rankings/class_watch.h"
#include "rankings/rankings_texts.h"

namespace rankings {

namespace {

constexpr std::int32_t secondsPerMinute = 60;
constexpr std::int32_t hundredthsPerSecond = 100;
constexpr float fullTurn = 360.0f;
// Lists count from 0 and difficulties from 1, so difficulty d is shown in list d - 1.
constexpr std::int32_t lastList = listCount - 1;
// The class mark's colours on the form's panel: neutral, known, refused.
constexpr platform::Color classNeutral{0.749f, 0.843f, 0.918f, 1.0f};  // #BFD7EA
constexpr platform::Color classGood{0.608f, 0.890f, 0.608f, 1.0f};     // #9BE39B
constexpr platform::Color classBad{1.0f, 0.694f, 0.6f, 1.0f};          // #FFB199

// Takes whole seconds: 75 gives 1 and 15. A score can go in as it is, but a time in hundredths has
// to be divided first, as fillTable does.
std::string clockText(std::int32_t seconds) {
    return platform::format(texts::clockFormat, static_cast<float>(seconds / secondsPerMinute),
                            static_cast<float>(seconds % secondsPerMinute));
}

// A row template without this child, or without a label in it, simply shows one text less.
void setText(platform::GameObject& row, const char* child, const std::string& text) {
    if (auto* part = row.child(child)) {
        if (auto* label = platform::firstLabel(*part)) label->text = text;
    }
}

}  // namespace

void Rankings::describe(platform::Fields& f) {
    f.field("timming", timming);
    f.field("score", score);
    f.field("ranking", ranking);
    f.field("selectRanking", selectRanking);
    f.field("inputName", inputName);
    f.field("inputInstitute", inputInstitute);
    f.field("inputCountry", inputCountry);
    f.field("sendButton", sendButton);
    f.field("refreshButton", refreshButton);
    f.field("mainColor", mainColor);
    f.field("gear", gear);
    f.field("rows", rows);
    f.field("rowTemplate", rowTemplate);
    f.field("emptyNotes", emptyNotes);
    f.field("status", status);
    f.field("inputClass", inputClass);
    f.field("classMark", classMark);
    f.field("classCaption", classCaption);
    // Exposed through getters, so this state can be looked at from outside but not set.
    f.readOnly("classState", [this] { return static_cast<int>(classState_); });
    f.readOnly("shownList", [this] { return shownList_; });
    f.readOnly("posting", [this] { return posting_; });
    f.readOnly("refreshing", [this] { return refreshing_; });
    f.readOnly("uploading", [this] { return nlohmann::json(uploading_); });
    f.operation("SelectRanking", [this](const nlohmann::json& arg) { SelectRanking(platform::argInt(arg)); });
    f.operation("Sender", [this] { Sender(); });
    f.operation("Refresher", [this] { Refresher(); });
}

void Rankings::start() {
    auto& prefs = engine().preferences();
    // The order matters: queue_ is built on ds, and forgetQueuedResult needs queue_. That call
    // comes before the form is filled, so a result that is already queued is not drawn or offered
    // again.
    ds = std::make_unique<DataServiceRanking>(files::sendQueue);
    sd = std::make_unique<DataServiceRanking>(files::leaderboardCopy);
    queue_ = std::make_unique<SendQueue>(*ds);
    forgetQueuedResult();
    drawScore();
    if (inputName) inputName->setText(prefs.getString(gamedata::keys::LastUser, ""));
    if (inputInstitute) inputInstitute->setText(prefs.getString(gamedata::keys::LastInstitute, ""));
    if (inputCountry) inputCountry->setText(prefs.getString(gamedata::keys::LastCountry, ""));
    // A result played in a class goes with that class: its code stands in the form, fixed.
    fixedClass_ = resultToSend() ? prefs.getString(gamedata::keys::ResultClass, "") : "";
    if (inputClass) {
        inputClass->setText(fixedClass_.empty() ? prefs.getString(gamedata::keys::LastClass, "") : fixedClass_);
        inputClass->interactable = fixedClass_.empty();
        // Bound after the text is put in; the direct call to classChanged below then does the
        // first check with everything in place, and also sets the state when the layout has no
        // class field.
        inputClass->onValueChanged.add([this] { classChanged(); });
    }
    showClassCaption();
    classChanged();
    if (sendButton) sendButton->onClick.add([this] { Sender(); });
    if (refreshButton) refreshButton->onClick.add([this] { Refresher(); });
    showIdleStatus();
    showSendable();
    GET();
    log(platform::toText(prefs.getInt(gamedata::keys::Time, 0)) + texts::timeNote);
    // Opens the list of the difficulty last played: as many chances as there are lists open list
    // 0, a single chance opens the last one. More chances than lists give a negative number, which
    // SelectRanking turns into 0.
    SelectRanking(listCount - prefs.getInt(gamedata::keys::Chances, gamedata::chancesEasy));
}

void Rankings::update(float dt) {
    if (!gear) return;
    // Wrapping at a full turn keeps the angle small, so it does not lose precision however long
    // the gear spins.
    gear->rotation = std::fmod(gear->rotation - gearTurn * dt, fullTurn);
}

void Rankings::drawScore() {
    // Once the result has gone ("Score" deleted), the screen keeps showing what was sent.
    auto& prefs = engine().preferences();
    if (prefs.hasKey(gamedata::keys::Score)) shownPoints_ = prefs.getInt(gamedata::keys::Score, 0);
    const std::int32_t points = shownPoints_;
    if (score) score->text = localization::localizedFormat(texts::pointsKey, points);
    if (timming) timming->text = clockText(points);
}

void Rankings::SelectRanking(std::int32_t n) {
    // Training has no list of its own: its results are never listed.
    if (n < 0 || n > lastList) n = 0;
    // Two passes follow: all selectors and lists are put into their unselected look, then the
    // chosen one is marked. The earlier choice therefore never has to be known.
    shownList_ = n;
    for (auto* selector : selectRanking) {
        if (!selector || !selector->owner) continue;
        if (auto* image = selector->owner->image.get()) image->color = mainColor;
        if (auto* label = platform::firstLabel(*selector->owner)) label->color = platform::Color::white();
    }
    for (auto* list : ranking)
        if (list) list->setActive(false);
    // The layout may bind fewer selectors or lists than there are difficulties, or leave gaps,
    // hence the test of size and pointer for both.
    if (n < static_cast<std::int32_t>(selectRanking.size()) && selectRanking[n] && selectRanking[n]->owner) {
        auto& chosen = *selectRanking[n]->owner;
        if (chosen.image) chosen.image->color = platform::Color::white();
        if (auto* label = platform::firstLabel(chosen)) label->color = platform::Color::black();
    }
    if (n < static_cast<std::int32_t>(ranking.size()) && ranking[n]) ranking[n]->setActive(true);
}

void Rankings::Sender() {
    // Without the three fields there is nothing to build a result from, and the press is ignored
    // without a message.
    if (!inputName || !inputInstitute || !inputCountry) return;
    // Every press either sends or says, on the form, why not.
    sendNews_ = true;
    // A running send is reported first, before the checks on the result and the fields.
    if (posting_) return showStatus(texts::statusSending);
    if (!resultToSend()) return showStatus(texts::statusNone);
    // A field of spaces alone is as empty as one left blank.
    const Ranking typed = currentResult();
    if (typed.user.empty() || typed.institute.empty() || typed.country.empty())
        return showStatus(texts::statusMissing);
    // Never with a code the server has said it does not take, or one that cannot be a code:
    // the result stays for the player to correct or clear the code.
    if (!sendable(classState_)) return showStatus(texts::statusClassBlocked);
    // The fields are remembered only once all checks have passed, so an abandoned or blocked form
    // leaves the stored values alone.
    auto& prefs = engine().preferences();
    prefs.setString(gamedata::keys::LastUser, typed.user);
    prefs.setString(gamedata::keys::LastInstitute, typed.institute);
    prefs.setString(gamedata::keys::LastCountry, typed.country);
    // A class fixed by the match is not the player's own entry and is not remembered as one. The
    // code is stored in its normalized form, which forgetClass and checkClass compare against; a
    // blank field stores an empty code.
    if (inputClass && fixedClass_.empty()) prefs.setString(gamedata::keys::LastClass, currentExtras().classCode);
    POST();
}

// Gives the pending result one key for its whole life. It is written to the preferences as soon as
// it is made, so later tries, even after a restart, find the same one.
std::string Rankings::resultKey() {
    auto& prefs = engine().preferences();
    std::string key = prefs.getString(gamedata::keys::ScoreKey, "");
    // Also turns down an empty or damaged value, which then gets replaced below.
    if (core::isUuid(key)) return key;
    // A result won before results carried a key of their own.
    key = core::newUuid();
    prefs.setString(gamedata::keys::ScoreKey, key);
    return key;
}

void Rankings::forgetResult() {
    auto& prefs = engine().preferences();
    // "Score" first: without it nothing is offered, whatever the key.
    prefs.deleteKey(gamedata::keys::Score);
    prefs.deleteKey(gamedata::keys::ScoreKey);
}

// Settles the case where a result reached the queue but was still left in the preferences: it is
// recognised by its key and forgotten here, as the queue already carries it.
void Rankings::forgetQueuedResult() {
    if (!queue_ || !resultToSend()) return;
    try {
        if (!queue_->holds(engine().preferences().getString(gamedata::keys::ScoreKey, ""))) return;
    } catch (const core::DatabaseError& error) {
        platform::log::error(platform::format(texts::queueUnreadable, ds->path(), error.what()));
        // The queue could not be asked, so the result stays; dropping it here could lose the only
        // copy.
        return;
    }
    log(texts::resultQueuedAlready);
    forgetResult();
}

// Clears a refused code from every place that would send it again: the queued row, the match's
// fixed class, the form and the remembered entry. The code must not be a reference to fixedClass_
// itself, which is emptied while the code is still needed.
void Rankings::classRefused(std::int32_t rankingId, const std::string& code) {
    platform::log::error(platform::format(texts::classRefusedLog, code));
    // Id 0 stands for a result without a queue row, which has no stored extras to drop.
    if (rankingId != 0) queue_->dropExtras(rankingId);
    if (code == fixedClass_) dropFixedClass();
    forgetClass(code, texts::classDropped);
    // The refusal does not tell closed from unknown, so a class the player has joined is asked
    // about before the game leaves it.
    if (auto joined = gamedata::joinedClass(engine().preferences()); joined && joined->code == code) recheckJoined(code);
}

void Rankings::dropFixedClass() {
    auto& prefs = engine().preferences();
    // Revision and answers belong to the match's class; left behind, they would outlast the code
    // they were recorded for.
    for (const char* key : {gamedata::keys::ResultClass, gamedata::keys::ResultRevision, gamedata::keys::Answers})
        prefs.deleteKey(key);
    fixedClass_.clear();
    if (inputClass) inputClass->interactable = true;
    showClassCaption();
}

void Rankings::showClassCaption() {
    if (!classCaption) return;
    const char* key = fixedClass_.empty() ? texts::classCaption : texts::classCaptionFixed;
    // Before or after the caption's own text has been put in: the key it shows is this one.
    if (auto* text = classCaption->getComponent<localization::LocalizedText>()) text->key = key;
    auto* label = platform::firstLabel(*classCaption);
    // The text can be looked up only once the manager exists; before that, the key set above is
    // enough for the caption to fill itself.
    if (label && localization::LocalizationManager::instance) label->text = localization::localized(key);
}

// The code is taken by value because the coroutine goes on after its caller's string may be gone.
platform::Task Rankings::recheckJoined(std::string code) {
    auto sent = engine().http().send(classCheckRequest(baseAddress(), code));
    const platform::HttpResponse& reply = co_await platform::request(sent);
    // Read again after the wait: the player may have left the class or joined another, and this
    // answer says nothing about that one.
    auto joined = gamedata::joinedClass(engine().preferences());
    if (!joined || joined->code != code) co_return;
    // Copied before the answer is applied, since that can remove the joined class whose name the
    // message needs.
    const std::string name = joined->name.empty() ? code : joined->name;
    if (applyClassAnswer(engine().preferences(), *joined, readClassCheck(reply)) != ClassNews::Gone) co_return;
    // The class is closed: the game has left it, and the player is told where the score went.
    sayClass(localization::localizedFormat(texts::classGoneSent, name));
}

// Writes the mark directly, without touching classState_. The next showClassMark replaces it, so
// callers do this as their last step.
void Rankings::sayClass(const std::string& text) {
    if (!classMark) return;
    if (auto* label = platform::firstLabel(*classMark)) {
        label->text = text;
        label->color = classBad;
    }
    classMark->setActive(true);
}

void Rankings::forgetClass(const std::string& code, const char* note) {
    auto& prefs = engine().preferences();
    if (prefs.getString(gamedata::keys::LastClass, "") == code) prefs.deleteKey(gamedata::keys::LastClass);
    // Only the refused code is cleared; another one typed meanwhile stays. The note comes after
    // it, because a change event from emptying the field would run classChanged, which hides the
    // mark.
    if (inputClass && core::normalizeClassCode(inputClass->text).value_or("") == code) inputClass->setText("");
    sayClass(platform::format(localization::localized(note), code));
}

void Rankings::classChanged() {
    const std::string typed = inputClass ? inputClass->text : "";
    // Decided from the text alone; just the Checking state leads to a request.
    classState_ = typedState(typed);
    className_.clear();
    // Raised on every change, also when nothing is asked, so all earlier requests become outdated.
    // If a code went out as check 4 and a letter is then deleted, the number is 5 and the reply to
    // 4 is dropped in checkClass.
    ++classCheck_;
    if (classState_ == ClassState::Checking) checkClass(core::normalizeClassCode(typed).value_or(""), classCheck_);
    showClassMark();
}

platform::Task Rankings::checkClass(std::string code, int check) {
    auto sent = engine().http().send(classCheckRequest(baseAddress(), code));
    const platform::HttpResponse& reply = co_await platform::request(sent);
    // An older answer must not overwrite the state of a newer text.
    if (check != classCheck_) co_return;
    ClassAnswer answer = readClassCheck(reply);
    // A refused code takes one of three paths: the match's own class is dropped with its data, the
    // remembered code is forgotten, and a code just typed stays in the field with its mark for the
    // player to correct.
    const bool refused = answer.state == ClassState::Closed || answer.state == ClassState::Unknown;
    if (refused && code == fixedClass_) {
        // The class closed after the match: the result goes to the public rankings, and the
        // game leaves the class.
        const std::string name = answer.name.empty() ? code : answer.name;
        // Done while the answer still applies to the joined class; a player who has since joined a
        // different one keeps it.
        if (auto joined = gamedata::joinedClass(engine().preferences()); joined && joined->code == code)
            applyClassAnswer(engine().preferences(), *joined, answer);
        dropFixedClass();
        if (inputClass) inputClass->setText("");
        // Comes after the field is emptied, as in forgetClass, so the message is what remains on
        // the form.
        sayClass(localization::localizedFormat(texts::classGoneSent, name));
        co_return;
    }
    if (refused && code == engine().preferences().getString(gamedata::keys::LastClass, "")) {
        // The remembered code would block every later send: it goes, and the form says so.
        forgetClass(code, answer.state == ClassState::Closed ? texts::classClosedRemoved : texts::classUnknownRemoved);
        co_return;
    }
    // Reached by accepted and unchecked answers, and by a refused code that was neither fixed nor
    // remembered.
    classState_ = answer.state;
    className_ = std::move(answer.name);
    showClassMark();
}

void Rankings::showClassMark() {
    if (!classMark) return;
    const char* key = nullptr;
    platform::Color color = classNeutral;
    switch (classState_) {
        case ClassState::None:
        // An empty or half-typed code is no mistake yet, so the key stays null and the mark is
        // hidden.
        case ClassState::Partial: break;
        case ClassState::Malformed: key = texts::classMalformed; color = classBad; break;
        case ClassState::Checking: key = texts::classChecking; break;
        case ClassState::Known: key = texts::classKnown; color = classGood; break;
        case ClassState::Closed: key = texts::classClosed; color = classBad; break;
        case ClassState::Unknown: key = texts::classUnknown; color = classBad; break;
        case ClassState::Unchecked: key = texts::classUnchecked; break;
    }
    if (auto* label = platform::firstLabel(*classMark)) {
        // The name goes to every text, though it is empty until an answer has brought one.
        label->text = key ? localization::localizedFormat(key, className_) : "";
        label->color = color;
    }
    // Nothing to say: the mark is not shown at all.
    classMark->setActive(key != nullptr);
}

ResultExtras Rankings::currentExtras() const {
    ResultExtras extras;
    if (!inputClass) return extras;
    // Text that is no code becomes an empty one, which means a result without a class.
    extras.classCode = core::normalizeClassCode(inputClass->text).value_or("");
    // The topic lines travel with a class only: a result without one is sent as it always was.
    auto& prefs = engine().preferences();
    if (!extras.classCode.empty()) extras.topics = prefs.getString(gamedata::keys::Topics, "");
    // The revision and answers were recorded under the match's class, so they go along only while
    // that same code stands in the form.
    if (!fixedClass_.empty() && extras.classCode == fixedClass_) {
        extras.classRevision = prefs.getString(gamedata::keys::ResultRevision, "");
        extras.answers = prefs.getString(gamedata::keys::Answers, "");
    }
    return extras;
}

void Rankings::Refresher() {
    // The player asks afresh: the last send's news gives way to what the refresh finds.
    sendNews_ = false;
    GET();
}

void Rankings::log(const std::string& log) { platform::log::info(log); }

platform::Label* Rankings::listLabel(int list) const {
    if (list < 0 || list >= static_cast<int>(ranking.size()) || !ranking[list]) return nullptr;
    return platform::firstLabel(*ranking[list]);
}

// Writes the same entries twice over: as numbered lines into the list's label and as rows into its
// table. With ":" as separator the first line starts "1:".
void Rankings::fillList(int list, const std::vector<Ranking>& entries, const char* separator, bool offline) {
    std::string text;
    int k = 1;
    for (const auto& entry : entries) text += platform::toText(k++) + separator + ToString(entry) + "\n";
    if (auto* label = listLabel(list)) label->text = text;
    fillTable(list, entries, offline);
    // From now on listCopyWhereUnlisted leaves this list alone, so the local copy does not replace
    // what is shown.
    if (list >= 0 && list < listCount) listed_[static_cast<std::size_t>(list)] = true;
}

void Rankings::listCopy(std::int32_t dificulty) {
    // Training results are stored but never listed.
    if (dificulty < 1 || dificulty > listCount) return;
    try {
        fillList(dificulty - 1, sd->GetRanking(dificulty), ":", true);
    } catch (const std::exception& error) {
        // A cache: what cannot be listed costs the list, never the send or the refresh.
        platform::log::error(std::string("The leaderboard copy cannot be listed: ") + error.what());
    }
}

void Rankings::listCopyWhereUnlisted() {
    // Fills just the gaps, for instance when a refresh brought some difficulties and failed for
    // others.
    for (std::int32_t d = 1; d <= listCount; ++d)
        if (!listed_[static_cast<std::size_t>(d - 1)]) listCopy(d);
}

// The list must not be negative: only the upper end is checked here.
void Rankings::fillTable(int list, const std::vector<Ranking>& entries, bool offline) {
    if (list < static_cast<int>(emptyNotes.size()) && emptyNotes[list]) {
        // An empty copy is not an empty board: the note says which one the player sees.
        auto& note = *emptyNotes[list];
        const char* key = offline ? texts::emptyOffline : texts::emptyOnline;
        if (auto* text = note.getComponent<localization::LocalizedText>()) text->key = key;
        if (auto* label = platform::firstLabel(note)) label->text = localization::localized(key);
        note.setActive(entries.empty());
    }
    if (list >= static_cast<int>(rows.size()) || !rows[list] || !rowTemplate) return;
    auto& container = *rows[list];
    // Rows are kept and reused: a refresh rewrites their texts instead of rebuilding them.
    while (container.children().size() < entries.size()) {
        auto& row = engine().instantiate(*rowTemplate, container);
        // The size already counts the new row, so the first row of an empty container is "Row1".
        row.setName(platform::format("Row{0}", container.children().size()));
    }
    for (std::size_t i = 0; i < container.children().size(); ++i) {
        auto& row = *container.children()[i];
        // Surplus rows are hidden, not removed: after ten entries, a list of three shows the first
        // three rows and keeps seven for later.
        row.setActive(i < entries.size());
        if (i >= entries.size()) continue;
        const Ranking& entry = entries[i];
        setText(row, "Rank", platform::toText(static_cast<std::int64_t>(i + 1)));
        setText(row, "Name", entry.user);
        setText(row, "Place", entry.country.empty() ? entry.institute : entry.institute + " \u00B7 " + entry.country);
        setText(row, "Score", platform::toText(entry.Score));
        // Whole seconds only: 9050 hundredths become 90 seconds, shown as 1 minute and 30.
        setText(row, "Time", clockText(entry.Time / hundredthsPerSecond));
    }
    // A new list starts at its top, even if the player had scrolled the old one.
    container.scrollOffset = 0.0f;
}

void Rankings::showStatus(const char* key) {
    if (status) status->text = localization::localized(key);
}

std::int32_t Rankings::waitingCount() const {
    try {
        // Failure and a queue not yet opened both count as nothing waiting; a database error is
        // logged and does not stop the screen.
        return ds ? ds->Count() : 0;
    } catch (const core::DatabaseError& error) {
        platform::log::error(platform::format(texts::queueUnreadable, ds->path(), error.what()));
        return 0;
    }
}

void Rankings::showIdleStatus() {
    const std::int32_t waiting = waitingCount();
    const char* key = texts::statusNone;
    // The first match wins: being offline outweighs a result ready to send, and that outweighs
    // results waiting in the queue. One and many have separate texts because the wording differs.
    if (offline_ && waiting > 0) key = waiting == 1 ? texts::statusOfflineWaitingOne : texts::statusOfflineWaitingMany;
    else if (offline_) key = texts::statusOffline;
    else if (resultToSend()) key = texts::statusReady;
    else if (waiting > 0) key = waiting == 1 ? texts::statusWaitingOne : texts::statusWaitingMany;
    if (status) status->text = localization::localizedFormat(key, waiting);
}

bool Rankings::resultToSend() const {
    auto& prefs = engine().preferences();
    // A missing key reads as 0, so a deleted score and a match without points both mean that there
    // is nothing to send.
    return prefs.getInt(gamedata::keys::Score, 0) != 0 && prefs.getInt(gamedata::keys::Time, 0) != 0;
}

void Rankings::showSendable() {
    // Off during a send as well, so this has to be called again whenever posting_ or the stored
    // result changes.
    if (sendButton) sendButton->setInteractable(!posting_ && resultToSend());
}

void Rankings::showGear(bool shown) {
    if (gear) gear->setActive(shown);
}

bool Rankings::onRankingScreen() const { return engine().screens().activeName() == screens::Ranking; }

std::string Rankings::baseAddress() const { return gamedata::rankingServer(engine().preferences()); }

Ranking Rankings::currentResult() const {
    auto& prefs = engine().preferences();
    Ranking result;
    // Sent and stored without the spaces typed around them.
    result.user = inputName ? core::trim(inputName->text) : "";
    result.institute = inputInstitute ? core::trim(inputInstitute->text) : "";
    result.country = inputCountry ? core::trim(inputCountry->text) : "";
    result.Score = prefs.getInt(gamedata::keys::Score, 0);
    result.Time = prefs.getInt(gamedata::keys::Time, 0);
    // Fewer chances mean a higher difficulty: listCount chances give 1 and a single chance gives
    // listCount. One chance more than listCount gives 0, the training value that listCopy leaves
    // out.
    result.Dificulty = listCount + 1 - prefs.getInt(gamedata::keys::Chances, gamedata::chancesEasy);
    result.ratio = prefs.getString(gamedata::keys::Ratio, "");
    return result;
}

}  // namespace rankings
