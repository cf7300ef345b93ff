// The built zentrove-rankings on its command line, as a user or a script meets it: help and
// the version on standard output with status 0, a mistake named with status 2.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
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
        {{"serve", "--read-rate", "inf"}, 2, "--read-rate: expects a number"},
        {{"serve", "--listen", "notanaddress:8787"}, 2, "--listen: expects HOST:PORT"},
        {{"serve", "--header-timeout", "0.0001"}, 2, "--header-timeout: expects seconds from 0.001"},
    };
    for (const auto& c : cases) {
        const auto run = core::testing::runProgram(serverExecutable(), c.args);
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    }
}

// A database path that cannot be what was meant is named with what is wrong with it, and
// nothing is made on a guess: no folder for a mistyped path, none called "file:".
TEST(CommandLineSystem, DatabasePathsThatCannotBeUsedAreNamed) {
    const auto folder = std::filesystem::temp_directory_path() / ("zentrove-paths-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const struct {
        std::string database;
        std::string says;
    } cases[] = {
        {(folder / "missing" / "r.db").string(), "the folder " + (folder / "missing").string() + " does not exist"},
        {"file:" + (folder / "r.db").string(), "not a file: address"},
        {":memory:", "a file that outlives the server"},
        {folder.string(), "is a folder, not a database file"},
    };
    for (const auto& c : cases) {
        for (const std::vector<std::string>& command : {std::vector<std::string>{"serve", "--listen", "127.0.0.1:0"},
                                                       {"admin", "list"}}) {
            std::vector<std::string> args = {"20", serverExecutable()};
            args.insert(args.end(), command.begin(), command.end());
            args.insert(args.end(), {"--database", c.database});
            const auto run = core::testing::runProgram("timeout", args);
            EXPECT_EQ(run.status, 1) << c.database << " " << command[0] << ": " << run.output;
            EXPECT_NE(run.output.find(c.says), std::string::npos) << c.database << " " << command[0] << ": " << run.output;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
    EXPECT_FALSE(std::filesystem::exists("file:" + (folder / "r.db").string()));
    std::filesystem::remove_all(folder);
}

// A port another server holds: the message names the option to change, and nothing runs.
TEST(CommandLineSystem, AnAddressInUseNamesListen) {
    const auto folder = std::filesystem::temp_directory_path() / ("zentrove-listen-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    ServerProcess first({"--listen", "127.0.0.1:0", "--database", (folder / "first.db").string()});
    const std::string taken = "127.0.0.1:" + std::to_string(first.port());
    // timeout(1) ends it should it serve after all, so the test fails instead of hanging.
    const auto run = core::testing::runProgram(
        "timeout", {"20", serverExecutable(), "serve", "--listen", taken, "--database", (folder / "second.db").string()});
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("--listen " + taken + ": cannot listen there"), std::string::npos) << run.output;
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace server::testing
