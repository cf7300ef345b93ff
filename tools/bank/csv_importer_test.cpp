#include "tools/bank/csv_importer.h"

#include <gtest/gtest.h>

#include "tools/bank/test_support.h"

namespace bank {
namespace {

using testing::describe;
using testing::hasProblem;

// Names twelve columns, so a row used with it needs eleven commas, or it fails on its width before
// its cells are looked at.
constexpr const char* kHeader = "group,group_name,level,statement,picture,a,b,c,d,correct,hint,comment\n";

ImportOptions optionsFor(const std::string& file) {
    ImportOptions options;
    options.file = file;
    return options;
}

TEST(CsvImporter, ASpreadsheetBecomesABank) {
    // The leading bytes are the UTF-8 byte order mark; left in place, they would make the first
    // column name unknown. The statement in the first row holds a comma inside quotes and must
    // stay one field.
    const std::string text = std::string("\xEF\xBB\xBF") + kHeader +
                             "3,Chemistry,2,\"Symbol of sodium, the metal?\",,S,So,Na,Sd,C,From natrium,Latin\n"
                             "3,,1,Water is made of?,water.png,H2O,CO2,O2,NaCl,a,,\n"
                             ",,,,,,,,,,,\n"
                             "4,Physics,,Unit of force?,,newton,joule,watt,pascal,a,,\n";
    const auto result = importCsv(text, optionsFor("teacher.csv"));
    ASSERT_TRUE(result.errors.empty()) << describe(result.errors);
    ASSERT_EQ(result.bank.cards.size(), 3u);
    const auto& first = result.bank.cards[0];
    EXPECT_EQ(first.id, 1);
    EXPECT_EQ(first.grupo_id, 3);
    EXPECT_EQ(first.nivel_id, 2);
    EXPECT_EQ(first.enunciado, "Symbol of sodium, the metal?");
    EXPECT_EQ(first.correta, "c");
    EXPECT_EQ(first.dica, "From natrium");
    EXPECT_EQ(first.img_url, kNoPicture);
    EXPECT_EQ(first.where, "teacher.csv:2");
    EXPECT_EQ(result.bank.cards[1].img_url, "water.png");
    // The row of bare commas is skipped and uses up no number, so the question after it is the
    // third.
    EXPECT_EQ(result.bank.cards[2].id, 3);
    EXPECT_EQ(result.bank.cards[2].nivel_id, kDefaultLevel);
    ASSERT_EQ(result.bank.groups.size(), 2u);
    EXPECT_EQ(result.bank.groups[0].nome, "Chemistry");
    EXPECT_EQ(result.bank.groups[1].nome, "Physics");
    ASSERT_EQ(result.bank.levels.size(), 2u);
}

// The header mixes capitals, the bank's own names and the short names a to d. Its six semicolons
// and no commas settle the delimiter, and the id 7 from the file is kept rather than numbered from
// 1.
TEST(CsvImporter, SemicolonsIdsAndTheBanksOwnColumnNamesWork) {
    const auto result = importCsv("ID;Enunciado;A;B;C;D;Correta\n"
                                  "7;Capital do Brasil?;Rio;Brasília;Salvador;Recife;b\n",
                                  optionsFor("brasil.csv"));
    ASSERT_TRUE(result.errors.empty()) << describe(result.errors);
    ASSERT_EQ(result.bank.cards.size(), 1u);
    EXPECT_EQ(result.bank.cards[0].id, 7);
    EXPECT_EQ(result.bank.cards[0].enunciado_b, "Brasília");
    // Without a group column the questions go to --group, named after the file.
    EXPECT_EQ(result.bank.cards[0].grupo_id, kDefaultGroup);
    EXPECT_EQ(result.bank.groups[0].nome, "brasil");
}

TEST(CsvImporter, BadRowsAreNamedByTheirLine) {
    const struct {
        std::string row;
        std::string reason;
    } cases[] = {
        {"3,Chemistry,1,Q?,,w,x,y,z,e,,", "the right answer \"e\" must be one of the letters a, b, c, d"},
        {"3,Chemistry,1,Q?,,w,x,y,z,,,", "the right answer \"\""},
        {"three,Chemistry,1,Q?,,w,x,y,z,a,,", "the group \"three\" must be a whole number"},
        {"3,Chemistry,0,Q?,,w,x,y,z,a,,", "the level \"0\" must be a whole number"},
        {"3,Chemistry,1,Q?,,w,x,y,z,a", "the row has 10 fields but the header has 12"},
        {"3,Chemistry,1,,,w,x,y,z,a,,", "the statement \"enunciado\" is empty"},
        {"3,Chemistry,1,Q?,,w,x,,z,a,,", "answer c has no text and no picture"},
        {"3,Chemistry,1,Q?,moon,w,x,y,z,a,,", "three-letter extension"},
        {"3,Biology,1,Q?,,w,x,y,z,a,,", "group 3 is named \"Biology\" here but \"Chemistry\""},
        {"3,Chemistry,1,\"Q?,,w,x,y,z,a,,", "never closed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const auto text = std::string(kHeader) + "3,Chemistry,1,Good?,,w,x,y,z,a,,\n" + c.row + "\n";
        const auto result = importCsv(text, optionsFor("teacher.csv"));
        EXPECT_TRUE(hasProblem(result.errors, "teacher.csv:3", c.reason)) << describe(result.errors);
    }
}

TEST(CsvImporter, HeaderAndEncodingProblemsStopTheImport) {
    const struct {
        std::string text;
        std::string where;
        std::string reason;
    } cases[] = {
        {"statement,a,b,c,correct\nQ?,w,x,y,a\n", "teacher.csv:1", "the header has no column \"d\""},
        {"statement,a,b,c,d,correct,answer\nQ?,w,x,y,z,a,b\n", "teacher.csv:1", "unknown column \"answer\""},
        {"statement,a,b,c,d,correct,A\n", "teacher.csv:1", "the column \"a\" is given twice"},
        {"statement,a,b,c,d,correct\nQ\xE9?,w,x,y,z,a\n", "teacher.csv:2", "not UTF-8 text"},
        {"", "teacher.csv", "no header row"},
        {"statement,a,b,c,d,correct\n", "teacher.csv", "no question to import"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto result = importCsv(c.text, optionsFor("teacher.csv"));
        EXPECT_TRUE(hasProblem(result.errors, c.where, c.reason)) << describe(result.errors);
        EXPECT_TRUE(result.bank.cards.empty());
    }
}

TEST(CsvImporter, ProblemsComeInLineOrder) {
    const auto text = std::string(kHeader) + "3,Chemistry,1,Q?,,w,x,y,z,a,,\n" + "3,Chemistry,1,,,w,x,y,z,a,,\n" +
                      "3,Chemistry,1,Q?,,w,x,y,z,q,,\n";
    const auto result = importCsv(text, optionsFor("t.csv"));
    ASSERT_EQ(result.errors.size(), 2u) << describe(result.errors);
    EXPECT_EQ(result.errors[0].where, "t.csv:3");
    EXPECT_EQ(result.errors[1].where, "t.csv:4");
}

}  // namespace
}  // namespace bank
