/*
 * Tests parseCommandLine, defaultDatabase and helpText by their results alone, with no server or
 * database behind them. Accepted command lines are checked through the fields of the returned
 * Command, refused ones through parts of the message. The ASSERT on ok() comes before the value is
 * used, because a failed result has no command to look into. One test changes the process
 * environment, on which the default database depends, and clears its variables when it is through.
 */
#include "server/app/command_line.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace server {
namespace {

// The database is only checked for not being empty, as its path depends on the environment the
// test runs in.
TEST(CommandLine, ServeWithoutOptionsUsesTheDefaults) {
    auto command = parseCommandLine({"serve"});
    ASSERT_TRUE(command.ok());
    EXPECT_EQ(command.value->kind, CommandKind::Serve);
    EXPECT_EQ(command.value->config.host, "127.0.0.1");
    EXPECT_EQ(command.value->config.port, 8787);
    EXPECT_FALSE(command.value->config.database.empty());
}

// XDG_DATA_HOME stays set during the second half, which shows that the program's own variable wins
// over the data folder.
TEST(CommandLine, DefaultDatabaseLivesInTheDataFolder) {
    ::setenv("XDG_DATA_HOME", "/srv/data", 1);
    ::unsetenv("ZENTROVE_RANKINGS_DATABASE");
    EXPECT_EQ(defaultDatabase(), "/srv/data/zentrove-rankings/rankings.db");
    ::setenv("ZENTROVE_RANKINGS_DATABASE", "postgresql:///ranks", 1);
    EXPECT_EQ(defaultDatabase(), "postgresql:///ranks");
    ::unsetenv("ZENTROVE_RANKINGS_DATABASE");
    ::unsetenv("XDG_DATA_HOME");
}

TEST(CommandLine, ReadsServeOptions) {
    auto command = parseCommandLine({"serve", "--listen", "[::1]:9000", "--database=x.db", "--write-rate", "0.5",
                                     "--write-burst", "10", "--trusted-proxy", "127.0.0.1", "--body-timeout", "2.5",
                                     "--threads", "64", "--connections-per-address", "40", "--public-url",
                                     "https://Quiz.School.Example/zentrove/"});
    ASSERT_TRUE(command.ok()) << command.error.message;
    const ServerConfig& c = command.value->config;
    EXPECT_EQ(c.host, "::1");
    EXPECT_EQ(c.port, 9000);
    EXPECT_EQ(c.database, "x.db");
    EXPECT_DOUBLE_EQ(c.writeLimit.perSecond, 0.5);
    EXPECT_DOUBLE_EQ(c.writeLimit.burst, 10);
    EXPECT_EQ(c.trustedProxies, std::vector<std::string>{"127.0.0.1"});
    EXPECT_EQ(c.connection.bodyTimeout, std::chrono::milliseconds(2500));
    EXPECT_EQ(c.workerThreads, 64u);
    EXPECT_EQ(c.connection.maxConnectionsPerAddress, 40u);
    EXPECT_EQ(c.publicUrl, "https://quiz.school.example/zentrove");
}

TEST(CommandLine, AdminTakesItsWordsAndTheDatabase) {
    // The database option stands before the command word in one line and in the middle of the
    // words in the other; both must leave the same adminArgs.
    for (const auto& args : std::vector<std::vector<std::string>>{{"admin", "--database", "x.db", "hide", "12"},
                                                                  {"admin", "hide", "--database=x.db", "12"}}) {
        auto command = parseCommandLine(args);
        ASSERT_TRUE(command.ok()) << command.error.message;
        EXPECT_EQ(command.value->kind, CommandKind::Admin);
        EXPECT_EQ(command.value->config.database, "x.db");
        EXPECT_EQ(command.value->adminArgs, (std::vector<std::string>{"hide", "12"}));
    }
    // A class may be named like a command.
    EXPECT_EQ(parseCommandLine({"admin", "class", "new", "serve"}).value->adminArgs,
              (std::vector<std::string>{"class", "new", "serve"}));
    // The options of a class go on in their order; the database is admin's.
    auto made = parseCommandLine({"admin", "class", "new", "7B", "--groups", "1,3", "--database", "x.db",
                                  "--difficulty=easy", "--same-questions"});
    ASSERT_TRUE(made.ok()) << made.error.message;
    EXPECT_EQ(made.value->config.database, "x.db");
    EXPECT_EQ(made.value->adminArgs, (std::vector<std::string>{"class", "new", "7B", "--groups", "1,3",
                                                               "--difficulty=easy", "--same-questions"}));
}

// Each value sits on the edge of its range: the top port, a rate of 0, the largest burst, and
// 0.001 seconds, which is exactly the one millisecond that readSeconds asks for at least.
TEST(CommandLine, NumbersAndAddressesAtTheirLimitsAreTaken) {
    auto command = parseCommandLine({"serve", "--listen", "localhost:65535", "--read-rate", "0", "--read-burst",
                                     "1000000", "--header-timeout", "0.001", "--trusted-proxy", "0:0:0:0:0:0:0:1"});
    ASSERT_TRUE(command.ok()) << command.error.message;
    const ServerConfig& c = command.value->config;
    EXPECT_EQ(c.host, "localhost");
    EXPECT_EQ(c.port, 65535);
    EXPECT_DOUBLE_EQ(c.readLimit.perSecond, 0);
    EXPECT_DOUBLE_EQ(c.readLimit.burst, 1000000);
    EXPECT_EQ(c.connection.headerTimeout, std::chrono::milliseconds(1));
    // Written as the server writes a peer's address, so that it matches.
    EXPECT_EQ(c.trustedProxies, std::vector<std::string>{"::1"});
}

// Two rules side by side: a single-value option given twice keeps the last (8, then 16, gives 16),
// while --trusted-proxy collects its values in order. Port 0 must come through as 0 and not fall
// back to the default.
TEST(CommandLine, RepeatedOptionsKeepTheLastValueAndEveryProxy) {
    auto command = parseCommandLine({"serve", "--threads", "8", "--threads=16", "--trusted-proxy", "10.0.0.1",
                                     "--trusted-proxy", "10.0.0.2", "--listen", "127.0.0.1:0"});
    ASSERT_TRUE(command.ok()) << command.error.message;
    EXPECT_EQ(command.value->config.workerThreads, 16u);
    EXPECT_EQ(command.value->config.port, 0);
    EXPECT_EQ(command.value->config.trustedProxies, (std::vector<std::string>{"10.0.0.1", "10.0.0.2"}));
}

// Each case pairs a command line with a piece of text its message must contain. Where that is only
// the option's name, the case proves the refusal and its place, not the wording. Numbers such as
// "0x10", "+4" and "-0" are listed because a looser conversion would take them. The last case
// passes CLI11, since admin allows extra words, and is refused by the loop over adminArgs.
TEST(CommandLine, BadInputSaysWhatIsWrong) {
    const struct {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{"launch"}, "unknown command \"launch\""},
        {{"serve", "--listen", "localhost"}, "--listen: expects HOST:PORT"},
        {{"serve", "--listen", "127.0.0.1:70000"}, "--listen"},
        {{"serve", "--listen", "[::1:80"}, "--listen"},
        {{"serve", "--threads", "0"}, "--threads: expects a whole number from 1 to 4096"},
        {{"serve", "--db-connections", "many"}, "--db-connections"},
        {{"serve", "--database"}, "--database"},
        {{"serve", "--database="}, "--database"},
        {{"serve", "--read-rate", "-1"}, "--read-rate: expects a number from 0 to 1000000"},
        {{"serve", "--read-rate", "inf"}, "--read-rate"},
        {{"serve", "--read-rate", "1e999"}, "--read-rate"},
        {{"serve", "--read-burst", "0x10"}, "--read-burst"},
        {{"serve", "--write-rate", "-0"}, "--write-rate"},
        {{"serve", "--write-burst", "nan"}, "--write-burst"},
        {{"serve", "--write-rate", "1000001"}, "--write-rate"},
        {{"serve", "--read-rate", ".5"}, "--read-rate"},
        {{"serve", "--read-rate", " 5"}, "--read-rate"},
        {{"serve", "--threads", "0x10"}, "--threads"},
        {{"serve", "--threads", "-0"}, "--threads"},
        {{"serve", "--threads", "+4"}, "--threads"},
        {{"serve", "--listen", "127.0.0.1:-0"}, "--listen"},
        {{"serve", "--listen", "127.0.0.1:0x50"}, "--listen"},
        {{"serve", "--listen", "notanaddress:8787"}, "--listen"},
        {{"serve", "--listen", "::1:8787"}, "--listen"},
        {{"serve", "--listen", "[127.0.0.1]:8787"}, "--listen"},
        {{"serve", "--listen", "[]:8787"}, "--listen"},
        {{"serve", "--header-timeout", "0"}, "--header-timeout: expects seconds"},
        {{"serve", "--header-timeout", "0.0001"}, "--header-timeout: expects seconds from 0.001"},
        {{"serve", "--body-timeout", "inf"}, "--body-timeout"},
        {{"serve", "--keep-alive-timeout", "1e1"}, "--keep-alive-timeout"},
        {{"serve", "--trusted-proxy", "proxy.example"}, "--trusted-proxy: expects an IP address"},
        {{"serve", "--keep-alive-timeout", "3601"}, "--keep-alive-timeout"},
        {{"serve", "--trusted-proxy="}, "--trusted-proxy"},
        {{"serve", "--colour"}, "--colour"},
        {{"serve", "stray"}, "stray"},
        {{"serve", "--version"}, "--version"},
        {{"admin", "--listen", "127.0.0.1:1", "list"}, "--listen"},
        {{"serve", "--public-url", "quiz.school.example"}, "--public-url: expects http:// or https://"},
        {{"serve", "--public-url", "https://quiz.school.example/?class=X"}, "--public-url"},
        {{"admin", "hide", "--groups", "1"}, "--groups"},
    };
    for (const auto& c : cases) {
        auto command = parseCommandLine(c.args);
        // An accepted line ends the whole test here, because its error would have nothing to
        // check; the last word is printed to tell the cases apart. The two checks below only
        // record a failure and go on to the next case.
        ASSERT_FALSE(command.ok()) << c.args.back();
        EXPECT_NE(command.error.message.find(c.says), std::string::npos) << command.error.message;
        // The pointer to --help is added in two places, for parser mistakes and for admin's stray
        // options, so it is checked for each case.
        EXPECT_NE(command.error.message.find("zentrove-rankings --help"), std::string::npos) << command.error.message;
    }
}

// The empty list returns before a parser is built, and the others go through it. In the last one a
// valid option comes first, and the request for help must still win.
TEST(CommandLine, HelpAndVersionAreThere) {
    for (const auto& args : std::vector<std::vector<std::string>>{
             {}, {"help"}, {"--help"}, {"-h"}, {"serve", "--help"}, {"admin", "-h"}, {"serve", "--threads", "4", "-h"}}) {
        auto command = parseCommandLine(args);
        ASSERT_TRUE(command.ok()) << command.error.message;
        EXPECT_EQ(command.value->kind, CommandKind::Help);
    }
    EXPECT_EQ(parseCommandLine({"--version"}).value->kind, CommandKind::Version);
    // Looks for two words only, so the help text can be reworded without touching this test.
    EXPECT_NE(helpText().find("--listen"), std::string::npos);
    EXPECT_NE(helpText().find("admin"), std::string::npos);
}

}  // namespace
}  // namespace server
