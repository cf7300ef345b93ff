/*
 * Tests the checks on small banks built in memory. Most tests walk a table: each row changes a
 * bank from `validBank`, runs one check and compares the problems with a fragment of the expected
 * message, a null fragment meaning that none may appear. The checks are called directly and not
 * through `checkContent`, so a count of problems covers one check alone.
 */
#include "tools/bank/content_checker.h"

#include <gtest/gtest.h>

#include <functional>

#include "tools/bank/test_support.h"

namespace bank {
namespace {

using testing::describe;
using testing::hasProblem;
using testing::validBank;

// Exactly 12 characters, the limit set in the text length test, so it must pass where one
// character more fails.
constexpr const char* kTwelveChars = "Planet Mars!";

// `count` questions in group 1, at the levels and with the right letters given in turn.
Bank spreadBank(int count, const std::vector<int>& levels, const std::string& letters) {
    auto bank = validBank(count);
    bank.levels = {{1, "Basic", "EN:level1"}, {2, "Intermediate", "EN:level2"}, {3, "Advanced", "EN:level3"}};
    for (int i = 0; i < count; ++i) {
        // The patterns repeat by index: with levels {1, 2, 1, 2, 3} the sixth question is at level
        // 1 again. Both patterns must be non-empty, or the remainder would divide by zero.
        bank.cards[i].nivel_id = levels[i % levels.size()];
        bank.cards[i].correta = std::string(1, letters[i % letters.size()]);
    }
    return bank;
}

TEST(ContentChecker, TheLanguageComesFromTheBanksName) {
    // The rows cover a built database, a source folder with and without its final slash, and a
    // file inside such a folder. The last three hold no known language: "my_bank.db" has an
    // underscore but only "bank" after it, and "chemistry.jsonl" has no folder.
    const struct {
        const char* name;
        std::optional<DecimalMark> mark;
    } cases[] = {
        {"build/assets/DataBase-Zentrove_EN.db", DecimalMark::Point},
        {"DataBase-Zentrove_PT.db", DecimalMark::Comma},
        {"assets/banks/src/SP", DecimalMark::Comma},
        {"assets/banks/src/SP/", DecimalMark::Comma},
        {"assets/banks/src/EN/04-physics.jsonl", DecimalMark::Point},
        {"my_bank.db", std::nullopt},
        {"chemistry.jsonl", std::nullopt},
        {"src/FR", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decimalMarkOf(c.name), c.mark);
    }
}

TEST(ContentChecker, EachLanguageWritesDecimalsItsOwnWay) {
    // Rows come in pairs of allowed and foreign forms for each mark. "1,23,456" is one run of
    // digits and so one problem, "0.001" must not pass as grouped thousands, and a sentence ending
    // in "9.5." must not draw its full stop into the number.
    const struct {
        DecimalMark mark;
        const char* text;
        const char* problem;  // nullptr when the text is right
    } cases[] = {
        {DecimalMark::Point, "It weighs 0.5 kg.", nullptr},
        {DecimalMark::Point, "It weighs 0,5 kg.", "writes 0,5; this language writes decimals with a point (0.5)"},
        {DecimalMark::Point, "About 12,5 km", "writes 12,5"},
        {DecimalMark::Point, "Light covers 300,000 km each second.", nullptr},
        {DecimalMark::Point, "1,234,567.25 people", nullptr},
        {DecimalMark::Point, "1,23,456 is grouped wrongly", "writes 1,23,456"},
        {DecimalMark::Point, "At 10:30, a 3:2 ratio, 3/4 of a pie, H2O", nullptr},
        {DecimalMark::Point, "It ends at about 9.5.", nullptr},
        {DecimalMark::Comma, "Pesa 0,5 kg.", nullptr},
        {DecimalMark::Comma, "Pesa 0.5 kg.", "writes 0.5; this language writes decimals with a comma (0,5)"},
        {DecimalMark::Comma, "c = 3.0 × 10⁸ m/s", "writes 3.0"},
        {DecimalMark::Comma, "Mede 0.001 m", "writes 0.001"},
        {DecimalMark::Comma, "A luz percorre 300.000 km por segundo.", nullptr},
        {DecimalMark::Comma, "Hay 1.000,5 litros y 8 849 metros.", nullptr},
        {DecimalMark::Comma, "Às 10:30, 3/4 da pizza; fim em 9,5.", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto bank = validBank(1);
        bank.cards[0].comentario = c.text;
        const auto problems = checkDecimalMarks(bank, c.mark);
        if (c.problem == nullptr) {
            EXPECT_TRUE(problems.empty()) << describe(problems);
        } else {
            // One wrong number gives exactly one problem, which also shows that the other texts of
            // the bank add none. The assertion ends the test here if the count is off.
            ASSERT_EQ(problems.size(), 1u) << describe(problems);
            EXPECT_TRUE(hasProblem(problems, "bank:101", std::string("\"comentario\" ") + c.problem))
                << describe(problems);
        }
    }
}

TEST(ContentChecker, DecimalsAreCheckedInEveryTextAQuestionShows) {
    auto bank = validBank(1);
    // Three different columns get a decimal point. The lone 1 in the statement and in the hint has
    // no mark and must not be counted, which leaves three problems.
    bank.cards[0].enunciado = "What is 1.5 + 1?";
    bank.cards[0].enunciado_c = "2.5";
    bank.cards[0].dica = "Add 1 to 1.5.";
    const auto problems = checkDecimalMarks(bank, DecimalMark::Comma);
    EXPECT_EQ(problems.size(), 3u) << describe(problems);
    for (const char* column : {"\"enunciado\" writes 1.5", "\"enunciado_c\" writes 2.5", "\"dica\" writes 1.5"}) {
        EXPECT_TRUE(hasProblem(problems, "bank:101", column)) << describe(problems);
    }
    // The same bank is right for a language with decimal points, so the problems above come from
    // the mark alone.
    EXPECT_TRUE(checkDecimalMarks(bank, DecimalMark::Point).empty());
}

TEST(ContentChecker, PictureCaptionsMustNotGiveThePictureAway) {
    // "3/4" is reported for its digits though the statement never mentions it, while "120°" is
    // fine as a plain answer without a picture. "Ring" is only part of "rings", and "X" stands in
    // the statement as a word but is shorter than the three characters a name needs.
    const struct {
        const char* label;
        const char* statement;
        const char* caption;
        const char* picture;
        const char* problem;
    } cases[] = {
        {"a fraction under a pie", "Which pie shows 6/8?", "3/4", "pie.png", "holds a number"},
        {"an angle", "Which angle is obtuse?", "120°", "angle.png", "holds a number"},
        {"a number without picture", "Which angle is obtuse?", "120°", kNoPicture, nullptr},
        {"the asked name", "Which picture shows a spiral galaxy?", "Spiral", "spiral.png", "is named in the statement"},
        {"the asked name in capitals", "WHICH IS A SPIRAL GALAXY?", "spiral galaxy", "spiral.png", "is named in"},
        {"part of a longer word", "Which planet has rings around it?", "Ring", "ring.png", nullptr},
        {"a caption that describes", "Which picture shows a spiral galaxy?", "Pinwheel", "spiral.png", nullptr},
        {"a letter", "Which diagram shows X joined to Y?", "X", "x.png", nullptr},
        {"no caption", "Which pie shows 6/8?", "", "pie.png", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto bank = validBank(1);
        bank.cards[0].enunciado = c.statement;
        // Caption and picture go to the same answer, c, because the check looks at them as a pair;
        // the expected message names that letter.
        bank.cards[0].enunciado_c = c.caption;
        bank.cards[0].imagem_c = c.picture;
        const auto problems = checkCaptions(bank);
        if (c.problem == nullptr) {
            EXPECT_TRUE(problems.empty()) << describe(problems);
        } else {
            EXPECT_TRUE(hasProblem(problems, "bank:101", std::string("of picture answer c ") + c.problem))
                << describe(problems);
        }
    }
}

TEST(ContentChecker, GroupsHoldTheirSizeLevelsAndLetters) {
    ContentRules rules;
    rules.groupSize = 20;
    rules.levelShares = {40, 40, 20};
    rules.letterSpread = 1;
    // 20 questions at levels 1, 2, 1, 2, 3 (40/40/20) with letters a, b, c, d in turn.
    const auto even = spreadBank(20, {1, 2, 1, 2, 3}, "abcd");
    EXPECT_TRUE(checkGroupSpread(even, rules).empty()) << describe(checkGroupSpread(even, rules));

    // Every row is measured by the same rules. With 19 questions the levels hold 8, 8 and 3 (42,
    // 42 and 16%) and the letters differ by 1, so only the size is wrong. Some rows break more
    // than one share: {1, 1, 1, 2, 3} puts 60% at level 1 and leaves 20% at level 2. For that
    // reason the loop looks for one problem and doesn't count them.
    const struct {
        const char* label;
        int count;
        std::vector<int> levels;
        std::string letters;
        const char* problem;
    } cases[] = {
        {"too few", 19, {1, 2, 1, 2, 3}, "abcd", "group 1 \"Astronomy\" has 19 questions; each group holds 20"},
        {"level 1 too big", 20, {1, 1, 1, 2, 3}, "abcd", "has 12 of its 20 questions (60%) at level 1 \"Basic\""},
        {"level 3 empty", 20, {1, 2}, "abcd", "has 0 of its 20 questions (0%) at level 3 \"Advanced\"; about 20%"},
        {"letters uneven", 20, {1, 2, 1, 2, 3}, "aabcd", "right letters a 8, b 4, c 4, d 4; they may differ by at most 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto problems = checkGroupSpread(spreadBank(c.count, c.levels, c.letters), rules);
        EXPECT_TRUE(hasProblem(problems, "EN:group", c.problem)) << describe(problems);
    }
    // 21 questions: 9, 8 and 4 (43/38/19 %) are within the tolerance; one letter ahead is fine.
    rules.groupSize = 21;
    EXPECT_TRUE(checkGroupSpread(spreadBank(21, {1, 2, 1, 2, 3}, "abcd"), rules).empty());
    // One level and one letter throughout is as uneven as a group can be, yet default rules ask
    // for no spread.
    EXPECT_TRUE(checkGroupSpread(spreadBank(20, {1}, "a"), ContentRules{}).empty());
    ContentRules twoShares;
    twoShares.levelShares = {50, 50};
    // A wrong number of shares concerns the rules as a whole, so the problem carries the bank's
    // name and not a group's.
    EXPECT_TRUE(hasProblem(checkGroupSpread(even, twoShares), "EN", "2 level shares asked for 3 levels"));
}

TEST(ContentChecker, TextsFitTheScreenAndEveryQuestionIsExplained) {
    ContentRules rules;
    rules.maxStatement = 12;
    rules.maxAnswer = 12;
    rules.maxExplanation = 12;
    rules.explanations = true;
    // Each row changes a card whose texts are within the limits. In the "long answer" row, d has
    // exactly 12 characters and b has 13, so only b may be reported. The blank explanation is
    // short enough for its limit and fails only for being empty.
    const struct {
        const char* label;
        std::function<void(Card&)> change;
        const char* problem;  // nullptr: no problem
    } cases[] = {
        {"all at the limit", [](Card& c) { c.enunciado = c.enunciado_a = c.comentario = kTwelveChars; }, nullptr},
        {"accents count as one", [](Card& c) { c.enunciado = "Ésta é ótima"; }, nullptr},
        {"long statement", [](Card& c) { c.enunciado = "Planet Mars!?"; }, "the statement has 13 characters; at most 12"},
        {"long answer", [](Card& c) { c.enunciado_d = "Mercury, the"; c.enunciado_b = "Jupiter, gas!"; }, "answer b has 13"},
        {"answer e is not shown", [](Card& c) { c.enunciado_e = "Pluto, the dwarf"; }, nullptr},
        {"long explanation", [](Card& c) { c.comentario = "It is a giant."; }, "the explanation has 14 characters"},
        {"no explanation", [](Card& c) { c.comentario = " "; }, "the explanation \"comentario\" is empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto bank = validBank(1);
        // Short texts replace those of `validBank` so that they fit the limit of 12 and a row's
        // own change is the only possible cause of a problem.
        bank.cards[0].enunciado = "Largest?";
        bank.cards[0].comentario = "A giant.";
        c.change(bank.cards[0]);
        const auto problems = checkTexts(bank, rules);
        if (c.problem == nullptr) {
            EXPECT_TRUE(problems.empty()) << describe(problems);
        } else {
            ASSERT_EQ(problems.size(), 1u) << describe(problems);
            EXPECT_TRUE(hasProblem(problems, "bank:101", c.problem)) << describe(problems);
        }
    }
    auto unexplained = validBank(1);
    unexplained.cards[0].comentario.clear();
    // Explanations are optional by default, so an empty one passes.
    EXPECT_TRUE(checkTexts(unexplained, ContentRules{}).empty());
    auto longStatement = validBank(1);
    longStatement.cards[0].enunciado = std::string(500, 'x');
    // 500 characters exceed the default limit for statements, and nothing else in the card is
    // reported.
    EXPECT_EQ(checkTexts(longStatement, ContentRules{}).size(), 1u);
    ContentRules noLimit;
    // Zero lifts the limit on statements only; the other two keep their defaults, and the same
    // card now passes.
    noLimit.maxStatement = 0;
    EXPECT_TRUE(checkTexts(longStatement, noLimit).empty());
}

}  // namespace
}  // namespace bank
