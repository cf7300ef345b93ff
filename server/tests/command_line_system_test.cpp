// The built zentrove-rankings on its command line, as a user or a script meets it: help and
// the version on standard output with status 0, a mistake named with status 2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/testing/program_run.h"
#include "server/tests/server_process.h"

namespace server::testing {
namespace {

TEST(CommandLineSystem, AnswersHelpAndVersionAndNamesMistakes) {
    const struct {
        std::vector<std::string> args;
        int status;
        std::string says;
    } cases[] = {
        {{}, 0, "Options of serve:"},
        {{"--help"}, 0, "Options of serve:"},
        {{"serve", "--help"}, 0, "--listen HOST:PORT"},
        {{"--version"}, 0, std::string("zentrove-rankings ") + ZENTROVE_VERSION + "\n"},
        {{"launch"}, 2, "unknown command \"launch\" (see zentrove-rankings --help)"},
        {{"serve", "--threads", "0"}, 2, "--threads: expects a whole number from 1 to 4096, got \"0\""},
        {{"serve", "--listen", "localhost"}, 2, "--listen: expects HOST:PORT"},
        {{"serve", "--colour"}, 2, "--colour"},
        {{"admin", "--database"}, 2, "--database"},
    };
    for (const auto& c : cases) {
        const auto run = core::testing::runProgram(serverExecutable(), c.args);
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    }
}

}  // namespace
}  // namespace server::testing
