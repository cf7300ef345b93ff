/*
 * Draws one question of the last match at a time and marks how it was answered. The match arrives
 * in two static lists, Cards::order with the question ids and Cards::answers with the letters
 * given, both read at index nav - 1. start() checks the layout and opens the bank before its call
 * to CARD(), which redraws the whole screen; Next() and Previous() move nav and call it again.
 * Explain() only toggles the commentary of the card already loaded. With an empty order no bank is
 * opened, and paging and explaining return at once.
 */
#include "browser/question_browser.h"

#include <algorithm>
#include <stdexcept>

#include "browser/browser_texts.h"
#include "gamedata/preference_keys.h"
#include "localization/localization_manager.h"
#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "platform/services/log.h"
#include "platform/text/format.h"
#include "core/text/record_json.h"
#include "quiz/answer_marks.h"
#include "quiz/cards.h"

namespace browser {

namespace {
using quiz::Cards;

void showObject(platform::Button* button, bool shown) {
    if (button && button->owner) button->owner->setActive(shown);
}
}  // namespace

TestCard::TestCard() { respostas.reserve(gamedata::shownAnswers); }
TestCard::~TestCard() = default;

void TestCard::describe(platform::Fields& f) {
    f.field("pergunta", pergunta);
    f.field("imagem", imagem);
    f.field("buttonSprite", buttonSprite);
    f.field("respostas", respostas);
    f.readOnly("cards", [this] { return cards ? nlohmann::json(cards->path()) : nlohmann::json(); });
    f.readOnly("card", [this] { return core::recordToJson(card); });
    f.readOnly("nav", [this] { return nav; });
    f.field("navigation", navigation);
    f.field("gallery", gallery);
    f.field("buttonNext", buttonNext);
    f.field("buttonPrevious", buttonPrevious);
    f.field("buttonColor", buttonColor);
    f.field("green", green);
    f.field("red", red);
    f.field("checkMark", checkMark);
    f.field("crossMark", crossMark);
    f.field("markName", markName);
    f.field("pictureName", pictureName);
    f.field("buttonExplain", buttonExplain);
    f.field("commentaryPanel", commentaryPanel);
    f.field("commentary", commentary);
    f.field("commentaryPicture", commentaryPicture);
    f.field("emptyText", emptyText);
    f.field("verdict", verdict);
    f.field("rightColour", rightColour);
    f.field("wrongColour", wrongColour);
    f.field("notAnsweredColour", notAnsweredColour);
    f.readOnly("explained", [this] { return explained_; });
    f.operation("Next", [this] { Next(); });
    f.operation("Previous", [this] { Previous(); });
    f.operation("exit", [this] { exit(); });
    f.operation("Explain", [this] { Explain(); });
}

void TestCard::start() {
    // CARD() indexes respostas from 0 to shownAnswers - 1 without checking the size, so a layout
    // with too few buttons must stop here, before the first draw.
    if (respostas.size() < gamedata::shownAnswers)
        throw std::runtime_error(platform::format("TestCard on {0} needs {1} answer buttons, the layout gives {2}",
                                                  object().path(), gamedata::shownAnswers, respostas.size()));
    auto& prefs = engine().preferences();
    // With no match to review there is no bank to open either (none may be chosen yet).
    if (!empty()) cards = std::make_unique<gamedata::DataServiceCard>(prefs.getString(gamedata::keys::Database, ""));
    CARD();
    // A missing result reads as 0 and hides the button like a lost match. Nothing here shows it
    // again, so after a win it stays as the layout left it.
    if (prefs.getInt(gamedata::keys::Win, 0) != 1) showObject(gallery, false);
    showNavigation();
}

bool TestCard::empty() const { return Cards::order.empty(); }

void TestCard::Next() {
    if (empty()) return;
    auto count = static_cast<std::int32_t>(Cards::order.size());
    // nav counts from 1 and stops at count: with three questions, Next() at 3 leaves it at 3 and
    // draws the same question again.
    if (nav < count) ++nav;
    showNavigation();
    CARD();
}

void TestCard::Previous() {
    if (empty()) return;
    if (nav > 1) --nav;
    showNavigation();
    CARD();
}

// The label shows the position from the first question on, and each button can be pressed
// exactly while there is a question its way.
void TestCard::showNavigation() {
    auto count = static_cast<std::int32_t>(Cards::order.size());
    // nav stays 1 without a match, so the empty case is needed to read 0/0 and not 1/0.
    if (navigation) navigation->text = platform::format(texts::navigationFormat, empty() ? 0 : nav, count);
    enable(buttonPrevious, !empty() && nav > 1);
    enable(buttonNext, !empty() && nav < count);
    enable(buttonExplain, !empty());
}

void TestCard::enable(platform::Button* button, bool on) {
    if (button) button->setInteractable(on);
}

void TestCard::exit() { engine().screens().loadScene(texts::startScreen); }

void TestCard::CARD() {
    // The flag must be cleared before showCommentary() reads it, so that paging closes an
    // explanation left open on the question before.
    explained_ = false;
    showCommentary();
    if (emptyText) emptyText->setActive(empty());
    if (empty()) {
        showNothing();
        return;
    }
    // nav counts from 1 and the list from 0: position 2 reads order[1]. Paging keeps nav between 1
    // and the size of the list, which keeps the index in range.
    std::int32_t id = Cards::order[static_cast<std::size_t>(nav - 1)];
    std::vector<gamedata::Card> found = cards ? cards->GetCards(id) : std::vector<gamedata::Card>{};
    // Only the first card found for the id is used. With none found, card keeps its old value, so
    // the rest of the method draws the earlier question although nav has moved on.
    if (!found.empty()) card = found.front();
    else log(platform::format(texts::questionMissing, id));

    // Takes off the colours and marks of the question before, so this must come before the marking
    // below. The parent is switched on again because showNothing() switches it off.
    for (platform::Button* button : respostas) {
        if (button->owner && button->owner->parent()) button->owner->parent()->setActive(true);
        quiz::colourAnswer(button, buttonColor);
        quiz::clearMark(button, markName);
    }
    if (pergunta) pergunta->text = card.enunciado;

    platform::GameObject* frame = pictureFrame();
    if (platform::Sprite picture = spriteCreate(card.img_url)) {
        if (frame) frame->setActive(true);
        imagem->sprite = picture;
        imagem->spriteName = picture->name;
        imagem->keepAspect = true;
    } else if (frame) {
        frame->setActive(false);
    }

    for (int k = 0; k < gamedata::shownAnswers; ++k) {
        platform::Button* button = respostas[static_cast<std::size_t>(k)];
        if (!button->owner) continue;
        if (platform::Label* label = platform::firstLabel(*button->owner)) label->text = card.getEnunciado(k);
        answerPicture(button, card.getImagem(k));
    }

    // A letter beyond the four buttons marks nothing.
    int right = card.correctIndex();
    if (right >= 0 && right < static_cast<int>(respostas.size())) {
        platform::Button* button = respostas[static_cast<std::size_t>(right)];
        quiz::colourAnswer(button, green);
        quiz::markAnswer(button, markName, checkMark);
    }
    // Every wrong answer the player gave to this question, each time it was asked.
    auto index = static_cast<std::size_t>(nav - 1);
    // answers can be shorter than order. With order {1, 2, 3} and answers {"b", "a"}, position 3
    // has index 2, which is not below the size 2, so given is empty and no cross is drawn.
    const std::string given = index < Cards::answers.size() ? Cards::answers[index] : std::string();
    for (char letter : given) {
        int wrong = letter - 'a';
        // 'a' gives 0 and 'c' gives 2. The right letter is skipped because it can be among the
        // answers too, as in "ca" with right answer "a", and red would then replace its green.
        // Letters without a button are skipped before they serve as an index.
        if (wrong < 0 || wrong == right || wrong >= static_cast<int>(respostas.size())) continue;
        platform::Button* button = respostas[static_cast<std::size_t>(wrong)];
        quiz::colourAnswer(button, red);
        quiz::markAnswer(button, markName, crossMark);
    }
    showVerdict(verdictFor(given, right));
}

// What became of the question: not answered (the match ended on it), answered right or
// wrong, or missed at first and answered right when it was asked again.
Verdict TestCard::verdictFor(const std::string& given, int right) {
    if (given.empty()) return Verdict::NotAnswered;
    auto isRight = [right](char letter) { return letter - 'a' == right; };
    // The last letter decides whether the answer counts as wrong, the earlier ones only choose
    // between Right and MissedFirst. With right at 0, "ca" ends right but holds a miss, so it is
    // MissedFirst; "cd" ends wrong, so it is Wrong; "aa" is Right.
    if (!isRight(given.back())) return Verdict::Wrong;
    return std::all_of(given.begin(), given.end(), isRight) ? Verdict::Right : Verdict::MissedFirst;
}

void TestCard::showVerdict(std::optional<Verdict> shown) {
    if (!verdict) return;
    platform::GameObject* holder = platform::firstLabelObject(*verdict);
    verdict->setActive(shown.has_value());
    if (!shown || !holder) return;
    struct Look {
        Verdict verdict;
        const char* key;
        const platform::Color* colour;
    };
    // A question missed at first shares the colour of one not answered. A new verdict needs a row
    // here, or the line keeps its old text and colour.
    const Look looks[] = {
        {Verdict::NotAnswered, texts::notAnswered, &notAnsweredColour},
        {Verdict::Right, texts::answeredRight, &rightColour},
        {Verdict::Wrong, texts::answeredWrong, &wrongColour},
        {Verdict::MissedFirst, texts::missedFirst, &notAnsweredColour},
    };
    for (const Look& look : looks)
        if (look.verdict == *shown) {
            holder->label->text = localization::localized(look.key);
            holder->label->color = *look.colour;
        }
}

void TestCard::answerPicture(platform::Button* button, const std::string& name) {
    quiz::showAnswerPicture(button, pictureName, spriteCreate(name), buttonSprite);
}

// No match this run (or an empty one): the statement says so and no answer is shown.
void TestCard::showNothing() {
    log(texts::nothingToReview);
    showVerdict(std::nullopt);
    card = {};
    if (pergunta) pergunta->text = "";
    if (platform::GameObject* frame = pictureFrame()) frame->setActive(false);
    for (platform::Button* button : respostas)
        if (button->owner && button->owner->parent()) button->owner->parent()->setActive(false);
    if (emptyText && emptyText->label) emptyText->label->text = localization::localized(texts::empty);
}

void TestCard::Explain() {
    if (empty()) return;
    explained_ = !explained_;
    showCommentary();
}

void TestCard::showCommentary() {
    if (commentaryPanel) commentaryPanel->setActive(explained_);
    if (buttonExplain && buttonExplain->owner)
        if (platform::Label* label = platform::firstLabel(*buttonExplain->owner))
            label->text = localization::localized(explained_ ? texts::hideExplanation : texts::explain);
    // The text and picture are filled in only when the panel opens. CARD() calls this before it
    // loads the new card, so filling them in on that call would write those of the question
    // before.
    if (!explained_) return;
    if (commentary)
        commentary->text = card.comentario.empty() ? localization::localized(texts::noExplanation) : card.comentario;
    platform::GameObject* pictureObject = platform::imageObject(object().screen(), commentaryPicture);
    if (!pictureObject) return;
    platform::Sprite picture = spriteCreate(card.imagem_comentario);
    pictureObject->setActive(picture != nullptr);
    if (!picture) return;
    commentaryPicture->sprite = picture;
    commentaryPicture->spriteName = picture->name;
    commentaryPicture->keepAspect = true;
}

// The object that holds `imagem`'s picture sits in the picture frame, shown with the picture.
platform::GameObject* TestCard::pictureFrame() const {
    platform::GameObject* holder = platform::imageObject(object().screen(), imagem);
    return holder ? holder->parent() : nullptr;
}

std::string TestCard::loadAsset(const std::string& s) { return Cards::loadAsset(s); }

// Cuts the file name down to the picture's name first: "moon_phases.png" becomes "moon_phases",
// while ".png" becomes empty and gives null without asking for a picture.
platform::Sprite TestCard::spriteCreate(const std::string& img) {
    std::string name = loadAsset(img);
    return name.empty() ? nullptr : engine().pictures().get(name);
}

void TestCard::log(const std::string& text) { platform::log::info(text); }

}  // namespace browser
