/*
 * Tests parseArguments directly, without starting the tool. Two small specs stand for its
 * commands: one with value options and a flag, one with neither. The tests go through accepted
 * words, help and version requests, refused words, and words that look like options but are files.
 */
#include "tools/bank/command_line.h"

#include <gtest/gtest.h>

namespace bank {
namespace {

const std::vector<CommandSpec> kSpecs = {
    {"import", {"--output", "--group"}, {"--force"}},
    {"stats", {}, {}},
};

TEST(CommandLine, ReadsFilesOptionsAndFlagsInAnyOrder) {
    // Mixes "--group=3" with the separate form "-o out.db", and puts a file that begins with a
    // dash after "--".
    const auto parsed = parseArguments({"import", "--group=3", "a.csv", "-o", "out.db", "--force", "--", "-odd.csv"}, kSpecs);
    ASSERT_EQ(parsed.error, "");
    const auto& arguments = parsed.arguments;
    EXPECT_EQ(arguments.command, "import");
    EXPECT_EQ(arguments.files, (std::vector<std::string>{"a.csv", "-odd.csv"}));
    EXPECT_EQ(arguments.value("--output"), "out.db");
    EXPECT_EQ(arguments.value("--group"), "3");
    // An option that was not given yields an empty optional, which tests as false.
    EXPECT_FALSE(arguments.value("--level"));
    EXPECT_TRUE(arguments.flag("--force"));
    EXPECT_FALSE(arguments.help);
}

TEST(CommandLine, AsksForHelp) {
    // The first entry is a command line with no words at all, which counts as a request for help.
    for (const auto& argv : std::vector<std::vector<std::string>>{{}, {"help"}, {"--help"}, {"-h"}}) {
        EXPECT_TRUE(parseArguments(argv, kSpecs).arguments.help);
        EXPECT_EQ(parseArguments(argv, kSpecs).arguments.command, "");
    }
    EXPECT_EQ(parseArguments({"help", "stats"}, kSpecs).arguments.command, "stats");
    for (const auto& argv : std::vector<std::vector<std::string>>{{"stats", "--help"}, {"stats", "a.db", "-h"}}) {
        EXPECT_TRUE(parseArguments(argv, kSpecs).arguments.help);
        EXPECT_EQ(parseArguments(argv, kSpecs).arguments.command, "stats");
    }
    EXPECT_TRUE(parseArguments({"--version"}, kSpecs).arguments.version);
    EXPECT_FALSE(parseArguments({"--version"}, kSpecs).arguments.help);
    EXPECT_FALSE(parseArguments({"stats"}, kSpecs).arguments.version);
}

TEST(CommandLine, WordsItDoesNotKnowAreErrors) {
    // Each message names the word at fault.
    const struct {
        // The words, then a part of the expected message. A short "-o" without its value is
        // reported as "--output", an option given twice is refused, and "--version" is not
        // accepted after a command.
        std::vector<std::string> argv;
        std::string error;
    } cases[] = {
        {{"frobnicate"}, "unknown command \"frobnicate\""},
        {{"stats", "--group", "3"}, "--group"},
        {{"import", "a.csv", "-o"}, "--output"},
        {{"import", "--group", "1", "--group", "2"}, "--group"},
        {{"import", "--force=yes"}, "the option --force takes no value"},
        {{"import", "a.csv", "--force=false"}, "the option --force takes no value"},
        {{"import", "--version"}, "--version"},
    };
    // Only a part is searched for, so the wording around it may differ.
    for (const auto& c : cases) {
        const auto error = parseArguments(c.argv, kSpecs).error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(CommandLine, OnlyTheCommandsOwnWordsAreTaken) {
    // A lone "-" is taken as a file name and not as the start of an option.
    const auto parsed = parseArguments({"stats", "-", "x.db"}, kSpecs);
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.arguments.files, (std::vector<std::string>{"-", "x.db"}));
    EXPECT_TRUE(parsed.arguments.values.empty());
    EXPECT_TRUE(parsed.arguments.flags.empty());
    // A word after "--" is a file even when it looks like an option of the command.
    EXPECT_EQ(parseArguments({"import", "a.csv", "--", "--force"}, kSpecs).arguments.files,
              (std::vector<std::string>{"a.csv", "--force"}));
}

}  // namespace
}  // namespace bank
