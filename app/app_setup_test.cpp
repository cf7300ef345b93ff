// The command line of both executables: good options are taken, bad ones refused with a
// message, never turned into a nonsense clock or seed; --help and --version answer and stop.
#include <gtest/gtest.h>

#include "app/app_setup.h"

namespace {

// The third value is frameStep: the driver takes --dt and the game does not. Neither sets
// crashPoints.
const app::ProgramInfo driver{"zentrove-driver", "Runs the test.", true};
const app::ProgramInfo game{"zentrove", "Opens the test."};

// Builds an argv like a real one, with the program's name first, because parseOptions skips that
// entry. The name goes in before the pointers are collected: inserting moves the strings, which
// would leave earlier pointers dangling. The list is this function's own copy and lives until the
// parse is done.
app::OptionsResult parse(std::vector<std::string> args, const app::ProgramInfo& program = driver) {
    args.insert(args.begin(), program.name);
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    return app::parseOptions(static_cast<int>(argv.size()), argv.data(), program);
}

TEST(AppOptions, TakesEveryOption) {
    auto result = parse({"--data", "d", "--assets", "a", "--seed", "42", "--dt", "0.02", "--ranking-url", "http://x"});
    ASSERT_TRUE(result.options) << result.message;
    EXPECT_EQ(result.options->dataFolder, "d");
    EXPECT_EQ(result.options->assetsFolder, "a");
    // An empty optional never equals a number, so this also checks that the seed was set.
    EXPECT_EQ(result.options->seed, 42u);
    EXPECT_FLOAT_EQ(result.options->dt, 0.02f);
    EXPECT_EQ(result.options->rankingUrl, "http://x");
    // The largest 32-bit seed, 2^32 - 1, is still taken; the next number up is among the refused
    // cases below.
    EXPECT_EQ(parse({"--seed", "4294967295"}).options->seed, 4294967295u);
    EXPECT_EQ(parse({"--data=e"}).options->dataFolder, "e");
    EXPECT_FALSE(parse({}).options->seed.has_value());
    // The developer's snapshot key is off unless asked for.
    EXPECT_FALSE(parse({}).options->snapshots);
    EXPECT_TRUE(parse({"--snapshots"}, game).options->snapshots);
    // Parsing only stores the folder; makeApp is what turns the key on because of it.
    EXPECT_EQ(parse({"--snapshot-folder", "/pics/"}, game).options->snapshotFolder, "/pics/");
}

TEST(AppOptions, RefusesBadValuesWithAMessage) {
    // The frame times cover the excluded 0, a value over 1 and texts that are no usable number.
    // The seeds cover a sign, a fraction and one past the top of the range. The last three are an
    // option without its value, an unknown option and a word belonging to no option.
    const std::vector<std::vector<std::string>> cases = {
        {"--dt", "nan"},  {"--dt", "0"},     {"--dt", "2"},         {"--dt", "fast"},
        {"--seed", "-1"}, {"--seed", "1.5"}, {"--seed", "4294967296"}, {"--seed", "1e30"},
        {"--seed", "inf"}, {"--seed", "nan"}, {"--data"},           {"--fly"}, {"stray"},
    };
    for (const auto& args : cases) {
        const auto result = parse(args);
        // Some cases are a single word, so the second is read only when there is one.
        EXPECT_FALSE(result.options) << args[0] << " " << (args.size() > 1 ? args[1] : "");
        EXPECT_EQ(result.exitStatus, core::kExitUsage) << args[0];
        // The help follows the problem in the message, and its usage line carries the program's
        // name.
        EXPECT_NE(result.message.find("Usage: zentrove-driver"), std::string::npos) << result.message;
    }
    // The window has a clock of its own: no frame step to set.
    EXPECT_FALSE(parse({"--dt", "0.02"}, game).options);
}

TEST(AppOptions, HelpAndVersionAnswerAndStop) {
    const auto help = parse({"--help"}, game);
    EXPECT_FALSE(help.options);
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_NE(help.message.find("Opens the test."), std::string::npos) << help.message;
    EXPECT_NE(help.message.find("--ranking-url"), std::string::npos) << help.message;
    const auto version = parse({"--version"}, game);
    EXPECT_FALSE(version.options);
    EXPECT_EQ(version.exitStatus, 0);
    // Compares the whole text, so the name, the single space and the final newline are all fixed.
    EXPECT_EQ(version.message, std::string("zentrove ") + ZENTROVE_VERSION + "\n");
}

}  // namespace
