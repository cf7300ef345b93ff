// Runs the built zentrove-bank as a process, as the build and a teacher do.
#include <gtest/gtest.h>

#include <string>

#include "core/testing/program_run.h"
#include "tools/bank/bank_file.h"
#include "tools/bank/test_support.h"

namespace bank {
namespace {

using testing::ScratchFolder;

// ZENTROVE_BANK_TOOL is the program to start, set by the build. The tests read the exit status and
// search `output` for problem lines as well as for results.
core::testing::ProgramRun runTool(const std::vector<std::string>& arguments) {
    return core::testing::runProgram(ZENTROVE_BANK_TOOL, arguments);
}

// The "\n" stands outside the raw string, where it is a real line break; inside it would be a
// backslash and an n. One line per row is what lets the tests predict line numbers.
constexpr const char* kLevels = R"({"type":"level","id":1,"nome":"Basic"})" "\n";
constexpr const char* kGroup = R"({"type":"group","id":1,"nome":"Astronomy"})" "\n";

// A question that fits kGroup and kLevels, both with id 1. It names no pictures, which a source
// may leave out. `right` goes in unchecked, so a test can pass a letter that is not allowed.
std::string questionLine(int id, const std::string& right) {
    return R"({"type":"question","id":)" + std::to_string(id) +
           R"(,"grupo_id":1,"nivel_id":1,"enunciado":"Largest planet?","enunciado_a":"Mars",)"
           R"("enunciado_b":"Jupiter","enunciado_c":"Venus","enunciado_d":"Earth","enunciado_e":"Pluto",)"
           R"("correta":")" + right + R"(","dica":"Red spot.","comentario":"A gas giant."})" "\n";
}

// Goes the whole way: sources to database, database back to rows, then the check and the summary
// on the result.
TEST(BankToolSystem, BuildsABankFromAFolderOfSources) {
    ScratchFolder folder;
    folder.write("EN/00-levels.jsonl", kLevels);
    folder.write("EN/01-astronomy.jsonl", std::string(kGroup) + questionLine(101, "b") + questionLine(102, "d"));
    const auto bank = folder / "DataBase-Zentrove_EN.db";
    const auto run = runTool({"build", (folder / "EN").string(), "-o", bank.string()});
    // Stops the test here on failure, since all that follows needs the file.
    ASSERT_EQ(run.status, 0) << run.output;
    const auto read = readBankFile(bank);
    EXPECT_TRUE(read.problems.empty());
    EXPECT_EQ(read.bank.cards.size(), 2u);

    // Given both the database and its folder, the check also compares the two, so this shows that
    // writing kept ids, groups, levels and letters. The minimum is lowered to 2 because the
    // default of 30 would reject this small group.
    const auto check = runTool({"check", "--min-group", "2", bank.string(), (folder / "EN").string()});
    EXPECT_EQ(check.status, 0) << check.output;
    const auto stats = runTool({"stats", bank.string()});
    EXPECT_EQ(stats.status, 0);
    EXPECT_NE(stats.output.find("1 Astronomy: 2"), std::string::npos) << stats.output;
}

TEST(BankToolSystem, ABrokenSourceIsReportedByFileAndLineAndWritesNothing) {
    ScratchFolder folder;
    const auto source = folder.write("01-astronomy.jsonl", std::string(kLevels) + kGroup + questionLine(101, "e") +
                                                               "{\"type\":\"question\",\n");
    const auto bank = folder / "bank.db";
    const auto build = runTool({"build", source.string(), "-o", bank.string()});
    EXPECT_EQ(build.status, 1);
    EXPECT_NE(build.output.find(source.string() + ":3: \"correta\" is \"e\""), std::string::npos) << build.output;
    EXPECT_NE(build.output.find(source.string() + ":4: not valid JSON"), std::string::npos) << build.output;
    EXPECT_FALSE(std::filesystem::exists(bank));

    const auto check = runTool({"check", source.string()});
    EXPECT_EQ(check.status, 1);
    EXPECT_NE(check.output.find(source.string() + ":2: group 1 \"Astronomy\" has 1 question;"), std::string::npos)
        << check.output;
}

// The same folder is checked twice, with tight thresholds and then with hardly any, to show which
// rules depend on the options.
TEST(BankToolSystem, TheContentRulesAreCheckedWithTheThresholdsGiven) {
    ScratchFolder folder;
    folder.write("PT/00-levels.jsonl", kLevels);
    auto decimals = questionLine(102, "b");
    // "A gas giant." is 12 characters long, so the replacement swaps the whole explanation for one
    // with a decimal point.
    decimals.replace(decimals.find("A gas giant."), 12, "Tem 0.5 vez o tamanho.");
    folder.write("PT/01-astronomy.jsonl", std::string(kGroup) + questionLine(101, "b") + decimals);
    const auto source = (folder / "PT" / "01-astronomy.jsonl").string();
    const auto bank = folder / "DataBase-Zentrove_PT.db";
    // The build accepts the text with 0.5, because it runs the row checks but not the content
    // rules.
    ASSERT_EQ(runTool({"build", (folder / "PT").string(), "-o", bank.string()}).status, 0);

    const auto check = runTool({"check", "--min-group", "2", "--group-size", "3", "--levels", "100", "--letter-spread",
                                "1", "--max-statement", "10", (folder / "PT").string(), bank.string()});
    EXPECT_EQ(check.status, 1);
    for (const auto& expected : {
             source + ":3: \"comentario\" writes 0.5; this language writes decimals with a comma (0,5)",
             bank.string() + ":perguntas:102: \"comentario\" writes 0.5",
             source + ":1: group 1 \"Astronomy\" has 2 questions; each group holds 3",
             source + ":1: group 1 \"Astronomy\" has the right letters a 0, b 2, c 0, d 0",
             source + ":2: the statement has 15 characters; at most 10 fit",
         }) {
        EXPECT_NE(check.output.find(expected), std::string::npos) << expected << "\n" << check.output;
    }
    // Without the thresholds only the decimal mark is wrong.
    const auto loose = runTool({"check", "--min-group", "2", (folder / "PT").string()});
    EXPECT_EQ(loose.status, 1);
    EXPECT_NE(loose.output.find("1 problem found"), std::string::npos) << loose.output;
}

TEST(BankToolSystem, ATeachersCsvWithABadRowGetsTheLineAndNoBank) {
    ScratchFolder folder;
    const auto csv = folder.write("chemistry.csv",
                                  "statement,a,b,c,d,correct\n"
                                  "Symbol of gold?,Ag,Au,Gd,Go,b\n"
                                  "\"Symbol of iron?\",Fe,Ir,In,F,x\n");
    const auto bank = folder / "chemistry.db";
    const auto run = runTool({"import", csv.string(), "--group", "3", "-o", bank.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find(csv.string() + ":3: the right answer \"x\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("nothing written"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(bank));
}

// Covers a clean import, then the three ways to meet an output path: free, taken, and taken with
// --force.
TEST(BankToolSystem, AGoodCsvBecomesABankTheGameCanOpen) {
    ScratchFolder folder;
    const auto csv = folder.write("chemistry.csv",
                                  "statement,a,b,c,d,correct\n"
                                  "Symbol of gold?,Ag,Au,Gd,Go,b\n"
                                  "Symbol of iron?,Fe,Ir,In,F,a\n");
    const auto bank = folder / "chemistry.db";
    const auto run = runTool({"import", csv.string(), "--group", "3", "--group-name", "Chemistry", "-o", bank.string()});
    ASSERT_EQ(run.status, 0) << run.output;
    const auto read = readBankFile(bank);
    // An assertion rather than an expectation, as the lines below index into the rows that were
    // read.
    ASSERT_TRUE(read.problems.empty());
    ASSERT_EQ(read.bank.cards.size(), 2u);
    EXPECT_EQ(read.bank.cards[1].correta, "a");
    EXPECT_EQ(read.bank.groups[0].nome, "Chemistry");
    EXPECT_EQ(runTool({"check", "--min-group", "2", bank.string()}).status, 0);

    // An existing bank is only replaced when asked to.
    const auto again = runTool({"import", csv.string(), "-o", bank.string()});
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.output.find("already exists"), std::string::npos);
    EXPECT_EQ(runTool({"import", csv.string(), "--force", "-o", bank.string()}).status, 0);
}

// Status 0 is for help and version, 2 for a command line that cannot be used, and 1 for a proper
// command that fails at its work, such as reading an absent file.
TEST(BankToolSystem, BadCommandLinesGetAClearMessage) {
    ScratchFolder folder;
    // Names such as a.db and a.csv need not exist: the options are checked before any file is
    // opened, so the usage message comes first. The two paths that must be absent are built inside
    // the scratch folder, where nothing has been created.
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string message;
    } cases[] = {
        {{}, 0, "Usage:"},
        {{"help", "import"}, 0, "group_name"},
        {{"import", "--help"}, 0, "group_name"},
        {{"--version"}, 0, std::string("zentrove-bank ") + ZENTROVE_VERSION + "\n"},
        {{"stats", "a.db", "--colour"}, 2, "--colour"},
        {{"import", "a.csv", "-o"}, 2, "--output"},
        {{"bake"}, 2, "unknown command \"bake\""},
        {{"build", "x.jsonl"}, 2, "-o FILE.db"},
        {{"import", "a.csv", "--group", "three", "-o", "b.db"}, 2, "--group must be a whole number"},
        {{"check", "--pictures", (folder / "none").string(), "a.db"}, 2, "does not exist"},
        {{"check", "--levels", "40,40", "a.db"}, 2, "--levels must add up to 100, and 40,40 makes 80"},
        {{"check", "--levels", "40,,60", "a.db"}, 2, "a percentage per level, such as 40,40,20"},
        {{"check", "--letter-spread", "one", "a.db"}, 2, "--letter-spread must be a whole number from 0 up"},
        {{"check", "--explained=yes", "a.db"}, 2, "--explained takes no value"},
        {{"stats", (folder / "absent.db").string()}, 1, "no such file"},
        {{"seed", "-o", (folder / "no" / "seed.db").string()}, 1, "does not exist"},
    };
    for (const auto& c : cases) {
        const auto run = runTool(c.arguments);
        // Prints the output on failure, because the loop itself does not say which case it is at.
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

}  // namespace
}  // namespace bank
