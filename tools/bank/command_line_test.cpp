#include "tools/bank/command_line.h"

#include <gtest/gtest.h>

namespace bank {
namespace {

const std::vector<CommandSpec> kSpecs = {
    {"import", {"--output", "--group"}, {"--force"}},
    {"stats", {}, {}},
};

TEST(CommandLine, ReadsFilesOptionsAndFlagsInAnyOrder) {
    const auto parsed = parseArguments({"import", "--group=3", "a.csv", "-o", "out.db", "--force", "--", "-odd.csv"}, kSpecs);
    ASSERT_EQ(parsed.error, "");
    const auto& arguments = parsed.arguments;
    EXPECT_EQ(arguments.command, "import");
    EXPECT_EQ(arguments.files, (std::vector<std::string>{"a.csv", "-odd.csv"}));
    EXPECT_EQ(arguments.value("--output"), "out.db");
    EXPECT_EQ(arguments.value("--group"), "3");
    EXPECT_FALSE(arguments.value("--level"));
    EXPECT_TRUE(arguments.flag("--force"));
    EXPECT_FALSE(arguments.help);
}

TEST(CommandLine, AsksForHelp) {
    for (const auto& argv : std::vector<std::vector<std::string>>{{}, {"help"}, {"--help"}, {"-h"}}) {
        EXPECT_TRUE(parseArguments(argv, kSpecs).arguments.help);
        EXPECT_EQ(parseArguments(argv, kSpecs).arguments.command, "");
    }
    EXPECT_EQ(parseArguments({"help", "stats"}, kSpecs).arguments.command, "stats");
    EXPECT_TRUE(parseArguments({"stats", "--help"}, kSpecs).arguments.help);
    EXPECT_TRUE(parseArguments({"--version"}, kSpecs).arguments.version);
    EXPECT_FALSE(parseArguments({"--version"}, kSpecs).arguments.help);
    EXPECT_FALSE(parseArguments({"stats"}, kSpecs).arguments.version);
}

TEST(CommandLine, WordsItDoesNotKnowAreErrors) {
    const struct {
        std::vector<std::string> argv;
        std::string error;
    } cases[] = {
        {{"frobnicate"}, "unknown command \"frobnicate\""},
        {{"stats", "--group", "3"}, "the command stats has no option --group"},
        {{"import", "a.csv", "-o"}, "the option --output needs a value"},
        {{"import", "--group", "1", "--group", "2"}, "the option --group is given twice"},
        {{"import", "--force=yes"}, "the option --force takes no value"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseArguments(c.argv, kSpecs).error, c.error);
    }
}

}  // namespace
}  // namespace bank
