// A match played in a class: the draw follows the class's groups and levels, or its own
// question list in its order (questions this bank lacks left out, the list started again once
// used up), the score counts the class's groups, and the won result records the class, the
// settings' revision and the answer given to each question shown. A match outside the class's
// settings records none of it.
#include "core/class_answers.h"
#include "gamedata/class_membership.h"
#include "quiz/quiz_fixture.h"

namespace quiz {
namespace {

using testing::Options;
using testing::question;
using testing::QuizScreen;

void join(QuizScreen& quiz, core::ClassSettings settings) {
    gamedata::joinClass(quiz.prefs(), {"K7QM4P", "7B Science", "", std::move(settings)});
}

TEST(ClassMatch, DrawsFromTheClassesGroupsAndLevelsAndLeavesThePlayersOwnChoice) {
    QuizScreen quiz(Options{.chances = gamedata::chancesEasy, .grupos = "{\"Grupos\":[5]}"});
    join(quiz, {.groups = {2, 7}, .chances = gamedata::chancesEasy, .levels = {1, 3}, .questions = {}, .revision = 3});
    quiz.open();
    ASSERT_TRUE(quiz.cards().classMatch());
    for (int i = 0; i < 19; ++i) {
        const auto& card = quiz.cards().card;
        EXPECT_TRUE(card.grupo_id == 2 || card.grupo_id == 7) << card.id;
        EXPECT_TRUE(card.nivel_id == 1 || card.nivel_id == 3) << card.id;
        quiz.rightThenNext();
    }
    ASSERT_TRUE(quiz.answerRight());
    quiz.t().advance(testing::pause);
    EXPECT_EQ(quiz.prefs().getString(gamedata::keys::Grupos, ""), "{\"Grupos\":[5]}");
    // Two groups of the class: the factor of two groups, whatever the player had chosen.
    const std::int32_t seconds = quiz.pref(gamedata::keys::Time) / 100;
    EXPECT_EQ(quiz.pref(gamedata::keys::Score), static_cast<std::int32_t>(1.45f * static_cast<float>(seconds)));
    EXPECT_EQ(quiz.prefs().getString(gamedata::keys::ResultClass, ""), "K7QM4P");
    EXPECT_EQ(quiz.prefs().getString(gamedata::keys::ResultRevision, ""), "3");
    auto given = core::parseAnswers(quiz.prefs().getString(gamedata::keys::Answers, ""));
    ASSERT_TRUE(given);
    ASSERT_EQ(given->size(), 20u);
    for (const auto& a : *given) EXPECT_TRUE(a.right && a.choice >= 'a' && a.choice <= 'd');
    // Topics by group id, so that every language counts alike.
    const std::string topics = quiz.prefs().getString(gamedata::keys::Topics, "");
    EXPECT_FALSE(topics.empty());
    EXPECT_EQ(topics.find_first_not_of("0123456789/ \n27"), std::string::npos) << topics;
}

TEST(ClassMatch, TheSameQuestionsForEveryoneInTheListsOrder) {
    QuizScreen quiz;
    quiz.writeBank({{1, "Topic A"}, {2, "Topic B"}},
                   {question(1, "one"), question(2, "two"), question(1, "three", "b"), question(2, "four")});
    // 99 is in no bank of this game; 4 is left out of the list.
    join(quiz, {.groups = {1, 2}, .chances = gamedata::chancesEasy, .levels = {}, .questions = {3, 99, 1, 2}, .revision = 1});
    quiz.open();
    std::vector<std::int32_t> shown{quiz.cards().card.id};
    quiz.wrongThenNext();
    for (int i = 0; i < 19; ++i) {
        shown.push_back(quiz.cards().card.id);
        quiz.rightThenNext();
    }
    shown.push_back(quiz.cards().card.id);
    ASSERT_TRUE(quiz.answerRight());
    quiz.t().advance(testing::pause);
    ASSERT_EQ(quiz.pref(gamedata::keys::Win), 1);
    const std::vector<std::int32_t> cycle{3, 1, 2};
    for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], cycle[i % 3]) << i;
    EXPECT_EQ(Cards::order, cycle) << "each id once";
    auto log = quiz.t().logTexts();
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& l) { return l.find("Question 99 of class K7QM4P") == 0; }),
              1);

    auto given = core::parseAnswers(quiz.prefs().getString(gamedata::keys::Answers, ""));
    ASSERT_TRUE(given);
    ASSERT_EQ(given->size(), 21u);
    EXPECT_EQ(given->front().questionId, 3);
    EXPECT_FALSE(given->front().right);
    EXPECT_NE(given->front().choice, 'b') << "the wrong answer given";
    EXPECT_EQ(quiz.prefs().getString(gamedata::keys::Ratio, ""), "20/21");
    EXPECT_EQ(quiz.prefs().getString(gamedata::keys::Topics, ""), "13/14 1\n7/7 2");
}

TEST(ClassMatch, AMatchOutsideTheClassesSettingsIsNoClassResult) {
    QuizScreen quiz(Options{.chances = gamedata::chancesTraining});
    join(quiz, {.groups = {2}, .chances = gamedata::chancesNormal, .levels = {}, .questions = {}, .revision = 1});
    quiz.prefs().setInt(gamedata::keys::Chances, gamedata::chancesTraining);
    quiz.prefs().setString(gamedata::keys::ResultClass, "K7QM4P");
    quiz.open();
    EXPECT_FALSE(quiz.cards().classMatch());
    quiz.prefs().setInt(gamedata::keys::Progreso, 19);
    ASSERT_TRUE(quiz.answerRight());
    quiz.t().advance(testing::pause);
    ASSERT_EQ(quiz.pref(gamedata::keys::Win), 1);
    for (const char* key : {gamedata::keys::ResultClass, gamedata::keys::ResultRevision, gamedata::keys::Answers})
        EXPECT_FALSE(quiz.prefs().hasKey(key)) << key;
}

}  // namespace
}  // namespace quiz
