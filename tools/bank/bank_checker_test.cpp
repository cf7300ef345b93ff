/*
 * Starts from banks that pass the checks, breaks one thing at a time and looks for the problem
 * that must follow, by its location and a part of its message. The sample cards are numbered from
 * 101 and located as "bank:101" and so on, which is where the expected locations come from. The
 * later tests cover what a table of single faults cannot: answers made of pictures, a real picture
 * folder, group sizes and the comparison of translations.
 */
#include "tools/bank/bank_checker.h"

#include <gtest/gtest.h>

#include <functional>

#include "tools/bank/test_support.h"

namespace bank {
namespace {

using testing::describe;
using testing::hasProblem;
using testing::ScratchFolder;
using testing::validBank;

// The bank holds exactly the default minimum of questions, so this also fixes the limit as
// inclusive.
TEST(BankChecker, AValidBankHasNoProblem) {
    const auto bank = validBank(kDefaultMinGroupSize);
    EXPECT_TRUE(checkBanks({bank}, {}).empty()) << describe(checkBanks({bank}, {}));
}

// Each case gets a fresh bank of three cards, so faults do not add up. Only checkRows runs, as
// three cards would fall short of the group minimum. The test asks that the expected problem is
// present and lets others stand beside it.
TEST(BankChecker, EachBrokenRuleIsReportedOnItsRow) {
    const struct {
        const char* label;
        std::function<void(Bank&)> breakIt;
        std::string where;
        std::string reason;
    } cases[] = {
        {"right letter e", [](Bank& b) { b.cards[1].correta = "e"; }, "bank:102", "\"correta\" is \"e\""},
        {"capital letter", [](Bank& b) { b.cards[1].correta = "B"; }, "bank:102", "one of a, b, c, d"},
        {"two letters", [](Bank& b) { b.cards[1].correta = "ab"; }, "bank:102", "one of a, b, c, d"},
        {"no group row", [](Bank& b) { b.cards[0].grupo_id = 9; }, "bank:101", "\"grupo_id\" 9 is not a group"},
        {"no level row", [](Bank& b) { b.cards[0].nivel_id = 4; }, "bank:101", "\"nivel_id\" 4 is not a level"},
        {"same question id", [](Bank& b) { b.cards[2].id = 101; }, "bank:103", "question id 101 is already used at bank:101"},
        {"same group id", [](Bank& b) { b.groups.push_back({1, "Again", "x:9"}); }, "x:9", "group id 1 is already used"},
        {"short picture name", [](Bank& b) { b.cards[0].imagem_c = ".pn"; }, "bank:101", "\"imagem_c\": the picture name \".pn\" is shorter"},
        {"empty picture name", [](Bank& b) { b.cards[0].img_url = ""; }, "bank:101", "\"img_url\""},
        {"no extension", [](Bank& b) { b.cards[0].imagem_dica = "moonpng"; }, "bank:101", "three-letter extension"},
        {"folder in name", [](Bank& b) { b.cards[0].img_url = "../x.png"; }, "bank:101", "without folders"},
        {"empty statement", [](Bank& b) { b.cards[0].enunciado = "  "; }, "bank:101", "statement \"enunciado\" is empty"},
        {"empty answer", [](Bank& b) { b.cards[0].enunciado_d = ""; }, "bank:101", "answer d has no text and no picture"},
        {"same answers", [](Bank& b) { b.cards[0].enunciado_c = "Jupiter "; }, "bank:101", "answers b and c are the same"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto bank = validBank(3);
        c.breakIt(bank);
        const auto problems = checkRows(bank, std::nullopt);
        EXPECT_TRUE(hasProblem(problems, c.where, c.reason)) << describe(problems);
    }
}

// Without text the four answers are told apart by their picture names alone. No folder is given,
// so the files need not exist.
TEST(BankChecker, AnAnswerMayBeAPictureAlone) {
    auto bank = validBank(1);
    for (auto text : {&Card::enunciado_a, &Card::enunciado_b, &Card::enunciado_c, &Card::enunciado_d}) {
        bank.cards[0].*text = "";
    }
    bank.cards[0].imagem_a = "ring.png";
    bank.cards[0].imagem_b = "cube.png";
    bank.cards[0].imagem_c = "cone.png";
    bank.cards[0].imagem_d = "ball.png";
    EXPECT_TRUE(checkRows(bank, std::nullopt).empty()) << describe(checkRows(bank, std::nullopt));
}

// The folder holds moon.png but not mars.png, so exactly one problem may appear. The picture
// fields left alone add none, and without a folder the same bank passes.
TEST(BankChecker, PicturesMustBeShippedWhenTheFolderIsGiven) {
    ScratchFolder pictures;
    pictures.write("moon.png", "png");
    auto bank = validBank(1);
    bank.cards[0].img_url = "moon.png";
    bank.cards[0].imagem_a = "mars.png";
    const auto problems = checkRows(bank, pictures.path());
    ASSERT_EQ(problems.size(), 1u) << describe(problems);
    EXPECT_TRUE(hasProblem(problems, "bank:101", "\"imagem_a\": the picture \"mars.png\" is not among the pictures"));
    EXPECT_TRUE(checkRows(bank, std::nullopt).empty());
}

// The sample bank has 29 cards, all in group 1, and the added group has none. A minimum of 30
// catches both groups, 29 leaves only the empty one, and 0 leaves neither.
TEST(BankChecker, GroupsSmallerThanTheMinimumAreReported) {
    auto bank = validBank(kDefaultMinGroupSize - 1);
    bank.groups.push_back({2, "Biology", "EN:biology"});
    const auto problems = checkGroupSizes(bank, kDefaultMinGroupSize);
    EXPECT_TRUE(hasProblem(problems, "EN:group", "group 1 \"Astronomy\" has 29 questions"));
    EXPECT_TRUE(hasProblem(problems, "EN:biology", "group 2 \"Biology\" has 0 questions"));
    EXPECT_TRUE(checkGroupSizes(bank, kDefaultMinGroupSize - 1).size() == 1u);
    EXPECT_TRUE(checkGroupSizes(bank, 0).empty());
}

TEST(BankChecker, TranslationsMustHoldTheSameIdsGroupsAndLetters) {
    const auto english = validBank(3, "EN");
    auto portuguese = validBank(3, "PT");
    // The sample cards share their locations across banks. Renaming these shows that a difference
    // is reported on the translation's row and not on the reference's.
    for (auto& card : portuguese.cards) card.where = "PT:" + std::to_string(card.id);
    portuguese.cards[0].correta = "c";
    portuguese.cards[1].grupo_id = 2;
    portuguese.cards[2].nivel_id = 3;
    portuguese.cards.push_back(testing::validCard(199));
    portuguese.cards.back().where = "PT:199";
    portuguese.groups.push_back({2, "Biologia", "PT:group2"});
    // One card fewer than the English bank: 101 and 102 are there, and 103 has to be reported at
    // its row in the reference.
    auto spanish = validBank(2, "SP");

    const auto problems = checkSameContent(english, portuguese);
    EXPECT_TRUE(hasProblem(problems, "PT:101", "question 101 has the right answer \"c\" here but \"b\" in EN"));
    EXPECT_TRUE(hasProblem(problems, "PT:102", "question 102 is in group 2 here but in group 1 in EN"));
    EXPECT_TRUE(hasProblem(problems, "PT:103", "question 103 is at level 3 here but at level 1 in EN"));
    EXPECT_TRUE(hasProblem(problems, "PT:199", "question 199 is not in EN"));
    EXPECT_TRUE(hasProblem(problems, "PT:group2", "group 2 is not in EN"));
    EXPECT_TRUE(hasProblem(checkSameContent(english, spanish), "bank:103", "question 103 is missing from SP"));
    EXPECT_TRUE(checkSameContent(english, validBank(3, "SP")).empty());
}

}  // namespace
}  // namespace bank
