/*
 * Feeds small GIFT texts to importGift and checks the three places a question can end up: a card
 * in the bank, an entry in `skipped`, or an entry in `errors`. One test follows four good
 * questions field by field; the other two run tables of single questions and look for a problem
 * with the right location and reason. Every text is imported under the name "export.gift", so
 * expected locations are that name plus a line number.
 */
#include "tools/bank/gift_importer.h"

#include <gtest/gtest.h>

#include "tools/bank/test_support.h"

namespace bank {
namespace {

using testing::describe;
using testing::hasProblem;

// Group and level keep their defaults, because these tests look at the questions and not at the
// rows built around them.
ImportOptions options() {
    ImportOptions o;
    o.file = "export.gift";
    return o;
}

TEST(GiftImporter, ReadsMultipleChoiceQuestions) {
    const auto result = importGift("// exported from a course\n"
                                   "$CATEGORY: $course$/Chemistry\n"
                                   "\n"
                                   "::Q1:: What is the symbol of gold? {\n"
                                   "  ~Ag # silver\n"
                                   "  =Au # from aurum\n"
                                   "  ~Gd\n"
                                   "  ~Go\n"
                                   "}\n"
                                   "\n"
                                   "The sum 2 \\+ 2 \\= {~3 ~5 =4 ~22} in base ten.\n"
                                   "\n"
                                   "::Q3::[html]<p>Which gas do plants take in?</p>{=<b>CO2</b> ~O2 ~N2 ~He "
                                   "####Plants use &quot;CO2&quot; to make sugar.}\n"
                                   "\n"
                                   "The sun is a {=star ~planet ~moon ~comet}.\n",
                                   options());
    ASSERT_TRUE(result.errors.empty()) << describe(result.errors);
    EXPECT_TRUE(result.skipped.empty()) << describe(result.skipped);
    // Fatal on purpose: the lines below index cards 0 to 3, which would read past the end if a
    // question were missing.
    ASSERT_EQ(result.bank.cards.size(), 4u);
    const auto& gold = result.bank.cards[0];
    EXPECT_EQ(gold.where, "export.gift:4");
    EXPECT_EQ(gold.enunciado, "What is the symbol of gold?");
    EXPECT_EQ(gold.enunciado_a, "Ag");
    EXPECT_EQ(gold.enunciado_b, "Au");
    EXPECT_EQ(gold.correta, "b");
    // Au is the right answer and its feedback becomes the comment; the feedback on Ag does not
    // appear.
    EXPECT_EQ(gold.comentario, "from aurum");
    const auto& sum = result.bank.cards[1];
    // The answer block in mid-sentence becomes a blank. "\=" loses its backslash, while "\+" keeps
    // it because "+" is not a character that GIFT escapes.
    EXPECT_EQ(sum.enunciado, "The sum 2 \\+ 2 = _____ in base ten.");
    EXPECT_EQ(sum.correta, "c");
    const auto& gas = result.bank.cards[2];
    EXPECT_EQ(gas.enunciado, "Which gas do plants take in?");
    EXPECT_EQ(gas.enunciado_a, "CO2");
    EXPECT_EQ(gas.correta, "a");
    // General feedback, after "####", also fills the comment, with its entities decoded.
    EXPECT_EQ(gas.comentario, "Plants use \"CO2\" to make sugar.");
    EXPECT_EQ(result.bank.cards[3].enunciado, "The sun is a _____.");
}

TEST(GiftImporter, OtherKindsOfQuestionAreReportedAndSkipped) {
    const struct {
        std::string question;
        std::string reason;
    } cases[] = {
        {"The sun is a star.{T}", "true-or-false"},
        {"The sun is a star.{FALSE#It is.}", "true-or-false"},
        {"Name the red planet.{=Mars =mars}", "short-answer"},
        {"Match.{=cat -> meow =dog -> woof =cow -> moo}", "matching"},
        {"Pi to two places?{#3.14:0.01}", "numerical"},
        {"Describe a cell.{}", "essay"},
        {"Describe a cell.{####Look at the nucleus.}", "essay"},
        {"Read this text first.", "description"},
        {"Pick two.{~%50%a ~%50%b ~%-100%c ~%-100%d}", "partial credit"},
        {"Pick one.{=a =b ~c ~d}", "more than one answer is marked right"},
        {"Three?{=a ~b ~c}", "has 3 answers"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.question);
        const auto result = importGift("\n" + c.question + "\n", options());
        EXPECT_TRUE(hasProblem(result.skipped, "export.gift:2", c.reason)) << describe(result.skipped);
        EXPECT_TRUE(result.bank.cards.empty());
    }
}

TEST(GiftImporter, BrokenQuestionsNameTheirLine) {
    const struct {
        std::string text;
        std::string reason;
    } cases[] = {
        {"Q?{=a ~b ~c ~d\n\n", "never closed"},
        {"Q?{~a ~b ~c ~d}", "no answer is marked right"},
        {"Q?{a =b ~c ~d ~e}", "must start with = (right) or ~ (wrong)"},
        {"::Title Q?{=a ~b ~c ~d}", "the title"},
        {"Q?{=a ~b ~a ~d}", "answers a and c are the same"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto result = importGift("Good?{=1 ~2 ~3 ~4}\n\n" + c.text + "\n", options());
        EXPECT_TRUE(hasProblem(result.errors, "export.gift:3", c.reason)) << describe(result.errors);
    }
}

}  // namespace
}  // namespace bank
