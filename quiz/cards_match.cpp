// Judging an answer, the bomb's countdown and its explosion, the pause between questions and
// the end of a won match.
#include <algorithm>

#include "core/uuid.h"
#include "gamedata/preference_keys.h"
#include "localization/localization_manager.h"
#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "platform/services/settings.h"
#include "quiz/answer_marks.h"
#include "quiz/cards.h"
#include "quiz/match_math.h"
#include "quiz/quiz_texts.h"

namespace quiz {

namespace {
constexpr float pauseSeconds = 1.0f;
constexpr float resultDelaySeconds = 1.0f;

void show(platform::GameObject* o, bool shown) {
    if (o) o->setActive(shown);
}

void show(platform::Button* b, bool shown) {
    if (b && b->owner) b->owner->setActive(shown);
}
}  // namespace

bool Cards::soundOn() const {
    return engine().preferences().getInt(gamedata::keys::Som, gamedata::defaultSom) == gamedata::soundOn;
}

void Cards::playOnce(const platform::SoundClip& clip) {
    if (soundOn()) engine().sound().play(clip, som ? som->volume : 1.0f);
}

void Cards::colourAnswer(platform::Button* button, const platform::Color& colour) { quiz::colourAnswer(button, colour); }

void Cards::colourAnswer(int position, const platform::Color& colour) {
    if (position < 0 || position >= static_cast<int>(respostas.size())) return;
    colourAnswer(respostas[static_cast<std::size_t>(position)], colour);
}

void Cards::markAnswer(int position, const platform::Sprite& mark) {
    if (position < 0 || position >= static_cast<int>(respostas.size())) return;
    quiz::markAnswer(respostas[static_cast<std::size_t>(position)], markName, mark);
}

void Cards::clearMarks() {
    for (platform::Button* button : respostas) clearMark(button, markName);
}

void Cards::recordAnswer(int i) {
    auto at = std::find(order.begin(), order.end(), card.id);
    if (at == order.end()) return;
    auto index = static_cast<std::size_t>(at - order.begin());
    if (answers.size() <= index) answers.resize(index + 1);
    // A question asked again keeps the answers of every time it was asked.
    answers[index] += static_cast<char>('a' + i);
    // The first answer to the question on screen is the one it was given.
    if (!given_.empty() && given_.back().questionId == card.id && given_.back().choice == 0) {
        given_.back().choice = static_cast<char>('a' + i);
        given_.back().right = card.correta == std::string(1, given_.back().choice);
    }
}

void Cards::verify(int i) {
    // A match ends once: after the winning answer or the explosion, answers count no more.
    if (matchOver() || i < 0 || i >= gamedata::shownAnswers) return;
    auto& prefs = engine().preferences();
    recordAnswer(i);
    for (platform::Button* button : respostas)
        if (button->owner && button->owner->parent() && button->owner->parent()->activeSelf())
            colourAnswer(button, bg);

    std::string letter(1, static_cast<char>('a' + i));
    if (card.correta == letter) {
        topicsCorrect.push_back(card.grupo_id);
        std::int32_t progress = prefs.getInt(gamedata::keys::Progreso, 0);
        if (progress >= questionQuantity - 1) {
            colourAnswer(i, green);
            markAnswer(i, checkMark);
            playOnce(success);
            // The countdown stops here, so the bomb cannot explode behind a won match.
            phase_ = Phase::Winning;
            showRightAnswers(progress + 1);
            Win();
            return;
        }
        prefs.setInt(gamedata::keys::Progreso, progress + 1);
        colourAnswer(i, green);
        markAnswer(i, checkMark);
        playOnce(success);
    } else {
        int right = card.correctIndex();
        colourAnswer(right, green);
        markAnswer(right, checkMark);
        colourAnswer(i, red);
        markAnswer(i, crossMark);
        playOnce(failure);
        engine().device().vibrate();
        timeLeft = timeLeft - penalty;
    }
    wait();
}

void Cards::askLeave() {
    if (!leaveDialog || matchOver()) {
        if (leaveButton) leaveButton->click();
        return;
    }
    leaveDialog->setActive(true);
}

void Cards::stayInMatch() {
    if (leaveDialog) leaveDialog->setActive(false);
}

// Escape does what the stop button does, and answers "stay" to its question; 1–4 and A–D
// answer the answer in that place. The enlarged picture closes on any key first, as on a
// press anywhere.
void Cards::keys() {
    const auto& input = engine().input();
    if (leaveDialog && leaveDialog->activeSelf()) {
        if (input.keyDown(platform::Key::Escape)) stayInMatch();
        return;
    }
    // With the snapshot key on, Space takes a picture of the enlarged picture and keeps it open.
    const bool snapshotOnly = platform::settings().snapshotKey && input.keyDown(platform::Key::Space);
    if (zoomLayer && zoomLayer->activeInHierarchy() && input.anyKeyDown() && !snapshotOnly) {
        // The key that opened the picture from the focus ring does not close it again.
        if (!zoomedByKey_) zoomOut();
        zoomedByKey_ = false;
        return;
    }
    int answer = -1;
    for (int i = 0; i < gamedata::shownAnswers; ++i)
        if (input.keyDown(platform::digitKey(i + 1)) || input.keyDown(platform::letterKey(static_cast<char>('a' + i))))
            answer = i;
    bool escape = input.keyDown(platform::Key::Escape);
    if (!escape && answer < 0) return;
    if (escape) {
        if (HButton_parar && HButton_parar->owner && HButton_parar->owner->activeInHierarchy()) HButton_parar->click();
        return;
    }
    bool resultShown = Resultado && Resultado->activeSelf();
    if (phase_ != Phase::Answering || resultShown || answer >= static_cast<int>(places_.size())) return;
    platform::Button* button = places_[static_cast<std::size_t>(answer)];
    if (button && button->interactable && button->owner && button->owner->activeInHierarchy()) button->click();
}

void Cards::update(float dt) {
    keys();
    if (timeLeft < 0.0f) {
        explode();
        return;
    }
    bool resultShown = Resultado && Resultado->activeSelf();
    if (phase_ == Phase::Won) sentNotice();
    if (phase_ == Phase::Winning || phase_ == Phase::Won || resultShown) return;
    if (timeLeft > 0.0f) {
        timeLeft = timeLeft - dt;
        // Below zero the bomb explodes at the next frame; the display stops at 00:00.
        tempo->text = clockText(std::max(timeLeft, 0.0f));
    } else if (training_ && phase_ != Phase::Exploded) {
        tempo->text = clockText(engine().time().time - timer);
    }
}

// Sending the result from the panel takes its score out of the store (sent, or kept for
// the next refresh): the panel then says so instead of asking for it to be sent.
void Cards::sentNotice() {
    if (resultHandedOver_ || engine().preferences().hasKey(gamedata::keys::Score)) return;
    resultHandedOver_ = true;
    Resu2->text = localization::localized(texts::resultSentKey);
}

void Cards::explode() {
    auto& prefs = engine().preferences();
    phase_ = Phase::Exploded;
    timeLeft = 0.0f;
    tempo->text = texts::boom;
    showRightAnswers(prefs.getInt(gamedata::keys::Progreso, 0));
    prefs.setInt(gamedata::keys::Progreso, 0);
    prefs.setInt(gamedata::keys::Score, 0);
    clearMarks();
    for (platform::Button* button : respostas) colourAnswer(button, bg);
    show(Crack, true);
    playOnce(boom);
    prefs.setInt(gamedata::keys::Win, 0);
    Resu1->text = localization::localized(texts::pity);
    Resu2->text = localization::localized(texts::pity2);
    ResulImage->sprite = failSprite;
    ResulImage->spriteName = failSprite ? failSprite->name : "";
    writeScore();
    show(Resultado, true);
    show(gallery, false);
    show(lostReview, true);
    show(leaveDialog, false);  // the match is over: nothing is left to ask
}

// Behind the result panel the header still shows: "next right answer" would name an answer
// that will never come.
void Cards::showRightAnswers(std::int32_t right) {
    if (caption) caption->text = localization::localized(texts::rightAnswersKey);
    progressao->text = platform::format(texts::progressFormat, right, questionQuantity);
}

platform::Task Cards::wait() {
    if (phase_ == Phase::Answering) phase_ = Phase::Pausing;
    show(intermition, true);
    co_await platform::seconds(pauseSeconds);
    show(intermition, false);
    // A pause cut short by the explosion draws nothing behind the result panel.
    if (matchOver()) co_return;
    phase_ = Phase::Answering;
    CARD();
}

void Cards::pararTempo() {
    engine().preferences().setInt(gamedata::keys::Time, elapsedHundredths(engine().time().time, timer));
}

platform::Task Cards::Win() {
    auto& prefs = engine().preferences();
    phase_ = Phase::Winning;
    prefs.setString(gamedata::keys::ScoreKey, core::newUuid());
    // Before "Score": a result offered for sending always knows whether it is a class's.
    if (class_) {
        prefs.setString(gamedata::keys::ResultClass, class_->code);
        prefs.setString(gamedata::keys::ResultRevision, platform::toText(class_->settings.revision));
        prefs.setString(gamedata::keys::Answers, core::formatAnswers(given_));
    } else {
        for (const char* key : {gamedata::keys::ResultClass, gamedata::keys::ResultRevision, gamedata::keys::Answers})
            prefs.deleteKey(key);
    }
    pararTempo();
    finalScore();
    prefs.setInt(gamedata::keys::Win, 1);
    Resu1->text = localization::localized(texts::congratulations);
    Resu2->text = localization::localized(texts::congratulations2);
    ResulImage->sprite = successSprite;
    ResulImage->spriteName = successSprite ? successSprite->name : "";
    writeScore();
    // Under the table, the score in points and the match time in words.
    std::int32_t score = prefs.getInt(gamedata::keys::Score, 0), seconds = prefs.getInt(gamedata::keys::Time, 0) / 100;
    topics->text += "\n\n" + localization::localizedFormat(texts::scoreLineKey, score) + "\n" +
                    localization::localizedFormat(texts::timeLineKey, seconds / 60, seconds % 60);
    tempo->text = scoreClockText(score);
    co_await platform::seconds(resultDelaySeconds);
    show(Resultado, true);
    phase_ = Phase::Won;
}

}  // namespace quiz
