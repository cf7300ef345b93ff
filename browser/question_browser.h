#pragma once
// The match review ("Galeria"): pages one question at a time through the questions of the
// last match (`Cards::order`), with the right answer in green and a check mark, the
// player's wrong answer in red with a cross, and on request the question's explanation.
// Its component type keeps the name `TestCard`, by which the layouts and the driver know it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/card.h"
#include "gamedata/data_service_card.h"
#include "platform/scene/component.h"
#include "platform/scene/widgets.h"

namespace browser {

enum class Verdict { NotAnswered, Right, Wrong, MissedFirst };

class TestCard : public platform::Component {
public:
    TestCard();
    ~TestCard() override;
    std::string typeName() const override { return "TestCard"; }
    void describe(platform::Fields& f) override;
    void start() override;

    void Next();
    void Previous();
    void exit();
    void CARD();
    // Shows the explanation of the question on screen, or hides it again.
    void Explain();
    static std::string loadAsset(const std::string& s);
    platform::Sprite spriteCreate(const std::string& img);
    static void log(const std::string& text);

    std::int32_t position() const { return nav; }
    bool explained() const { return explained_; }

    // Set in the layout.
    platform::Label* pergunta = nullptr;
    platform::Image* imagem = nullptr;
    platform::Sprite buttonSprite;
    std::vector<platform::Button*> respostas;
    std::unique_ptr<gamedata::DataServiceCard> cards;
    gamedata::Card card;
    platform::Label* navigation = nullptr;
    platform::Button* gallery = nullptr;
    platform::Button* buttonNext = nullptr;
    platform::Button* buttonPrevious = nullptr;
    platform::Color buttonColor;
    platform::Color green;

    // The player's wrong answer: red and a cross, beside the green right answer and its
    // check mark, on the mark child named `markName` of each answer button.
    platform::Color red;
    platform::Sprite checkMark;
    platform::Sprite crossMark;
    std::string markName = "Mark";
    // An answer's picture shows on the child of this name under its button, never tinted.
    std::string pictureName = "Picture";
    // The explanation: a panel with the commentary label and picture, and the button that
    // shows and hides it (its first label says which it will do). The layout leaves the
    // panel shown, so that its own texts start with the screen; the start hides it.
    platform::Button* buttonExplain = nullptr;
    platform::GameObject* commentaryPanel = nullptr;
    platform::Label* commentary = nullptr;
    platform::Image* commentaryPicture = nullptr;
    // What the screen says when there is no match to review.
    platform::GameObject* emptyText = nullptr;
    // The line that says in words what became of the question, in its colour.
    platform::GameObject* verdict = nullptr;
    platform::Color rightColour;
    platform::Color wrongColour;
    platform::Color notAnsweredColour;

    static Verdict verdictFor(const std::string& given, int right);

private:
    bool empty() const;
    void showNavigation();
    void showNothing();
    platform::GameObject* pictureFrame() const;
    void showCommentary();
    void showVerdict(std::optional<Verdict> shown);
    void answerPicture(platform::Button* button, const std::string& name);
    static void enable(platform::Button* button, bool on);

    std::int32_t nav = 1;
    bool explained_ = false;
};

}  // namespace browser
