// A match on the real quiz screen, then its review on the real review screen: the question
// left on screen when the match ended is "not answered", and a question missed and asked
// again says it was missed the first time.
#include <gtest/gtest.h>

#include "browser/browser_texts.h"
#include "browser/question_browser.h"
#include "quiz/quiz_fixture.h"

namespace browser {
namespace {

using quiz::testing::Options;
using quiz::testing::QuizScreen;

void press(QuizScreen& quiz, const std::string& key) {
    quiz.engine().postInput(platform::keyEventFromName(key));
    quiz.t().frames(1);
}

std::string verdict(QuizScreen& quiz) {
    platform::GameObject& line = quiz.t().object("Galeria/Canvas/Verdict");
    return line.activeInHierarchy() ? line.label->text : "";
}

TEST(ReviewOfAMatch, TheQuestionOnScreenWhenTheMatchEndedIsNotAnswered) {
    for (const char* ending : {"bomb", "left"}) {
        QuizScreen quiz;
        quiz.open();
        quiz.rightThenNext();
        if (ending == std::string("bomb")) {
            quiz.cards().timeLeft = 0.01f;
            quiz.t().frames(2);
            ASSERT_EQ(quiz.cards().phase(), quiz::Phase::Exploded);
            ASSERT_TRUE(quiz.t().click("Quiz/Canvas/Resultado/Panel/Actions/LostReview"));
        } else {
            press(quiz, "escape");
            press(quiz, "tab");
            press(quiz, "enter");  // "leave"
            quiz.t().frames(1);
            ASSERT_EQ(quiz.engine().screens().activeName(), "Start");
            quiz.engine().screens().loadScene("Galeria");
        }
        quiz.t().frames(1);
        ASSERT_EQ(quiz.engine().screens().activeName(), "Galeria") << ending;
        EXPECT_EQ(verdict(quiz), quiz.text(texts::answeredRight)) << ending;
        ASSERT_TRUE(quiz.t().click("Galeria/Canvas/Navigation/Next"));
        EXPECT_EQ(verdict(quiz), quiz.text(texts::notAnswered)) << ending;
    }
}

TEST(ReviewOfAMatch, AQuestionMissedAndAskedAgainSaysItWasMissedFirst) {
    QuizScreen quiz(Options{.chances = gamedata::chancesTraining});
    quiz.writeBank({{1, "Space"}}, {quiz::testing::question(1, "One"), quiz::testing::question(1, "Two")});
    quiz.open();
    const std::string missed = quiz.cards().card.enunciado;
    const int wrong = quiz.wrongIndex();
    quiz.wrongThenNext();
    quiz.rightThenNext();
    // Both were shown: the one missed comes again, and is answered right this time.
    ASSERT_EQ(quiz.cards().card.enunciado, missed);
    quiz.rightThenNext();
    ASSERT_EQ(quiz::Cards::order.size(), 2u);
    ASSERT_EQ(quiz::Cards::answers.front().size(), 2u);

    quiz.engine().screens().loadScene("Galeria");
    quiz.t().frames(1);
    auto* review = quiz.t().object("Galeria/Canvas").getComponent<TestCard>();
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(review->card.enunciado, missed);
    EXPECT_EQ(verdict(quiz), quiz.text(texts::missedFirst));
    platform::GameObject& crossed = *review->respostas[static_cast<std::size_t>(wrong)]->owner;
    ASSERT_TRUE(crossed.child(review->markName)->activeSelf());
    EXPECT_EQ(crossed.child(review->markName)->image->spriteName, "quiz_cross");
    review->Next();
    EXPECT_EQ(verdict(quiz), quiz.text(texts::answeredRight));
    quiz::Cards::order = {};
    quiz::Cards::answers = {};
}

}  // namespace
}  // namespace browser
