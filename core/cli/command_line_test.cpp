/*
 * Checks parseCommandLine() on a small program with one subcommand: first the outcome, text and
 * exit status of several command lines, then which command the result points to.
 */
#include "core/cli/command_line.h"

#include <gtest/gtest.h>

namespace core {
namespace {

struct Program {
    CLI::App cli{"Does things.", "prog"};
    // Members are initialised in the order they are declared, so `cli` has to stand above `run`.
    CLI::App* run = cli.add_subcommand("run", "runs");
    int times = 0;

    Program() {
        addVersionFlag(cli);
        run->add_option("--times", times)->check(CLI::Range(1, 9));
    }
};

TEST(CommandLine, SaysWhatToPrintAndHowToExit) {
    // --times accepts 1 to 9, so 10 fails the range check, while a missing value and an unknown
    // option fail in the parse itself.
    const struct {
        std::vector<std::string> args;
        CommandLineOutcome outcome;
        std::string says;
        int status;
    } cases[] = {
        {{"run", "--times", "3"}, CommandLineOutcome::Run, "", 0},
        {{"--version"}, CommandLineOutcome::Version, std::string("prog ") + ZENTROVE_VERSION + "\n", 0},
        {{"--help"}, CommandLineOutcome::Help, "Does things.", 0},
        {{"run", "-h"}, CommandLineOutcome::Help, "--times", 0},
        {{"walk"}, CommandLineOutcome::Mistake, "unknown command \"walk\"", kExitUsage},
        {{"run", "--times", "10"}, CommandLineOutcome::Mistake, "--times", kExitUsage},
        {{"run", "--times"}, CommandLineOutcome::Mistake, "--times", kExitUsage},
        {{"run", "--fast"}, CommandLineOutcome::Mistake, "--fast", kExitUsage},
    };
    for (const auto& c : cases) {
        Program program;
        const auto parsed = parseCommandLine(program.cli, c.args);
        EXPECT_EQ(parsed.outcome, c.outcome) << c.args.back();
        // `says` need only occur somewhere in the text, so CLI11's full wording can change; the
        // empty one of the first row matches any text.
        EXPECT_NE(parsed.text.find(c.says), std::string::npos) << parsed.text;
        EXPECT_EQ(parsed.exitStatus(), c.status) << c.args.back();
    }
}

TEST(CommandLine, NamesTheCommandItParsedOrWasAskedAbout) {
    Program program;
    const auto parsed = parseCommandLine(program.cli, {"run", "--times", "4"});
    EXPECT_EQ(parsed.command, program.run);
    EXPECT_EQ(program.times, 4);

    Program asked;
    // The help function receives the subcommand, not the program.
    const auto help = parseCommandLine(asked.cli, {"run", "--help"},
                                       [](const CLI::App& command) { return "about " + command.get_name(); });
    EXPECT_EQ(help.command, asked.run);
    EXPECT_EQ(help.text, "about run");
}

}  // namespace
}  // namespace core
