// What the quiz does where a plain reading of the game's rules would fail (an exhausted or
// empty selection, training, the second after the winning answer, short picture names),
// and the topic statistics on a bank of the test's own.
#include <cmath>

#include "quiz/match_math.h"
#include <filesystem>
#include <fstream>

#include "quiz/quiz_fixture.h"
#include "quiz/quiz_texts.h"

namespace quiz {
namespace {

using testing::Options;
using testing::question;
using testing::QuizScreen;

// Each question of the selection comes up once before a repeat is allowed, and a repeat skips the
// question on screen. Training is chosen because a wrong answer costs no time there, so twelve
// misses in a row cannot end the match.
TEST(QuizFaults, AnExhaustedSelectionShowsAQuestionAgainButNeverTheOneJustShown) {
    QuizScreen quiz(Options{.chances = gamedata::chancesTraining});
    quiz.writeBank({{1, "Few"}}, {question(1, "One"), question(1, "Two"), question(1, "Three")});
    quiz.open();
    Cards& c = quiz.cards();
    std::vector<std::int32_t> shown{c.card.id};
    for (int i = 0; i < 12; ++i) {
        quiz.wrongThenNext();
        // The comparison runs before the push, so back() is still the question that was just
        // answered.
        EXPECT_NE(c.card.id, shown.back()) << i;
        shown.push_back(c.card.id);
    }
    EXPECT_EQ(std::set<std::int32_t>(shown.begin(), shown.begin() + 3).size(), 3u);  // every one first
    // The two lists grow differently: order takes an id the first time it is shown, while
    // topicsTotal takes a group id at each showing. One question at the start plus twelve more
    // gives 3 ids against 13 entries.
    EXPECT_EQ(Cards::order.size(), 3u);
    EXPECT_TRUE(testing::unique(Cards::order));
    EXPECT_EQ(c.topicsTotal.size(), 13u);  // one entry per question shown
    EXPECT_TRUE(quiz.t().logged(texts::selectionShown));
}

// This is the exception to the rule that the question just shown is skipped: with a single
// question there is no other choice, and the match goes on instead of returning to the setup
// screen.
TEST(QuizFaults, ASelectionOfOneQuestionShowsItAgain) {
    QuizScreen quiz(Options{.chances = gamedata::chancesTraining});
    quiz.writeBank({{1, "Alone"}}, {question(1, "Only")});
    quiz.open();
    quiz.rightThenNext();
    quiz.rightThenNext();
    EXPECT_EQ(Cards::order, std::vector<std::int32_t>{1});
    EXPECT_EQ(quiz.cards().topicsTotal.size(), 3u);
    // The header shows the number of the next right answer, not of the answers given: after two
    // right ones it reads 3 of 20.
    EXPECT_EQ(quiz.label("Header/Progress"), "3/20");
}

// A bank made by hand or imported may hold questions that cannot be played; each is named
// in the log once and left out, and a missing picture leaves the text to stand alone.
TEST(QuizFaults, QuestionsTheBankGetsWrongAreLoggedAndLeftOut) {
    // writeBank numbers the questions from 1 in list order, so the two unplayable ones are 1 and
    // 2, the one with the absent picture is 3 and the plain one is 4. The expected ids and log
    // lines below rest on that order.
    QuizScreen quiz(Options{.chances = gamedata::chancesTraining});
    auto noRight = question(1, "No right"), blank = question(1, "Blank"), missing = question(1, "Missing");
    noRight.correta = "e";
    // An answer holding only a space counts as having no text. With no picture for that answer
    // either, the question is left out.
    blank.enunciado_c = " ";
    missing.img_url = "gone.png";
    quiz.writeBank({{1, "Mixed"}}, {noRight, blank, missing, question(1, "Fine")});
    quiz.open();
    Cards& c = quiz.cards();
    std::set<std::int32_t> shown;
    // Ten right answers stay below the twenty that win, so the match is still drawing. With two
    // playable questions and no immediate repeat the draws alternate, which brings both ids into
    // the set.
    for (int i = 0; i < 10; ++i) {
        shown.insert(c.card.id);
        quiz.rightThenNext();
    }
    EXPECT_EQ(shown, (std::set<std::int32_t>{3, 4}));
    EXPECT_FALSE(quiz.shown("Card/Picture"));
    const std::string bank = quiz.t().dataFolder() + "/" + testing::bankName;
    const auto lines = quiz.t().logTexts();
    for (const std::string& expected :
         {"Question 1 of " + bank + " cannot be played: its right answer \"e\" is not one of a to d",
          "Question 2 of " + bank + " cannot be played: answer c has neither a text nor a picture"}) {
        // The count must be exactly one: a question found unplayable is remembered for the match,
        // so later draws do not log it again.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), expected), 1) << expected;
    }
    EXPECT_TRUE(quiz.t().logged("Question 3 of " + bank + ": picture \"gone.png\" is not shipped"));
}

TEST(QuizFaults, ABankOfUnplayableQuestionsReturnsToTheSetupScreen) {
    // Here the selection does hold a question, but leaving out the unplayable one empties it. The
    // outcome must equal that of a bank without questions: the same notice and the same screen.
    QuizScreen quiz;
    auto broken = question(1, "Broken");
    broken.correta = "";
    quiz.writeBank({{1, "Broken"}}, {broken});
    quiz.open();
    EXPECT_EQ(quiz.prefs().getString(gamedata::keys::Notice, ""), texts::bankEmptyKey);
    // The notice is already stored when open returns, while the scene is checked only after a
    // frame has run for the change to take effect.
    quiz.t().frames(1);
    EXPECT_EQ(quiz.engine().screens().activeName(), "Grupos");
}

TEST(QuizFaults, ASelectionWithoutQuestionsReturnsToTheSetupScreen) {
    QuizScreen quiz(Options{.grupos = "{\"Grupos\":[99]}"});
    quiz.open();
    EXPECT_TRUE(quiz.t().logged(platform::format(texts::noQuestion, quiz.t().dataFolder() + "/" + testing::bankName)));
    EXPECT_EQ(quiz.prefs().getString(gamedata::keys::Notice, ""), texts::bankEmptyKey);
    // order is static and outlives the screen, so a match that shows nothing must also leave no
    // ids of an earlier match for the question browser.
    EXPECT_TRUE(Cards::order.empty());
    quiz.t().frames(1);
    EXPECT_EQ(quiz.engine().screens().activeName(), "Grupos");
}

TEST(QuizFaults, AnEmptyBankReturnsToTheSetupScreen) {
    QuizScreen quiz(Options{.grupos = gamedata::emptySelection});
    quiz.writeBank({{1, "Empty"}}, {});
    quiz.open();
    // The log line names the file, and the topic screen is left a line to show.
    EXPECT_TRUE(quiz.t().logged("No question to show for this selection in " + quiz.t().dataFolder() + "/" +
                                testing::bankName + ": back to Grupos"));
    EXPECT_EQ(quiz.prefs().getString(gamedata::keys::Notice, ""), texts::bankEmptyKey);
    quiz.t().frames(1);
    EXPECT_EQ(quiz.engine().screens().activeName(), "Grupos");
}

// Training shares the winning count of twenty with a normal match but has no countdown: timeLeft
// stays at 0 throughout, and that 0 must not be taken for a bomb that has run out.
TEST(QuizFaults, TrainingIsAPracticeMatchWithAClockCountingUp) {
    QuizScreen quiz(Options{.chances = gamedata::chancesTraining});
    quiz.open();
    Cards& c = quiz.cards();
    EXPECT_TRUE(c.training());
    EXPECT_EQ(c.questionQuantity, 20);
    EXPECT_EQ(c.penalty, 0.0f);
    EXPECT_EQ(c.timeLeft, 0.0f);
    EXPECT_EQ(quiz.label("Header/Progress"), "1/20");
    EXPECT_EQ(quiz.label("Header/Difficulty/Label"), quiz.text("difficulty_training"));
    EXPECT_NE(quiz.text("difficulty_training"), localization::missingText);

    // The clock shows whole seconds since timer, the match's start, so 65.2 seconds read 01:05.
    quiz.t().advance(65.2f, 0.1f);
    EXPECT_EQ(quiz.label("Header/Display/Clock"), clockText(quiz.engine().time().time - c.timer));
    EXPECT_EQ(quiz.label("Header/Display/Clock"), "01:05");
    // Wrong answers cost nothing and the bomb never goes off.
    for (int i = 0; i < 10; ++i) quiz.wrongThenNext();
    EXPECT_EQ(c.timeLeft, 0.0f);
    // A miss in training still vibrates the device, once for each of the ten wrong answers, though
    // it costs no time.
    EXPECT_EQ(quiz.t().device().vibrations, 10);
    quiz.t().advance(1000.0f, 0.5f);
    EXPECT_EQ(c.phase(), Phase::Answering);
    // The expected text is taken one 0.5-second step before the engine's present time. The check
    // after 65.2 seconds needs no such allowance, since with steps of 0.1 both 65.1 and 65.2 read
    // 01:05.
    EXPECT_EQ(quiz.label("Header/Display/Clock"), clockText(quiz.engine().time().time - c.timer - 0.5f));

    for (int i = 0; i < 19; ++i) quiz.rightThenNext();
    EXPECT_EQ(quiz.pref(gamedata::keys::Progreso), 19);
    EXPECT_EQ(c.phase(), Phase::Answering);
    // answerRight does not wait out the pause as rightThenNext does, so the Winning phase can be
    // seen before the result panel opens.
    ASSERT_TRUE(quiz.answerRight());
    EXPECT_EQ(c.phase(), Phase::Winning);
    EXPECT_EQ(quiz.pref(gamedata::keys::Win), 1);
    // The ratio counts questions shown, misses included: 10 wrong and 20 right answers make 20 of
    // 30.
    EXPECT_EQ(quiz.prefs().getString(gamedata::keys::Ratio, ""), "20/30");
    // From the winning answer on, the header clock shows the score instead of the match time, and
    // it keeps doing so once the panel is open.
    EXPECT_EQ(quiz.label("Header/Display/Clock"), scoreClockText(quiz.pref(gamedata::keys::Score)));
    quiz.t().advance(testing::pause);
    EXPECT_TRUE(quiz.shown("Resultado"));
    EXPECT_EQ(quiz.label("Header/Display/Clock"), scoreClockText(quiz.pref(gamedata::keys::Score)));
}

TEST(QuizFaults, TheWinningAnswerFreezesTheCountdownAndEndsTheMatchOnce) {
    QuizScreen quiz;
    quiz.open();
    Cards& c = quiz.cards();
    // The score is the whole seconds played times a factor, so a match won in its first second
    // would score 0 and the check for a score other than 0 below would fail.
    quiz.t().advance(30.0f, 0.25f);
    // Setting the stored progress to 19 makes the next right answer the twentieth, without playing
    // the others. Only the counter moves: the statistics still know a single question, which is
    // why topicsCorrect ends with one entry.
    quiz.prefs().setInt(gamedata::keys::Progreso, 19);
    c.timeLeft = 0.3f;  // would run out within the Win task's second
    ASSERT_TRUE(quiz.answerRight());
    EXPECT_EQ(c.phase(), Phase::Winning);
    std::int32_t score = quiz.pref(gamedata::keys::Score);
    std::string topics = quiz.label("Resultado/Panel/Stats/Topics");
    std::string clock = quiz.label("Header/Display/Clock");
    EXPECT_EQ(clock, scoreClockText(score));
    // Further answers in that second count no more.
    c.respostas[static_cast<std::size_t>(quiz.wrongIndex())]->click();
    c.respostas[static_cast<std::size_t>(quiz.rightIndex())]->click();
    quiz.t().advance(2.0f);
    EXPECT_EQ(c.phase(), Phase::Won);
    // Two seconds have passed since timeLeft was set to 0.3. A countdown still running would have
    // gone below zero and set off the explosion, so the unchanged value shows that it stopped with
    // the winning answer.
    EXPECT_FLOAT_EQ(c.timeLeft, 0.3f);
    EXPECT_EQ(quiz.pref(gamedata::keys::Win), 1);
    EXPECT_EQ(quiz.pref(gamedata::keys::Score), score);
    EXPECT_NE(score, 0);
    // writeScore appends its block to the label, so a second run would lengthen the text.
    // Comparing it with the text taken right after the answer shows that the later clicks and the
    // Win task did not run it again.
    EXPECT_EQ(quiz.label("Resultado/Panel/Stats/Topics"), topics);  // writeScore ran once
    EXPECT_EQ(quiz.label("Header/Display/Clock"), clock);
    EXPECT_FALSE(quiz.shown("Crack"));
    EXPECT_EQ(c.topicsCorrect.size(), 1u);
    EXPECT_EQ(quiz.t().device().vibrations, 0);
    EXPECT_EQ(quiz.playedCount("quiz_explosion"), 0u);
}

// A translator's broken placeholder must not keep the result panel from showing.
TEST(QuizFaults, ABrokenPlaceholderInTheResultTextsStillShowsTheResult) {
    QuizScreen quiz;
    std::ifstream shipped(quiz.t().assetsFolder() + "/EN.json");
    nlohmann::json table = nlohmann::json::parse(shipped);
    for (auto& item : table["items"]) {
        if (item["key"] == texts::timeLineKey) item["value"] = "Time: {0} min {";
        // The placeholder asks for an argument that the score line is not given, and the time line
        // above ends in a brace that is never closed: two different ways for a format text to be
        // wrong.
        if (item["key"] == texts::scoreLineKey) item["value"] = "{5} points";
    }
    const std::string broken = quiz.t().dataFolder() + "/Broken.json";
    // The stream is a temporary, so it is flushed and closed at the end of this statement. The
    // load below depends on that to find the whole file.
    std::ofstream(broken) << table.dump();
    // The table is passed as a path relative to the assets folder, though it lies in the data
    // folder. It must be loaded before open, so that the match takes its texts from it.
    quiz.texts().LoadLocalizedText(std::filesystem::relative(broken, quiz.t().assetsFolder()).string());
    quiz.open();
    quiz.prefs().setInt(gamedata::keys::Progreso, 19);
    ASSERT_TRUE(quiz.answerRight());
    quiz.t().advance(2.0f);
    EXPECT_EQ(quiz.cards().phase(), Phase::Won);
    EXPECT_TRUE(quiz.shown("Resultado"));
    const std::string topics = quiz.label("Resultado/Panel/Stats/Topics");
    // A placeholder without an argument stays in the text as written, and the lines around it are
    // still put together. The minutes between "Time: " and " min {" are left unchecked.
    EXPECT_NE(topics.find("\n{5} points\nTime: "), std::string::npos) << topics;
    EXPECT_NE(topics.find(" min {"), std::string::npos) << topics;
    std::size_t named = 0;
    for (const auto& line : quiz.t().logTexts())
        named += line.find("Localized text \"quiz_time_line\" in ") == 0 || line.find("Localized text \"quiz_score_line\" in ") == 0;
    // One log line for each of the two broken texts, and no more, although both are used in the
    // same result.
    EXPECT_EQ(named, 2u);
}

// On the hard setting a single wrong answer uses up the time, and the phase is Exploded within
// that same press, before a frame has run.
TEST(QuizFaults, AfterTheExplosionAnswersCountNoMore) {
    QuizScreen quiz(Options{.chances = gamedata::chancesHard});
    quiz.open();
    Cards& c = quiz.cards();
    ASSERT_TRUE(quiz.answerWrong());
    ASSERT_EQ(c.phase(), Phase::Exploded);
    c.respostas[static_cast<std::size_t>(quiz.rightIndex())]->click();
    EXPECT_TRUE(c.topicsCorrect.empty());
    EXPECT_EQ(quiz.pref(gamedata::keys::Win), 0);
}

TEST(QuizFaults, PictureNamesShorterThanFourCharactersShowNoPicture) {
    QuizScreen quiz;
    auto odd = question(1, "Short names");
    // The names have 2, 0, 1 and 3 characters, below the four that loadAsset cuts off, so each
    // gives an empty resource name. The answers keep their texts, so the question stays playable.
    odd.img_url = "ab";
    odd.imagem_a = "";
    odd.imagem_b = "x";
    odd.imagem_c = "png";
    quiz.writeBank({{1, "Odd"}}, {odd});
    quiz.open();
    Cards& c = quiz.cards();
    EXPECT_EQ(c.card.enunciado, "Short names");
    EXPECT_FALSE(quiz.shown("Card/Picture"));
    for (int k = 0; k < 4; ++k) EXPECT_EQ(quiz.button(k).image->sprite, c.buttonSprite);
    // zoom opens its layer even when the question has no picture, and must do so without logging
    // an error.
    c.zoom();
    EXPECT_TRUE(quiz.shown("ZoomLayer"));
    for (const auto& line : quiz.t().log().lines()) EXPECT_NE(line.level, platform::LogLevel::Error) << line.text;
}

TEST(QuizStatistics, OneLinePerTopicShownThenTheTotalAndThePercentage) {
    QuizScreen quiz(Options{.grupos = "{\"Grupos\":[1,2,3]}"});
    quiz.writeBank({{1, "Topic A"}, {2, "Topic B"}, {3, "Topic C"}}, {question(1, "A1"), question(2, "B1")});
    quiz.open();
    Cards& c = quiz.cards();
    // The lists hold group ids, one per question shown and one per right answer. Group 1 was shown
    // twice and answered once (1/2), group 2 once and answered (1/1), 2/3 in total. The percentage
    // is cut, not rounded: 66.67 becomes 66%. Group 3 is selected but was not shown, so it gets no
    // line.
    c.topicsTotal = {1, 1, 2};
    c.topicsCorrect = {1, 2};
    c.writeScore();
    EXPECT_EQ(quiz.label("Resultado/Panel/Stats/Topics"), "Topic A\nTopic B\nTotal\nRight answers");
    EXPECT_EQ(quiz.label("Resultado/Panel/Stats/TopicScore"), "1/2\n1/1\n2/3\n66%");
    EXPECT_EQ(quiz.prefs().getString(gamedata::keys::Ratio, ""), "2/3");
    // The stored form differs from the panel's: right/shown and then the group's id, with neither
    // the total nor the percentage.
    EXPECT_EQ(quiz.prefs().getString(gamedata::keys::Topics, ""), "1/2 1\n1/1 2");
    // Every call appends the whole block again.
    c.writeScore();
    // The block ends without a line break, so the second one starts on the last line of the first:
    // "Right answersTopic A".
    EXPECT_EQ(quiz.label("Resultado/Panel/Stats/Topics"), "Topic A\nTopic B\nTotal\nRight answersTopic A\nTopic B\nTotal\nRight answers");
}

// The lines name each group by its id, so a class's results count alike in every language,
// whatever the group's name in this bank is.
TEST(QuizStatistics, TopicLinesNameGroupsByIdAndAddUpToTheRatio) {
    // The names are awkward on purpose: one holds a tab, two are long and differ only in their
    // last character, one is empty. None of this may reach the stored lines, which carry ids
    // alone.
    const std::string longName(70, 'x');
    QuizScreen quiz;
    quiz.writeBank({{1, "Tab\there"}, {2, longName}, {3, longName + "y"}, {4, ""}},
                   {question(1, "A1"), question(2, "B1")});
    quiz.open();
    Cards& c = quiz.cards();
    c.topicsTotal = {1, 2, 3, 4};
    c.topicsCorrect = {1, 3};
    c.writeScore();
    EXPECT_EQ(quiz.prefs().getString(gamedata::keys::Topics, ""), "1/1 1\n0/1 2\n1/1 3\n0/1 4");
    // A question of a group the bank does not list: the lines would not add up to the ratio.
    c.topicsTotal = {1, 9};
    c.topicsCorrect = {1};
    c.writeScore();
    // Group 9 would leave only "1/1 1" beside a ratio of 1/2, so no lines are stored rather than
    // some of them. The default "unset" tells an empty value that was written from a missing key,
    // and the four lines of the earlier call must be gone too.
    EXPECT_EQ(quiz.prefs().getString(gamedata::keys::Topics, "unset"), "");
}

TEST(QuizStatistics, NothingShownGivesZeroOfZero) {
    QuizScreen quiz;
    quiz.writeBank({{1, "Topic A"}}, {question(1, "A1")});
    quiz.open();
    Cards& c = quiz.cards();
    // Opening the screen has already shown a question and recorded its group. Clearing the list
    // gives a total of zero, for which the percentage must be 0 without a division by zero.
    c.topicsTotal.clear();
    c.writeScore();
    EXPECT_EQ(quiz.label("Resultado/Panel/Stats/Topics"), "Total\nRight answers");
    EXPECT_EQ(quiz.label("Resultado/Panel/Stats/TopicScore"), "0/0\n0%");
    EXPECT_EQ(quiz.prefs().getString(gamedata::keys::Ratio, ""), "0/0");
}

TEST(QuizStatistics, TheScoreCountsTheSelectedGroupsAndStoresTheEmptySelectionWhenAbsent) {
    QuizScreen quiz;
    quiz.open();
    // The key is removed after the match has opened, so the score must read the selection at the
    // winning answer. A missing selection counts as zero groups and is written back in its empty
    // form.
    quiz.prefs().deleteKey(gamedata::keys::Grupos);
    quiz.prefs().setInt(gamedata::keys::Progreso, 19);
    ASSERT_TRUE(quiz.answerRight());
    EXPECT_EQ(quiz.prefs().getString(gamedata::keys::Grupos, ""), gamedata::emptySelection);
    std::int32_t time = quiz.pref(gamedata::keys::Time);
    EXPECT_EQ(quiz.pref(gamedata::keys::Score), scoreFor(0, time));
}

TEST(QuizStatistics, ThreeSelectedGroupsWeighTheSeconds) {
    QuizScreen quiz(Options{.grupos = "{\"Grupos\":[1,2,3]}"});
    quiz.open();
    Cards& c = quiz.cards();
    quiz.prefs().setInt(gamedata::keys::Progreso, 19);
    quiz.t().advance(90.0f, 0.25f);
    // The time is read before the press, since the match time is fixed at the moment of the answer
    // and no frame runs in between.
    float now = quiz.engine().time().time;
    ASSERT_TRUE(quiz.answerRight());
    std::int32_t time = quiz.pref(gamedata::keys::Time);
    EXPECT_EQ(time, elapsedHundredths(now, c.timer));
    EXPECT_GE(time, 9000);
    EXPECT_EQ(quiz.pref(gamedata::keys::Score), scoreFor(3, time));
    // Time is in hundredths of a second, and the integer division drops the part second before the
    // factor applies: 9075 gives 90 seconds, not 90.75. The product is then rounded down as well.
    EXPECT_EQ(quiz.pref(gamedata::keys::Score), static_cast<std::int32_t>(std::floor(scoreFactor(3) * (time / 100))));
}

}  // namespace
}  // namespace quiz

namespace quiz {
namespace {

TEST(QuizFaults, AChancesCodeOutsideTheTablePlaysEasy) {
    for (std::int32_t code : {4, 7, -1, 1000}) {
        // The code has to be set before open, where the match reads its settings, so each code
        // gets a screen of its own.
        testing::Options options;
        options.chances = code;
        testing::QuizScreen quiz(options);
        quiz.open();
        Cards& c = quiz.cards();
        EXPECT_EQ(c.questionQuantity, 20) << code;  // not a win at the first right answer
        EXPECT_FLOAT_EQ(c.penalty, 120.0f) << code;
        EXPECT_FALSE(c.training()) << code;
        quiz.rightThenNext();
        EXPECT_FALSE(c.matchOver()) << code;
    }
}

}  // namespace
}  // namespace quiz

namespace quiz {
namespace {

// A damaged working copy is moved aside and copied afresh from the package: the match plays.
TEST(QuizFaults, ADamagedWorkingCopyOfTheBankIsMovedAsideAndTheMatchPlaysFromAFreshCopy) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {{"not SQLite", "this is no database, only text"}, {"empty", ""}};
    for (const auto& c : cases) {
        testing::QuizScreen quiz;
        std::string file = quiz.t().dataFolder() + "/" + testing::bankName;
        // The bad bytes take the place of the working copy before open, which is where the file is
        // checked. Binary mode keeps them exact for the comparison with the moved file below.
        std::ofstream(file, std::ios::binary) << c.bytes;
        quiz.open();
        // A countdown above zero shows that the match really started from the fresh copy, rather
        // than stopping at the file error.
        EXPECT_GT(quiz.cards().timeLeft, 0.0f) << c.what;
        bool named = false;
        for (const auto& line : quiz.t().logTexts())
            named = named || line.starts_with("Question bank file " + file + " failed its check (");
        EXPECT_TRUE(named) << c.what;
        std::ifstream moved(file + ".corrupt-1", std::ios::binary);
        // The damaged file is kept under a new name with its bytes unchanged, not deleted or
        // overwritten by the fresh copy.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(moved), {}), c.bytes) << c.what;
        EXPECT_EQ(quiz.engine().screens().activeName(), "Quiz") << c.what;
    }
}

// A bank with no usable copy: the log names the file, and the game goes back to the topics
// with a line saying why.
TEST(QuizFaults, ABankWithNoUsableCopyIsLoggedWithItsFileAndLeadsBackToTheTopics) {
    testing::QuizScreen quiz;
    // The setting names a bank that the package has no copy of either, so the recovery of the test
    // above has nothing to copy from.
    quiz.prefs().setString(gamedata::keys::Database, "DataBase-Zentrove_XX.db");
    const std::string file = quiz.t().dataFolder() + "/DataBase-Zentrove_XX.db";
    quiz.open();
    // The match must stop before its time is set: timeLeft keeps its initial 0, and that must lead
    // to the topic screen, not to an explosion.
    EXPECT_EQ(quiz.cards().timeLeft, 0.0f);  // no countdown runs
    EXPECT_TRUE(quiz.t().logged("Cannot read the question bank " + file + ": " + texts::bankUnusable));
    EXPECT_EQ(quiz.prefs().getString(gamedata::keys::Notice, ""), texts::bankUnreadableKey);
    quiz.t().frames(2);
    EXPECT_EQ(quiz.engine().screens().activeName(), "Grupos");
}

}  // namespace
}  // namespace quiz
