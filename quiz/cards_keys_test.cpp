// The match by keyboard: 1–4 and A–D answer the answer in that place, Escape asks before
// leaving as the stop button does, and on the enlarged picture any key closes the picture first.
#include "quiz/quiz_fixture.h"

namespace quiz {
namespace {

using testing::QuizScreen;

void press(QuizScreen& quiz, const std::string& key) {
    quiz.engine().postInput(platform::keyEventFromName(key));
    quiz.t().frames(1);
}

TEST(QuizKeys, DigitsAndLettersAnswerTheAnswerInThatPlace) {
    struct Case {
        const char* key;
        const char* place;
    };
    const Case cases[] = {{"1", "A"}, {"2", "B"}, {"3", "C"}, {"4", "D"},
                          {"a", "A"}, {"b", "B"}, {"c", "C"}, {"d", "D"}};
    for (const auto& c : cases) {
        QuizScreen quiz;
        quiz.open();
        Cards& cards = quiz.cards();
        std::string place = c.place;
        platform::GameObject& button = quiz.object("Answers/" + place + "/Button");
        EXPECT_EQ(quiz.label("Answers/" + place + "/Button/Letter"), place);  // the letter a class calls out
        int k = 0;
        while (&quiz.button(k) != &button) ++k;
        bool right = k == quiz.rightIndex();
        press(quiz, c.key);
        EXPECT_EQ(quiz.buttonColour(k), right ? cards.green : cards.red) << c.key;
        EXPECT_TRUE(quiz.shown("Answers/Intermission")) << c.key;
        // During the pause a key answers nothing more.
        press(quiz, right ? "1" : c.key);
        EXPECT_EQ(quiz.pref(gamedata::keys::Progreso), right ? 1 : 0) << c.key;
    }
}

TEST(QuizKeys, AnyKeyClosesThePictureFirstThenEscapeAsksToLeave) {
    QuizScreen quiz;
    quiz.open();
    Cards& cards = quiz.cards();
    for (const char* key : {"escape", "3", "d", "space", "enter", "x", "7", "f2"}) {
        cards.zoom();
        ASSERT_TRUE(quiz.shown("ZoomLayer"));
        press(quiz, key);
        EXPECT_FALSE(quiz.shown("ZoomLayer")) << key;
        EXPECT_FALSE(quiz.shown("Answers/Intermission")) << key;  // nothing was answered
        EXPECT_EQ(quiz.engine().screens().activeName(), "Quiz") << key;
    }
    press(quiz, "escape");
    quiz.t().frames(1);
    EXPECT_TRUE(quiz.shown("LeaveDialog"));
    EXPECT_EQ(quiz.engine().screens().activeName(), "Quiz");
}

// During a match, Escape and the stop button ask first: the dialog takes the keyboard (its
// focus on staying), Escape or "stay" goes back to the match, and only "leave" leaves.
TEST(QuizLeave, EscapeAndTheStopButtonAskBeforeARunningMatchIsLeft) {
    for (bool byKey : {true, false}) {
        QuizScreen quiz;
        quiz.open();
        auto ask = [&] {
            if (byKey) press(quiz, "escape");
            else ASSERT_TRUE(quiz.t().click("Quiz/Canvas/Header/Stop"));
            quiz.t().frames(1);
        };
        auto focused = [&] {
            platform::GameObject* o = quiz.engine().keyboardFocus();
            return o ? o->path() : std::string();
        };
        ask();
        ASSERT_TRUE(quiz.shown("LeaveDialog")) << byKey;
        EXPECT_EQ(focused(), "Canvas/LeaveDialog/Panel/Stay") << byKey;
        float before = quiz.cards().timeLeft;
        press(quiz, "2");  // the answers wait behind the question
        EXPECT_FALSE(quiz.shown("Answers/Intermission")) << byKey;
        EXPECT_LT(quiz.cards().timeLeft, before) << "the bomb keeps ticking";
        press(quiz, "escape");
        EXPECT_FALSE(quiz.shown("LeaveDialog")) << byKey;
        ask();
        press(quiz, "enter");  // on "stay"
        EXPECT_FALSE(quiz.shown("LeaveDialog")) << byKey;
        EXPECT_EQ(quiz.engine().screens().activeName(), "Quiz") << byKey;
        ask();
        press(quiz, "tab");
        EXPECT_EQ(focused(), "Canvas/LeaveDialog/Panel/Leave") << byKey;
        press(quiz, "enter");
        quiz.t().frames(1);
        EXPECT_EQ(quiz.engine().screens().activeName(), "Start") << byKey;
    }
}

// Once the bomb has gone off there is nothing to lose: the dialog goes, Escape leaves.
TEST(QuizLeave, AfterTheExplosionEscapeLeavesAtOnce) {
    QuizScreen quiz(testing::Options{.chances = gamedata::chancesHard});
    quiz.open();
    ASSERT_TRUE(quiz.answerWrong());
    press(quiz, "escape");  // asked in the very frame the bomb goes off
    EXPECT_EQ(quiz.cards().phase(), Phase::Exploded);
    EXPECT_FALSE(quiz.shown("LeaveDialog"));
    press(quiz, "escape");
    quiz.t().frames(1);
    EXPECT_EQ(quiz.engine().screens().activeName(), "Start");
}

// Enter on the focused picture opens it, and that same press does not close it again.
TEST(QuizKeys, EnterOnThePictureOpensItAndTheNextKeyClosesIt) {
    QuizScreen quiz;
    auto withPicture = testing::question(1, "With picture");
    withPicture.img_url = "geo_earth_layers.png";
    quiz.writeBank({{1, "Geology"}}, {withPicture});
    quiz.open();
    platform::GameObject& picture = quiz.object("Card/Picture");
    ASSERT_TRUE(picture.activeSelf());
    for (int tab = 0; tab < 20 && quiz.engine().keyboardFocus() != &picture; ++tab) press(quiz, "tab");
    ASSERT_EQ(quiz.engine().keyboardFocus(), &picture);
    press(quiz, "enter");
    EXPECT_TRUE(quiz.shown("ZoomLayer"));
    quiz.t().frames(2);
    EXPECT_TRUE(quiz.shown("ZoomLayer"));
    press(quiz, "b");
    EXPECT_FALSE(quiz.shown("ZoomLayer"));
    EXPECT_FALSE(quiz.shown("Answers/Intermission"));
}

}  // namespace
}  // namespace quiz
