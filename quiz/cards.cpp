// The start of a match, the difficulty table, drawing and showing a question with its answers
// in shuffled places, and the enlarged picture.
#include "quiz/cards.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <unordered_set>

#include "gamedata/preference_keys.h"
#include "localization/localization_manager.h"
#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "core/text/record_json.h"
#include "quiz/answer_marks.h"
#include "quiz/card_check.h"
#include "quiz/quiz_texts.h"

namespace quiz {

namespace {

// One row of the difficulty table: chances is the key it is found by, and label is a text key that
// goes through localized() before it is shown.
struct Rules {
    std::int32_t chances;
    float timeLeft;
    float penalty;
    std::int32_t questionQuantity;
    const char* label;
};

constexpr std::int32_t rightAnswersToWin = 20;
// Rows are found by their code, so their order does not matter, but a code must appear once
// because the first match wins. For chancesNormal the match gets a clock of 900, a penalty of 240
// and a goal of 20.
constexpr Rules difficultyTable[] = {
    {gamedata::chancesHard, 600.0f, 600.0f, rightAnswersToWin, texts::difficultyAdvanced},
    {gamedata::chancesNormal, 900.0f, 240.0f, rightAnswersToWin, texts::difficultyIntermediary},
    {gamedata::chancesEasy, 900.0f, 120.0f, rightAnswersToWin, texts::difficultyBeginner},
    // Training is a practice match: no countdown, no penalty, as many right answers.
    {gamedata::chancesTraining, 0.0f, 0.0f, rightAnswersToWin, texts::difficultyTraining},
};

constexpr int shuffleMoves = 7;
constexpr std::size_t extensionLength = 4;
constexpr std::size_t zoomPictureImage = 2;  // the third image of the zoom layer

// The objects of a subtree that carry an image, in layout order, the root first.
std::vector<platform::GameObject*> objectsWithImages(platform::GameObject& root) {
    std::vector<platform::GameObject*> out;
    platform::forEachObject(root, [&](platform::GameObject& o) {
        if (o.image) out.push_back(&o);
    });
    return out;
}

}  // namespace

// Static, so the ids outlast any one Cards object and start() has to empty the list for a new
// match. drawQuestion() reads it as the record of questions already shown.
std::vector<std::int32_t> Cards::order;
std::vector<std::string> Cards::answers;

// The switch has no default, so a compiler can warn when a new phase lacks a name; a value without
// a case gives an empty string.
const char* phaseName(Phase phase) {
    switch (phase) {
        case Phase::Answering: return "answering";
        case Phase::Pausing: return "pausing";
        case Phase::Winning: return "winning";
        case Phase::Won: return "won";
        case Phase::Exploded: return "exploded";
    }
    return "";
}

Cards::Cards() = default;
Cards::~Cards() = default;

void Cards::describe(platform::Fields& f) {
    f.field("som", som);
    f.field("failure", failure);
    f.field("success", success);
    f.field("boom", boom);
    f.field("Crack", Crack);
    f.field("pergunta", pergunta, platform::Required);
    f.field("progressao", progressao, platform::Required);
    f.field("tempo", tempo, platform::Required);
    f.field("imagem", imagem, platform::Required);
    f.field("buttonSprite", buttonSprite);
    f.field("zoomLayer", zoomLayer);
    f.field("zoomButton", zoomButton);
    f.field("respostas", respostas, platform::Required);
    f.field("HButton_parar", HButton_parar);
    f.field("intermition", intermition, platform::Required);
    f.field("timer", timer);
    f.readOnly("cards", [this] { return cards ? nlohmann::json(cards->path()) : nlohmann::json(); });
    f.field("order", order);
    f.field("answers", answers);
    f.readOnly("card", [this] { return core::recordToJson(card); });
    f.field("timeLeft", timeLeft);
    f.field("penalty", penalty);
    f.field("questionQuantity", questionQuantity);
    f.field("mainColor", mainColor);
    f.field("buttonColor", buttonColor);
    f.field("bg", bg);
    f.field("red", red);
    f.field("green", green);
    f.field("Resultado", Resultado, platform::Required);
    f.field("Resu1", Resu1, platform::Required);
    f.field("Resu2", Resu2, platform::Required);
    f.field("ResuL", ResuL, platform::Required);
    f.field("ResulImage", ResulImage, platform::Required);
    f.field("successSprite", successSprite);
    f.field("failSprite", failSprite);
    f.field("topics", topics, platform::Required);
    f.field("topicScore", topicScore, platform::Required);
    f.field("gallery", gallery);
    f.field("lostReview", lostReview);
    f.field("topicsTotal", topicsTotal);
    f.field("topicsCorrect", topicsCorrect);
    f.field("checkMark", checkMark);
    f.field("crossMark", crossMark);
    f.field("markName", markName);
    f.field("pictureName", pictureName);
    f.field("leaveDialog", leaveDialog);
    f.field("leaveButton", leaveButton);
    f.field("stayButton", stayButton);
    f.field("caption", caption);
    f.readOnly("phase", [this] { return phaseName(phase_); });
    f.readOnly("training", [this] { return training_; });
    f.readOnly("correctIndex", [this] { return card.correctIndex(); });
    f.readOnly("queriesRun", [this] { return queriesRun_; });
    f.operation("zoom", [this] { zoom(); });
    f.operation("zoomOut", [this] { zoomOut(); });
    f.operation("verify", [this](const nlohmann::json& arg) { verify(platform::argInt(arg)); });
    f.operation("askLeave", [this] { askLeave(); });
    f.operation("stayInMatch", [this] { stayInMatch(); });
}

void Cards::start() {
    if (respostas.size() < gamedata::shownAnswers)
        throw std::runtime_error(platform::format("Cards on {0} needs {1} answer buttons, the layout gives {2}",
                                                  object().path(), gamedata::shownAnswers, respostas.size()));
    differentChances();
    // The screen's own sound player: on this object or the nearest ancestor that has one.
    for (platform::GameObject* o = &object(); o && !som; o = o->parent())
        if (o->soundPlayer) som = o->soundPlayer.get();
    auto& prefs = engine().preferences();
    std::string bank = prefs.getString(gamedata::keys::Database, "");
    try {
        cards = std::make_unique<gamedata::DataServiceCard>(bank);
    } catch (const std::exception& e) {
        unreadableBank(engine().files().dataFolder() + "/" + bank, e.what());
        return;
    }
    if (!cards->readable()) {
        unreadableBank(engine().files().dataFolder() + "/" + bank, texts::bankUnusable);
        return;
    }
    class_ = gamedata::joinedClass(prefs);
    if (class_ && (training_ || prefs.getInt(gamedata::keys::Chances, 0) != class_->settings.chances)) {
        platform::log::info(platform::format(texts::notClassMatch, class_->code));
        class_.reset();
    }
    if (class_) cards->drawFrom(class_->settings);
    order = {};
    answers = {};
    given_ = {};
    topicsTotal = {};
    topicsCorrect = {};
    timer = engine().time().time;
    prefs.setInt(gamedata::keys::Score, 0);
    prefs.setInt(gamedata::keys::Progreso, 0);
    intermition->onClick.add([] {});
    if (Crack) Crack->setActive(false);
    Resultado->setActive(false);
    if (intermition->owner) intermition->owner->setActive(false);
    if (lostReview && lostReview->owner) lostReview->owner->setActive(false);
    if (leaveDialog) leaveDialog->setActive(false);
    places_ = respostas;
    CARD();
}

void Cards::differentChances() {
    // The range check below relies on training having the lowest code and easy the highest.
    std::int32_t chances = engine().preferences().getInt(gamedata::keys::Chances, 0);
    // A code outside the table would leave the match without a goal or a clock: it plays easy.
    if (chances < gamedata::chancesTraining || chances > gamedata::chancesEasy) chances = gamedata::chancesEasy;
    for (const Rules& rules : difficultyTable) {
        if (rules.chances != chances) continue;
        timeLeft = rules.timeLeft;
        penalty = rules.penalty;
        questionQuantity = rules.questionQuantity;
        training_ = chances == gamedata::chancesTraining;
        ResuL->text = localization::localized(rules.label);
        return;
    }
    // Any other code gets nothing from the table: every limit stays as it is.
}

// Each move takes the button at a random place and puts it at the end: from A B C, place 0 gives B
// C A. Only the buttons change places; answer k of the card always goes to respostas[k], so the
// click handlers must be rebuilt after every shuffle.
void Cards::shuffle() {
    auto& random = engine().random();
    for (int move = 0; move < shuffleMoves; ++move) {
        int k = random.range(0, gamedata::shownAnswers);
        platform::Button* taken = respostas[static_cast<std::size_t>(k)];
        respostas.erase(respostas.begin() + k);
        respostas.push_back(taken);
    }
    for (int k = 0; k < gamedata::shownAnswers; ++k) {
        platform::Button* button = respostas[static_cast<std::size_t>(k)];
        auto given = handlers_.find(button);
        if (given != handlers_.end()) {
            // Without the removal a click would call verify() for the button's old place as well
            // as its new one.
            button->onClick.remove(given->second);
            handlers_.erase(given);
        }
    }
    for (int k = 0; k < gamedata::shownAnswers; ++k) {
        platform::Button* button = respostas[static_cast<std::size_t>(k)];
        // k is captured by value, so the handler stays bound to the place the button has now.
        handlers_[button] = button->onClick.add([this, k] { verify(k); });
    }
}

// A bank that is no question bank (not SQLite, no table) ends the match before it starts:
// the file and the reason go to the log, and the game returns to the topic choice.
void Cards::unreadableBank(const std::string& bank, const std::string& reason) {
    platform::log::error("Cannot read the question bank " + bank + ": " + reason);
    phase_ = Phase::Exploded;  // no countdown runs behind it
    timeLeft = 0.0f;
    // Written before the scene change, so the screen that loads next can read why the match ended.
    engine().preferences().setString(gamedata::keys::Notice, texts::bankUnreadableKey);
    engine().screens().loadScene(texts::setupScreen);
}

// A question the bank gets wrong (no right answer among a to d, an answer with neither text
// nor picture) is logged once and left out; a picture the game lacks is logged and the text
// stands alone.
bool Cards::playable(const gamedata::Card& row) {
    if (unplayable_.count(row.id)) return false;
    auto& pictures = engine().pictures();
    const CardProblems problems = checkCard(row, [&](std::string_view name) { return pictures.exists(name); });
    for (const auto& line : problemLines(row, cards->path(), problems)) platform::log::error(line);
    if (problems.unplayable.empty()) return true;
    unplayable_.insert(row.id);
    return false;
}

// No question at all: an empty bank, or a selection whose groups hold none that can be played.
void Cards::noQuestionLeft() {
    platform::log::error(platform::format(texts::noQuestion, cards->path()));
    engine().preferences().setString(gamedata::keys::Notice, texts::bankEmptyKey);
    engine().screens().loadScene(texts::setupScreen);
}

void Cards::putOnScreen(const gamedata::Card& row) {
    card = row;
    topicsTotal.push_back(card.grupo_id);
    given_.push_back({card.id, 0, false});
    shownAny_ = true;
}

bool Cards::drawListed() {
    shuffle();
    const auto& list = class_->settings.questions;
    // Once round the list at most: the questions it names that this bank lacks or cannot
    // play are left out, and after its last question it starts again at its first, so that
    // every question of a class match is one of the list.
    std::optional<gamedata::Card> again;
    for (std::size_t tried = 0; tried < list.size(); ++tried, ++nextListed_) {
        if (nextListed_ == list.size()) platform::log::info(platform::format(texts::listShown, class_->code));
        const std::int32_t id = list[nextListed_ % list.size()];
        if (unplayable_.count(id)) continue;
        auto rows = cards->GetCards(id);
        ++queriesRun_;
        if (rows.empty()) {
            platform::log::error(platform::format(texts::listedMissing, id, class_->code, cards->path()));
            unplayable_.insert(id);
            continue;
        }
        if (!playable(rows.front())) continue;
        // Never the question just shown while another one is left.
        if (shownAny_ && id == card.id) {
            again = rows.front();
            continue;
        }
        ++nextListed_;
        if (std::find(order.begin(), order.end(), id) == order.end()) order.push_back(id);
        putOnScreen(rows.front());
        return true;
    }
    if (again) {
        putOnScreen(*again);
        return true;
    }
    if (!shownAny_) {
        noQuestionLeft();
        return false;
    }
    return true;  // the question on screen stays
}

bool Cards::drawQuestion() {
    if (class_ && !class_->settings.questions.empty()) return drawListed();
    std::unordered_set<std::int32_t> shown(order.begin(), order.end());
    shown.insert(unplayable_.begin(), unplayable_.end());
    for (;;) {
        shuffle();
        // A draw takes the first row. Only when that one was shown already does it read on:
        // to learn whether anything is left to show, and what to show again when nothing is.
        std::optional<gamedata::Card> first, another;
        bool unseenLeft = false;
        try {
            cards->eachCard([&](const gamedata::Card& row) {
                if (!first) {
                    first = row;
                    return shown.count(row.id) != 0;
                }
                if (!shown.count(row.id)) {
                    unseenLeft = true;
                    return false;
                }
                if (!another && row.id != card.id && !unplayable_.count(row.id)) another = row;
                return true;
            });
        } catch (const std::exception& e) {
            unreadableBank(cards->path(), e.what());
            return false;
        }
        ++queriesRun_;
        if (!first) {
            if (!shownAny_) {
                noQuestionLeft();
                return false;
            }
            return true;  // the question on screen stays
        }
        if (!shown.count(first->id)) {
            if (!playable(*first)) {
                shown.insert(first->id);
                continue;
            }
            order.push_back(first->id);
            putOnScreen(*first);
            return true;
        }
        if (!unseenLeft) {
            // Every question of the selection has been shown: show one again, never the one
            // just shown while there is another. `order` keeps each id once.
            std::optional<gamedata::Card> again;
            if (!unplayable_.count(first->id) && (first->id != card.id || !another)) again = first;
            else if (another) again = another;
            else if (shownAny_) again = card;  // the one on screen is the only one that can be played
            if (!again) {
                noQuestionLeft();
                return false;
            }
            putOnScreen(*again);
            platform::log::info(texts::selectionShown);
            return true;
        }
    }
}

// draws_ goes up even when the draw fails; showQuestion() is skipped then because a scene change
// is under way.
void Cards::CARD() {
    ++draws_;
    if (!drawQuestion()) return;
    showQuestion();
}

void Cards::showQuestion() {
    auto& pictures = engine().pictures();
    clearMarks();
    for (platform::Button* button : respostas) {
        if (button->owner && button->owner->parent()) button->owner->parent()->setActive(true);
        colourAnswer(button, buttonColor);
    }
    pergunta->text = card.enunciado;
    std::int32_t progress = engine().preferences().getInt(gamedata::keys::Progreso, 0);
    progressao->text = platform::format(texts::progressFormat, progress + 1, questionQuantity);

    if (platform::Sprite picture = pictures.get(loadAsset(card.img_url))) {
        if (platform::GameObject* frame = pictureFrame()) frame->setActive(true);
        imagem->sprite = picture;
        imagem->spriteName = picture->name;
        imagem->keepAspect = true;
    } else if (platform::GameObject* frame = pictureFrame()) {
        frame->setActive(false);
    }

    for (int k = 0; k < gamedata::shownAnswers; ++k) {
        platform::Button* button = respostas[static_cast<std::size_t>(k)];
        platform::GameObject* owner = button->owner;
        if (!owner) continue;
        if (platform::Label* label = platform::firstLabel(*owner)) label->text = card.getEnunciado(k);
        platform::Sprite picture = pictures.get(loadAsset(card.getImagem(k)));
        if (!picture) owner->scaleX = owner->scaleY = 1.0f;
        showAnswerPicture(button, pictureName, picture, buttonSprite);
    }
}

// Cuts the last four characters without looking at them, so "cat.png" gives "cat"; names need a
// dot and a three-letter extension. Shorter names, and those of exactly four characters, give an
// empty string.
std::string Cards::loadAsset(const std::string& s) {
    if (s.size() < extensionLength) return {};
    return s.substr(0, s.size() - extensionLength);
}

void Cards::zoom() {
    if (!zoomLayer) return;
    const auto& input = engine().input();
    // True only when Enter or Space is down while the zoom button has the keyboard focus; a mouse
    // click with neither key down leaves it false.
    zoomedByKey_ = (input.keyDown(platform::Key::Enter) || input.keyDown(platform::Key::Space)) && zoomButton &&
                   zoomButton->owner && engine().keyboardFocus() == zoomButton->owner;
    auto withImages = objectsWithImages(*zoomLayer);
    platform::Sprite picture = engine().pictures().get(loadAsset(card.img_url));
    // The picture's place is found by counting, so an image object added earlier in the zoom layer
    // would shift it. At least three are needed for index 2 to exist.
    if (picture && withImages.size() > zoomPictureImage) {
        platform::GameObject* shown = withImages[zoomPictureImage];
        shown->setActive(true);
        shown->image->sprite = picture;
        shown->image->spriteName = picture->name;
        shown->image->keepAspect = true;
    }
    zoomLayer->setActive(true);
}

void Cards::zoomOut() {
    if (zoomLayer) zoomLayer->setActive(false);
}

// imagem is only the image, and hiding it takes the object that carries it, which is looked up on
// this screen. Callers test the result for null.
platform::GameObject* Cards::pictureFrame() const {
    return platform::imageObject(object().screen(), imagem);
}

}  // namespace quiz
