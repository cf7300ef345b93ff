// Screen tests of a whole match on the real layout, headless: a win by right answers, the
// explosions at hard, normal and easy difficulty, and what a wrong answer does.
#include "core/uuid.h"
#include "quiz/match_math.h"
#include "quiz/quiz_fixture.h"
#include "quiz/quiz_texts.h"

namespace quiz {
namespace {

using testing::Options;
using testing::QuizScreen;

// Opening the screen must reset what an earlier match left in the store and already draw the first
// question, so these checks read the state before an answer is given.
TEST(QuizStart, ShowsTheFirstQuestionWithEverythingElseHidden) {
    QuizScreen quiz;
    // A leftover score is planted so that the zero expected further down can only come from
    // opening the screen, not from an empty store.
    quiz.prefs().setInt(gamedata::keys::Score, 77);
    quiz.open();
    Cards& c = quiz.cards();
    EXPECT_EQ(quiz.label("Header/Progress"), "1/20");
    EXPECT_FALSE(quiz.shown("Crack"));
    EXPECT_FALSE(quiz.shown("Resultado"));
    EXPECT_FALSE(quiz.shown("Answers/Intermission"));
    EXPECT_FALSE(quiz.shown("ZoomLayer"));
    EXPECT_EQ(quiz.pref(gamedata::keys::Score), 0);
    EXPECT_EQ(quiz.pref(gamedata::keys::Progreso), 0);
    EXPECT_FLOAT_EQ(c.penalty, 120.0f);
    EXPECT_EQ(c.questionQuantity, 20);
    // The countdown is already running when open() returns, so the value is held between two
    // bounds: below 900, but by less than a tenth of a second.
    EXPECT_LT(c.timeLeft, 900.0f);
    EXPECT_GT(c.timeLeft, 899.9f);
    EXPECT_EQ(quiz.label("Header/Difficulty/Label"), quiz.text("difficulty_beginner"));
    // A key without a translation would give the same placeholder on both sides of the comparison
    // above and pass it; this line rules that out.
    EXPECT_NE(quiz.text("difficulty_beginner"), localization::missingText);
    ASSERT_EQ(Cards::order.size(), 1u);
    EXPECT_EQ(Cards::order[0], c.card.id);
    // The topic is counted when its question is drawn, not when it is answered, so one entry is
    // there already.
    EXPECT_EQ(c.topicsTotal, std::vector<std::int32_t>{c.card.grupo_id});
    EXPECT_EQ(c.card.grupo_id, 1);
    EXPECT_EQ(quiz.label("Card/Statement"), c.card.enunciado);
    for (int k = 0; k < 4; ++k) {
        // The index k is the answer's own number, 0 for "a", and not its place on the screen.
        EXPECT_EQ(platform::firstLabel(quiz.button(k))->text, c.card.getEnunciado(k));
        EXPECT_EQ(quiz.buttonColour(k), c.buttonColor);
        EXPECT_EQ(quiz.frameColour(k), c.buttonColor);
    }
    // The clock shows the countdown from the first frame on.
    quiz.t().frames(1);
    EXPECT_EQ(quiz.label("Header/Display/Clock"), clockText(c.timeLeft));
    // The clock rounds down: with 899.9 seconds left it reads 14:59, so 15:00 is already gone
    // after the first frame.
    EXPECT_EQ(quiz.label("Header/Display/Clock"), "14:59");
    // The shipped layout loads without a single error.
    for (const auto& line : quiz.t().log().lines()) EXPECT_NE(line.level, platform::LogLevel::Error) << line.text;
}

// Nineteen right answers go through the pause and the next draw; the twentieth takes the other
// branch of verify(), which has neither, and is checked separately.
TEST(QuizMatch, WonByTwentyRightAnswers) {
    QuizScreen quiz;
    quiz.open();
    Cards& c = quiz.cards();
    for (int answered = 1; answered < 20; ++answered) {
        ASSERT_TRUE(quiz.answerRight());
        EXPECT_EQ(quiz.pref(gamedata::keys::Progreso), answered);
        EXPECT_EQ(quiz.label("Header/Progress"), platform::format("{0}/20", answered));  // until the next draw
        EXPECT_TRUE(quiz.shown("Answers/Intermission"));
        EXPECT_EQ(c.phase(), Phase::Pausing);
        // This has to outlast the one-second pause in wait(), which then hides the intermission
        // and draws the next question through CARD().
        quiz.t().advance(testing::pause);
        EXPECT_FALSE(quiz.shown("Answers/Intermission"));
        EXPECT_EQ(quiz.label("Header/Progress"), platform::format("{0}/20", answered + 1));
    }
    EXPECT_EQ(quiz.pref(gamedata::keys::Progreso), 19);

    // Read before the answer is given: Win() stores the elapsed time within the same call, so a
    // later reading could include the frame that follows and miss it by some hundredths.
    float now = quiz.engine().time().time;
    ASSERT_TRUE(quiz.answerRight());
    // The winning answer leaves "Progreso" alone and starts the Win task at once.
    EXPECT_EQ(quiz.pref(gamedata::keys::Progreso), 19);
    EXPECT_EQ(c.phase(), Phase::Winning);
    EXPECT_FALSE(quiz.shown("Answers/Intermission"));
    // The time is kept in hundredths of a second, so 19 seconds are 1900, and the seconds shown on
    // the panel come from dividing by 100.
    std::int32_t time = elapsedHundredths(now, c.timer);
    EXPECT_EQ(quiz.pref(gamedata::keys::Time), time);
    EXPECT_GT(time, 1900);  // 19 pauses of a second at least
    EXPECT_EQ(quiz.pref(gamedata::keys::Score), scoreFor(1, time));
    EXPECT_EQ(quiz.pref(gamedata::keys::Win), 1);
    EXPECT_EQ(quiz.prefs().getString(gamedata::keys::Ratio, ""), "20/20");
    // The result's own key, with which every send of it is the same result to the server.
    EXPECT_TRUE(core::isUuid(quiz.prefs().getString(gamedata::keys::ScoreKey, "")));
    EXPECT_EQ(quiz.label("Resultado/Panel/Title"), quiz.text("congratulations"));
    EXPECT_EQ(quiz.label("Resultado/Panel/Subtitle"), quiz.text("congratulations2"));
    EXPECT_NE(quiz.text("congratulations2"), localization::missingText);
    EXPECT_EQ(quiz.object("Resultado/Panel/Picture").image->sprite, c.successSprite);
    // The score in points and the time in words, under the table: no clock to misread.
    std::int32_t seconds = time / 100;
    EXPECT_EQ(quiz.label("Resultado/Panel/Stats/Topics"),
              "Astronomy\nTotal\nRight answers\n\nScore: " + std::to_string(quiz.pref(gamedata::keys::Score)) +
                  " points\nTime: " + std::to_string(seconds / 60) + " min " + std::to_string(seconds % 60) + " s");
    // These lines stand beside those of the topics column: one topic, the total, the percentage.
    // The score and time lines are added by Win() to the topics column alone.
    EXPECT_EQ(quiz.label("Resultado/Panel/Stats/TopicScore"), "20/20\n20/20\n100%");
    std::string scoreClock = scoreClockText(quiz.pref(gamedata::keys::Score));
    EXPECT_EQ(quiz.label("Header/Display/Clock"), scoreClock);
    // Win() has filled in the panel's texts but then waits one second before showing it, so the
    // texts can be checked while the panel is still hidden.
    EXPECT_FALSE(quiz.shown("Resultado"));

    // The two steps of 0.5 and 0.6 seconds lie on either side of that one-second delay: at 0.5 the
    // phase is still Winning, at 1.1 it is Won.
    quiz.t().advance(0.5f);
    EXPECT_FALSE(quiz.shown("Resultado"));
    EXPECT_TRUE(quiz.shown("Header/Spark"));
    EXPECT_EQ(quiz.label("Header/Display/Clock"), scoreClock);  // the countdown is frozen
    quiz.t().advance(0.6f);
    EXPECT_TRUE(quiz.shown("Resultado"));
    EXPECT_TRUE(quiz.shown("Resultado/Panel/Actions/Gallery"));
    EXPECT_FALSE(quiz.shown("Crack"));
    EXPECT_EQ(c.phase(), Phase::Won);
    EXPECT_FALSE(quiz.shown("Header/Spark"));  // the fuse is out
    quiz.t().advance(2.0f);
    EXPECT_EQ(quiz.label("Header/Display/Clock"), scoreClock);
    // The winning branch plays the sound itself, so the count is 20 and not 19.
    EXPECT_EQ(quiz.playedCount("quiz_success"), 20u);
    EXPECT_EQ(quiz.playedCount("quiz_explosion"), 0u);
    EXPECT_EQ(Cards::order.size(), 20u);
    EXPECT_TRUE(testing::unique(Cards::order));
    EXPECT_EQ(c.topicsTotal.size(), 20u);
    // The winning answer's topic is added before verify() looks at the progress, so this list
    // reaches 20 although "Progreso" stays at 19.
    EXPECT_EQ(c.topicsCorrect.size(), 20u);
    EXPECT_FALSE(quiz.shown("Resultado/Panel/Actions/LostReview"));

    // Sent from the panel, the score leaves the store: the panel says so and keeps showing it.
    const std::string topics = quiz.label("Resultado/Panel/Stats/Topics");
    EXPECT_EQ(quiz.label("Resultado/Panel/Subtitle"), quiz.text("congratulations2"));
    // Removing the key stands in for sending: its absence is what sentNotice() looks for. update()
    // calls it in phase Won, so one frame is enough.
    quiz.prefs().deleteKey(gamedata::keys::Score);
    quiz.t().frames(1);
    EXPECT_EQ(quiz.label("Resultado/Panel/Subtitle"), quiz.text("quiz_result_sent"));
    EXPECT_NE(quiz.text("quiz_result_sent"), localization::missingText);
    // Only the subtitle changes; the score shown was turned into text by Win() and no longer
    // depends on the store.
    EXPECT_EQ(quiz.label("Resultado/Panel/Stats/Topics"), topics);
    EXPECT_EQ(quiz.label("Header/Display/Clock"), scoreClock);
}

// The header stays in sight behind the result panel: once the match is over it counts the
// right answers, in the player's language, instead of naming a next one.
TEST(QuizMatch, OnceTheMatchIsOverTheHeaderCountsTheRightAnswers) {
    struct Case {
        const char* language;
        std::int32_t chances;
        int rightAnswers;  // then one wrong, unless they are the winning twenty
        const char* caption;
        const char* count;
    };
    const Case cases[] = {
        {"EN", gamedata::chancesEasy, 20, "Right answers", "20/20"},
        {"PT", gamedata::chancesEasy, 20, "Acertos", "20/20"},
        {"SP", gamedata::chancesEasy, 20, "Aciertos", "20/20"},
        {"EN", gamedata::chancesHard, 3, "Right answers", "3/20"},  // one wrong answer explodes the bomb
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.count);
        QuizScreen quiz(Options{.chances = c.chances});
        // Loaded before open(), so that the caption of the first question is already in the case's
        // language.
        quiz.texts().LoadLocalizedText(gamedata::localizationFileName(c.language));
        quiz.open();
        EXPECT_EQ(quiz.label("Header/Caption"), quiz.text("quiz_question"));
        // The loop stops one short of the count. With 20 it gives 19 right answers and the last
        // one wins below; with 3 it gives two, the third follows below, and then comes the wrong
        // one.
        for (int answered = 1; answered < c.rightAnswers; ++answered) quiz.rightThenNext();
        if (c.rightAnswers == quiz.cards().questionQuantity) {
            ASSERT_TRUE(quiz.answerRight());
        } else {
            quiz.rightThenNext();
            ASSERT_TRUE(quiz.answerWrong());
        }
        EXPECT_TRUE(quiz.cards().matchOver());
        EXPECT_EQ(quiz.label("Header/Caption"), c.caption);
        EXPECT_EQ(quiz.label("Header/Progress"), c.count);
        // Long enough for the won panel's delay and for the pause after a wrong answer. Both run
        // out here, and neither may put the question caption back.
        quiz.t().advance(testing::pause);
        EXPECT_TRUE(quiz.shown("Resultado"));
        EXPECT_EQ(quiz.label("Header/Caption"), c.caption);
        EXPECT_EQ(quiz.label("Header/Progress"), c.count);
    }
}

TEST(QuizMatch, HardIsLostByOneWrongAnswer) {
    QuizScreen quiz(Options{.chances = gamedata::chancesHard});
    quiz.open();
    Cards& c = quiz.cards();
    EXPECT_EQ(quiz.label("Header/Difficulty/Label"), quiz.text("difficulty_advanced"));
    // The penalty is as long as the whole countdown. update() explodes only below zero, and some
    // time has run by then: with 599.9 seconds left, 599.9 - 600 = -0.1.
    EXPECT_FLOAT_EQ(c.penalty, 600.0f);
    quiz.t().frames(1);
    EXPECT_EQ(quiz.label("Header/Display/Clock"), "09:59");
    quiz.prefs().setInt(gamedata::keys::Score, 55);  // a stale score is cleared by the explosion
    // The answer is judged before this frame's run of the countdown, which explodes the bomb.
    ASSERT_TRUE(quiz.answerWrong());
    EXPECT_EQ(c.phase(), Phase::Exploded);
    // explode() puts the time back to exactly zero, which is what keeps update() from exploding
    // again in the next frame.
    EXPECT_EQ(c.timeLeft, 0.0f);
    EXPECT_EQ(quiz.label("Header/Display/Clock"), texts::boom);
    EXPECT_TRUE(quiz.shown("Crack"));
    EXPECT_TRUE(quiz.shown("Resultado"));
    EXPECT_FALSE(quiz.shown("Resultado/Panel/Actions/Gallery"));
    EXPECT_FALSE(quiz.shown("Header/Spark"));
    EXPECT_EQ(quiz.pref(gamedata::keys::Score), 0);
    EXPECT_EQ(quiz.pref(gamedata::keys::Progreso), 0);
    EXPECT_EQ(quiz.pref(gamedata::keys::Win), 0);
    // The match time is stored by Win() through pararTempo(); an explosion leaves no time behind.
    EXPECT_FALSE(quiz.prefs().hasKey(gamedata::keys::Time));
    // The ratio is taken over the questions asked so far, one here, and not over the twenty of the
    // match.
    EXPECT_EQ(quiz.prefs().getString(gamedata::keys::Ratio, ""), "0/1");
    EXPECT_EQ(quiz.label("Resultado/Panel/Title"), quiz.text("pity"));
    EXPECT_EQ(quiz.label("Resultado/Panel/Subtitle"), quiz.text("pity2"));
    EXPECT_EQ(quiz.object("Resultado/Panel/Picture").image->sprite, c.failSprite);
    EXPECT_EQ(quiz.label("Resultado/Panel/Stats/Topics"), "Astronomy\nTotal\nRight answers");
    EXPECT_EQ(quiz.label("Resultado/Panel/Stats/TopicScore"), "0/1\n0/1\n0%");
    // verify() had painted the answers red and green earlier in this same frame; explode() paints
    // them over, so no colour is left behind the panel.
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(quiz.buttonColour(k), c.bg);
        EXPECT_EQ(quiz.frameColour(k), c.bg);
    }
    // One wrong answer gives two sounds here: failure from verify(), then the explosion from
    // explode().
    EXPECT_EQ(quiz.playedCount("quiz_explosion"), 1u);
    EXPECT_EQ(quiz.playedCount("quiz_failure"), 1u);
    // The idle countdown never explodes twice, and the cut-short pause draws nothing.
    quiz.t().advance(3.0f);
    EXPECT_EQ(quiz.playedCount("quiz_explosion"), 1u);
    // wait() still wakes after its second and hides the intermission, but returns before CARD()
    // because the match is over, so no second question joins the order.
    EXPECT_EQ(Cards::order.size(), 1u);
    EXPECT_FALSE(quiz.shown("Answers/Intermission"));
    EXPECT_EQ(quiz.label("Resultado/Panel/Stats/TopicScore"), "0/1\n0/1\n0%");
    // The lost panel's own way to the review, where the player learns most; it has the focus.
    ASSERT_TRUE(quiz.shown("Resultado/Panel/Actions/LostReview"));
    ASSERT_NE(quiz.engine().keyboardFocus(), nullptr);
    // An object's path starts at its canvas, while click() takes the screen's name in front of it.
    EXPECT_EQ(quiz.engine().keyboardFocus()->path(), "Canvas/Resultado/Panel/Actions/LostReview");
    ASSERT_TRUE(quiz.t().click("Quiz/Canvas/Resultado/Panel/Actions/LostReview"));
    quiz.t().frames(1);
    EXPECT_EQ(quiz.engine().screens().activeName(), "Galeria");
}

// Wrong answers one after another, each followed by its pause; the number it took.
int wrongAnswersUntilExplosion(QuizScreen& quiz, int most) {
    // Returns the number of the answer that exploded the bomb, 0 if it survived them all, and -1
    // if an answer could not be given, so a failed press is not taken for a survival.
    for (int wrong = 1; wrong <= most; ++wrong) {
        if (!quiz.answerWrong()) return -1;
        // The explosion comes from update(), not from the answer itself, so a frame has to pass
        // before the phase is read.
        quiz.t().frames(1);
        if (quiz.cards().phase() == Phase::Exploded) return wrong;
        // The countdown runs on during the pause, so each round costs the penalty and a little
        // more.
        quiz.t().advance(testing::pause);
    }
    return 0;
}

TEST(QuizMatch, NormalExplodesAtTheFourthWrongAnswerAtTheLatest) {
    QuizScreen quiz(Options{.chances = gamedata::chancesNormal});
    quiz.open();
    EXPECT_EQ(quiz.label("Header/Difficulty/Label"), quiz.text("difficulty_intermediary"));
    EXPECT_FLOAT_EQ(quiz.cards().penalty, 240.0f);
    // The pauses take only seconds from those three minutes, so the third answer cannot explode
    // the bomb; the fourth brings 180 - 240, below zero.
    EXPECT_EQ(wrongAnswersUntilExplosion(quiz, 4), 4);  // 900 - 3 x 240 leaves three minutes
    EXPECT_EQ(quiz.label("Header/Display/Clock"), texts::boom);
    EXPECT_EQ(quiz.prefs().getString(gamedata::keys::Ratio, ""), "0/4");
}

TEST(QuizMatch, NormalExplodesEarlierWhenTimeHasPassed) {
    QuizScreen quiz(Options{.chances = gamedata::chancesNormal});
    quiz.open();
    // With 200 seconds gone, 700 are left: two wrong answers leave 460 and 220, and the third
    // gives -20.
    quiz.t().advance(200.0f, 0.25f);
    EXPECT_EQ(quiz.label("Header/Display/Clock"), clockText(quiz.cards().timeLeft));
    EXPECT_EQ(wrongAnswersUntilExplosion(quiz, 4), 3);
}

TEST(QuizMatch, EasyExplodesAtTheEighthWrongAnswerAtTheLatest) {
    QuizScreen quiz;
    quiz.open();
    // Seven penalties of 120 leave 900 - 840 = 60 seconds, and the seven pauses fit into that
    // minute; the eighth penalty goes below zero.
    EXPECT_EQ(wrongAnswersUntilExplosion(quiz, 8), 8);
}

TEST(QuizMatch, TheCountdownRunningOutExplodesTheBomb) {
    QuizScreen quiz(Options{.chances = gamedata::chancesHard});
    quiz.open();
    // Less than a second is left here. It rounds down to 00:00 while the match still runs, so that
    // display alone does not mean an explosion.
    quiz.t().advance(599.0f, 0.5f);
    EXPECT_EQ(quiz.cards().phase(), Phase::Answering);
    EXPECT_EQ(quiz.label("Header/Display/Clock"), "00:00");
    // More than the time left, because update() goes below zero in one frame and explodes in the
    // following one.
    quiz.t().advance(1.5f, 0.5f);
    EXPECT_EQ(quiz.cards().phase(), Phase::Exploded);
    EXPECT_EQ(quiz.label("Header/Display/Clock"), texts::boom);
}

TEST(QuizAnswer, WrongChoiceIsRedTheRightOneGreenWithPenaltyVibrationAndPause) {
    QuizScreen quiz;
    quiz.open();
    Cards& c = quiz.cards();
    // Both places are read before the answer, while the question they belong to is certain to be
    // on screen.
    int right = quiz.rightIndex(), wrong = quiz.wrongIndex();
    std::int32_t shown = c.card.id;
    float before = c.timeLeft;
    float dt = 1.0f / 60.0f;
    ASSERT_TRUE(quiz.answerWrong());
    EXPECT_NEAR(c.timeLeft, before - 120.0f - dt, 1e-3f);  // the penalty, then this frame's run
    EXPECT_EQ(quiz.t().device().vibrations, 1);
    EXPECT_EQ(quiz.played(), std::vector<std::string>{"quiz_failure"});
    for (int k = 0; k < 4; ++k) {
        // verify() first mutes the answers with bg and then colours the right and the chosen one
        // over it, so the two others keep bg.
        platform::Color expected = k == right ? c.green : k == wrong ? c.red : c.bg;
        EXPECT_EQ(quiz.buttonColour(k), expected) << k;
        EXPECT_EQ(quiz.frameColour(k), expected) << k;
        EXPECT_EQ(quiz.markShown(k, "quiz_check"), k == right) << k;
        EXPECT_EQ(quiz.markShown(k, "quiz_cross"), k == wrong) << k;
    }
    EXPECT_EQ(quiz.pref(gamedata::keys::Progreso), 0);
    EXPECT_EQ(quiz.label("Header/Progress"), "1/20");
    EXPECT_TRUE(c.topicsCorrect.empty());
    EXPECT_TRUE(quiz.shown("Answers/Intermission"));
    // The intermission button covers the answers: a press during the pause changes nothing.
    EXPECT_FALSE(quiz.t().click(quiz.path(right)));
    EXPECT_EQ(quiz.pref(gamedata::keys::Progreso), 0);

    // The waits of 0.9 and 0.2 seconds enclose the one-second pause: the old question must still
    // be there after the first and be replaced after the second.
    quiz.t().advance(0.9f);
    EXPECT_EQ(c.card.id, shown);
    EXPECT_TRUE(quiz.shown("Answers/Intermission"));
    quiz.t().advance(0.2f);
    EXPECT_FALSE(quiz.shown("Answers/Intermission"));
    EXPECT_NE(c.card.id, shown);
    EXPECT_EQ(Cards::order.size(), 2u);
    // The header counts right answers plus one, not questions asked: the order holds two
    // questions, but the display stays at 1.
    EXPECT_EQ(quiz.label("Header/Progress"), "1/20");
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(quiz.buttonColour(k), c.buttonColor);
        EXPECT_FALSE(quiz.markShown(k, "quiz_check"));
        EXPECT_FALSE(quiz.markShown(k, "quiz_cross"));
    }
}

TEST(QuizAnswer, TheAnswersGivenAreKeptBesideTheOrderUntilTheNextMatch) {
    auto letter = [](int k) { return std::string(1, static_cast<char>('a' + k)); };
    std::vector<std::string> given;
    {
        QuizScreen quiz;
        quiz.open();
        // The letter has to be noted before answering, because wrongThenNext() ends with another
        // question on screen, whose answers have other indices.
        given.push_back(letter(quiz.wrongIndex()));
        quiz.wrongThenNext();
        given.push_back(letter(quiz.rightIndex()));
        quiz.rightThenNext();
        // The third question is on screen and not answered yet.
        EXPECT_EQ(Cards::order.size(), 3u);
        // The list grows when an answer is recorded, so it holds two entries while the order,
        // which grows at the draw, holds three.
        EXPECT_EQ(Cards::answers, given);
    }
    // Order and answers are static members of Cards, so they outlive the screen destroyed at the
    // end of the block; opening the next match empties them.
    EXPECT_EQ(Cards::answers, given);  // the review reads them after the screen has closed
    QuizScreen next;
    next.open();
    EXPECT_TRUE(Cards::answers.empty());
}

TEST(QuizAnswer, RightChoiceIsGreenWithAMarkAndTheOthersMuted) {
    QuizScreen quiz;
    quiz.open();
    Cards& c = quiz.cards();
    int right = quiz.rightIndex();
    float before = c.timeLeft;
    ASSERT_TRUE(quiz.answerRight());
    // Only a frame or so has passed: a right answer costs no penalty.
    EXPECT_GT(c.timeLeft, before - 0.1f);
    EXPECT_EQ(quiz.t().device().vibrations, 0);
    EXPECT_EQ(quiz.played(), std::vector<std::string>{"quiz_success"});
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(quiz.buttonColour(k), k == right ? c.green : c.bg) << k;
        EXPECT_EQ(quiz.markShown(k, "quiz_check"), k == right) << k;
    }
    // The list holds the question's topic number, not the question's own id.
    EXPECT_EQ(c.topicsCorrect, std::vector<std::int32_t>{1});
}

TEST(QuizAnswer, SoundOffSilencesButStillVibrates) {
    QuizScreen quiz(Options{.chances = gamedata::chancesHard});
    quiz.prefs().setInt(gamedata::keys::Som, 0);
    quiz.open();
    // A right answer comes first so that the success, failure and explosion sounds all have their
    // chance to be heard.
    quiz.rightThenNext();
    ASSERT_TRUE(quiz.answerWrong());
    // Vibration does not go through playOnce(), so the sound setting has no say in it.
    EXPECT_EQ(quiz.t().device().vibrations, 1);
    quiz.t().frames(2);
    EXPECT_EQ(quiz.cards().phase(), Phase::Exploded);
    EXPECT_TRUE(quiz.played().empty());
}

TEST(QuizAnswer, AnySoundValueOtherThanOneIsSilence) {
    QuizScreen quiz;
    // soundOn() compares with one exact value instead of testing for non-zero, so 2 counts as off.
    quiz.prefs().setInt(gamedata::keys::Som, 2);
    quiz.open();
    quiz.rightThenNext();
    EXPECT_TRUE(quiz.played().empty());
}

}  // namespace
}  // namespace quiz
