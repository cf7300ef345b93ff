#pragma once
// The quiz screen's controller: one match from the first question to the result panel.
// cards.cpp draws and shows the questions, cards_match.cpp judges the answers and runs the
// bomb's countdown, cards_results.cpp writes the score and the topic statistics.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/class_answers.h"
#include "gamedata/card.h"
#include "gamedata/class_membership.h"
#include "gamedata/data_service_card.h"
#include "platform/runtime/task.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/widgets.h"
#include "platform/services/log.h"
#include "platform/text/format.h"

namespace quiz {

// Where a match stands: answering, in the pause after an answer, won or lost.
enum class Phase { Answering, Pausing, Winning, Won, Exploded };
const char* phaseName(Phase phase);

class Cards : public platform::Component {
public:
    Cards();
    ~Cards() override;
    std::string typeName() const override { return "Cards"; }
    void describe(platform::Fields& f) override;
    void start() override;
    // The bomb's countdown, every frame.
    void update(float dt) override;

    void differentChances();
    void CARD();
    void shuffle();
    // The picture resource name of a picture file name: the name without its last four
    // characters; nothing for a name too short to have them.
    static std::string loadAsset(const std::string& s);
    void zoom();
    void zoomOut();
    template <class T>
    static void log(const T& value);

    void verify(int i);
    void pararTempo();
    void writeScore();
    // The stop button and Escape: during a match they ask first whether to leave it; once
    // the match is over they leave at once.
    void askLeave();
    void stayInMatch();

    Phase phase() const { return phase_; }
    // Whether the match has ended, by a win or by the explosion.
    bool matchOver() const { return phase_ == Phase::Winning || phase_ == Phase::Won || phase_ == Phase::Exploded; }
    // Question queries run by the draws of this match.
    std::int64_t queriesRun() const { return queriesRun_; }
    std::int64_t draws() const { return draws_; }
    // Training: no countdown, no penalty, the clock counts the match time up.
    bool training() const { return training_; }
    // Whether the match is played in the player's class, under its settings.
    bool classMatch() const { return class_.has_value(); }

    // Fields, in the order the game's documents list them; set in the layout except `som`.
    platform::SoundPlayer* som = nullptr;
    platform::SoundClip failure;
    platform::SoundClip success;
    platform::SoundClip boom;
    platform::GameObject* Crack = nullptr;
    platform::Label* pergunta = nullptr;
    platform::Label* progressao = nullptr;
    platform::Label* tempo = nullptr;
    platform::Image* imagem = nullptr;
    platform::Sprite buttonSprite;
    platform::GameObject* zoomLayer = nullptr;
    platform::Button* zoomButton = nullptr;
    std::vector<platform::Button*> respostas;
    platform::Button* HButton_parar = nullptr;
    platform::Button* intermition = nullptr;
    float timer = 0.0f;
    std::unique_ptr<gamedata::DataServiceCard> cards;
    // The ids of the questions of the current (or last) match, shared by the whole run: the
    // question browser pages through them after the quiz screen has closed.
    static std::vector<std::int32_t> order;
    // Beside `order`, kept and replaced like it: the letters of the answers the player gave to
    // the question at the same position, one for each time it was asked, in order ("a", or
    // "ca" for a question missed with "c" and answered "a" when asked again); empty or missing
    // when none was given.
    static std::vector<std::string> answers;
    gamedata::Card card;
    float timeLeft = 0.0f;
    float penalty = 0.0f;
    std::int32_t questionQuantity = 0;
    platform::Color mainColor;
    platform::Color buttonColor;
    platform::Color bg;
    platform::Color red;
    platform::Color green;
    platform::GameObject* Resultado = nullptr;
    platform::Label* Resu1 = nullptr;
    platform::Label* Resu2 = nullptr;
    platform::Label* ResuL = nullptr;
    platform::Image* ResulImage = nullptr;
    platform::Sprite successSprite;
    platform::Sprite failSprite;
    platform::Label* topics = nullptr;
    platform::Label* topicScore = nullptr;
    platform::Button* gallery = nullptr;
    // The lost result panel's own way to the review, shown after an explosion only.
    platform::Button* lostReview = nullptr;
    std::vector<std::int32_t> topicsTotal;
    std::vector<std::int32_t> topicsCorrect;

    // Beside the colours, for players who do not tell them apart: the right answer gets a
    // check mark and a wrong choice a cross, shown on the object named `markName` under
    // each answer button.
    platform::Sprite checkMark;
    platform::Sprite crossMark;
    std::string markName = "Mark";
    // An answer's picture shows on the child of this name under its button, never tinted.
    std::string pictureName = "Picture";
    // The dialog that asks before a running match is left, and its two buttons: the one that
    // leaves (a navigation button of the layout) and the one that goes back to the match. The
    // layout leaves the dialog shown, so that its own components start with the screen; the
    // start hides it.
    platform::GameObject* leaveDialog = nullptr;
    platform::Button* leaveButton = nullptr;
    platform::Button* stayButton = nullptr;
    // The line above the count: during the match it names the next right answer; once the
    // match is over it says the count is of the right answers.
    platform::Label* caption = nullptr;

private:
    void keys();
    void unreadableBank(const std::string& bank, const std::string& reason);
    platform::Task wait();
    platform::Task Win();
    void finalScore();
    void explode();
    void showRightAnswers(std::int32_t right);
    void sentNotice();
    bool drawQuestion();
    // The next question of the class's own list, in its order.
    bool drawListed();
    // A question comes on screen: one more entry in the statistics and the answers.
    void putOnScreen(const gamedata::Card& row);
    bool playable(const gamedata::Card& row);
    void noQuestionLeft();
    void showQuestion();
    void colourAnswer(platform::Button* button, const platform::Color& colour);
    void colourAnswer(int position, const platform::Color& colour);
    void markAnswer(int position, const platform::Sprite& mark);
    void clearMarks();
    void recordAnswer(int i);
    void playOnce(const platform::SoundClip& clip);
    bool soundOn() const;
    platform::GameObject* pictureFrame() const;

    Phase phase_ = Phase::Answering;
    bool training_ = false;
    bool shownAny_ = false;
    std::int64_t queriesRun_ = 0;
    std::int64_t draws_ = 0;
    std::set<std::int32_t> unplayable_;  // questions of the bank this match leaves out
    std::map<platform::Button*, platform::HandlerId> handlers_;
    std::vector<platform::Button*> places_;  // the answer buttons in their places on screen, A to D
    bool resultHandedOver_ = false;  // the won result has gone to the rankings
    bool zoomedByKey_ = false;  // Enter or Space on the picture opened it in this frame
    // The class the match is played in: the player's class when the match has its settings.
    std::optional<gamedata::ClassMembership> class_;
    std::size_t nextListed_ = 0;  // the place in the class's question list of the next draw
    std::vector<core::QuestionAnswer> given_;  // one per question shown, in order
};

template <class T>
void Cards::log(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        platform::log::info(std::string_view(value));
    } else if constexpr (requires { value.toString(); }) {
        platform::log::info(value.toString());
    } else {
        platform::log::info(platform::format("{0}", value));
    }
}

}  // namespace quiz
