/*
 * Feeds small Aiken texts to importAiken and checks the three parts of its result: the cards read,
 * the questions skipped and the errors. The texts run from well-formed questions in both answer
 * styles, through questions with too few answers, to broken ones. Locations are built from the
 * file name in the options and a line number counted from 1, so the expected values follow from
 * counting the lines of each literal.
 */
#include "tools/bank/aiken_importer.h"

#include <gtest/gtest.h>

#include "tools/bank/test_support.h"

namespace bank {
namespace {

using testing::describe;
using testing::hasProblem;

// The group and the level hold different numbers, 5 and 2, so a card that had them swapped would
// fail the test.
ImportOptions options() {
    ImportOptions o;
    o.file = "quiz.txt";
    o.group = 5;
    o.groupName = "Earth";
    o.level = 2;
    return o;
}

// The second question uses lower-case letters and a lower-case "answer:", and both must give the
// same stored form: "ANSWER: A" becomes "a".
TEST(AikenImporter, ReadsQuestionsInTheOptionsGroupAndLevel) {
    const auto result = importAiken("Which is the longest river?\n"
                                    "A. Nile\n"
                                    "B) Danube\n"
                                    "C. Thames\n"
                                    "D. Seine\n"
                                    "ANSWER: A\n"
                                    "\n"
                                    "\n"
                                    "Which ocean is the largest?\n"
                                    "a. Atlantic\n"
                                    "b. Pacific\n"
                                    "c. Indian\n"
                                    "d. Arctic\n"
                                    "answer: b\n",
                                    options());
    ASSERT_TRUE(result.errors.empty()) << describe(result.errors);
    ASSERT_EQ(result.bank.cards.size(), 2u);
    const auto& first = result.bank.cards[0];
    EXPECT_EQ(first.enunciado, "Which is the longest river?");
    EXPECT_EQ(first.enunciado_b, "Danube");
    EXPECT_EQ(first.correta, "a");
    EXPECT_EQ(first.grupo_id, 5);
    EXPECT_EQ(first.nivel_id, 2);
    EXPECT_EQ(first.imagem_a, kNoPicture);
    EXPECT_EQ(result.bank.cards[1].correta, "b");
    EXPECT_EQ(result.bank.cards[1].where, "quiz.txt:9");
    ASSERT_EQ(result.bank.groups.size(), 1u);
    EXPECT_EQ(result.bank.groups[0].nome, "Earth");
}

// A question with two answers is well formed but does not fit a card, so it lands in the skipped
// list while the errors stay empty.
TEST(AikenImporter, QuestionsWithoutFourAnswersAreSkipped) {
    const auto result = importAiken("Two answers?\nA. yes\nB. no\nANSWER: A\n\n"
                                    "Four answers?\nA. 1\nB. 2\nC. 3\nD. 4\nANSWER: D\n",
                                    options());
    ASSERT_TRUE(result.errors.empty()) << describe(result.errors);
    EXPECT_TRUE(hasProblem(result.skipped, "quiz.txt:1", "has 2 answers"));
    ASSERT_EQ(result.bank.cards.size(), 1u);
    EXPECT_EQ(result.bank.cards[0].correta, "d");
}

TEST(AikenImporter, BrokenQuestionsNameTheirLine) {
    const struct {
        std::string text;
        std::string where;
        std::string reason;
    } cases[] = {
        {"Q?\nA. 1\nB. 2\nC. 3\nD. 4\n", "quiz.txt:1", "without an \"ANSWER:\" line"},
        {"Q?\nA. 1\nB. 2\nC. 3\nD. 4\n\nNext?\n", "quiz.txt:6", "a blank line before"},
        {"Q?\nA. 1\nC. 2\nANSWER: A\n", "quiz.txt:3", "expected the answer B next"},
        {"Q?\nA. 1\nB. 2\nC. 3\nD. 4\nANSWER: E\n", "quiz.txt:6", "\"e\" is not one of the question's letters"},
        {"Q?\nA. 1\nB. 2\nsomething else\nANSWER: A\n", "quiz.txt:4", "expected an answer such as"},
        {"Q?\nANSWER: A\n", "quiz.txt:2", "comes before any answer line"},
        {"Q?\nA. 1\nB. 1\nC. 3\nD. 4\nANSWER: A\n", "quiz.txt:1", "answers a and b are the same"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto result = importAiken(c.text, options());
        EXPECT_TRUE(hasProblem(result.errors, c.where, c.reason)) << describe(result.errors);
    }
}

// The leftover "ANSWER: A" of the broken question must not raise a second error; reading picks up
// again after the blank line, at "R?".
TEST(AikenImporter, AfterABrokenQuestionTheNextOneIsStillRead) {
    const auto result = importAiken("Q?\nA. 1\nC. 2\nANSWER: A\n\nR?\nA. 1\nB. 2\nC. 3\nD. 4\nANSWER: C\n", options());
    EXPECT_EQ(result.errors.size(), 1u) << describe(result.errors);
    ASSERT_EQ(result.bank.cards.size(), 1u);
    EXPECT_EQ(result.bank.cards[0].enunciado, "R?");
}

}  // namespace
}  // namespace bank
