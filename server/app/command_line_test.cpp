#include "server/app/command_line.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace server {
namespace {

TEST(CommandLine, ServeWithoutOptionsUsesTheDefaults) {
    auto command = parseCommandLine({"serve"});
    ASSERT_TRUE(command.ok());
    EXPECT_EQ(command.value->kind, CommandKind::Serve);
    EXPECT_EQ(command.value->config.host, "127.0.0.1");
    EXPECT_EQ(command.value->config.port, 8787);
    EXPECT_FALSE(command.value->config.database.empty());
}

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
                                     "--threads", "64"});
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
}

TEST(CommandLine, AdminTakesItsWordsAndTheDatabase) {
    auto command = parseCommandLine({"admin", "--database", "x.db", "hide", "12"});
    ASSERT_TRUE(command.ok());
    EXPECT_EQ(command.value->kind, CommandKind::Admin);
    EXPECT_EQ(command.value->config.database, "x.db");
    EXPECT_EQ(command.value->adminArgs, (std::vector<std::string>{"hide", "12"}));
}

TEST(CommandLine, BadInputSaysWhatIsWrong) {
    const std::vector<std::vector<std::string>> cases = {
        {"launch"},
        {"serve", "--listen", "localhost"},
        {"serve", "--listen", "127.0.0.1:70000"},
        {"serve", "--threads", "0"},
        {"serve", "--database"},
        {"serve", "--read-rate", "-1"},
        {"serve", "--header-timeout", "0"},
        {"serve", "--colour"},
        {"admin", "--listen", "127.0.0.1:1", "list"},
    };
    for (const auto& args : cases) {
        auto command = parseCommandLine(args);
        EXPECT_FALSE(command.ok()) << args.back();
        EXPECT_FALSE(command.error.message.empty());
    }
}

TEST(CommandLine, HelpIsThere) {
    EXPECT_EQ(parseCommandLine({}).value->kind, CommandKind::Help);
    EXPECT_EQ(parseCommandLine({"serve", "--help"}).value->kind, CommandKind::Help);
    EXPECT_NE(helpText().find("--listen"), std::string::npos);
    EXPECT_NE(helpText().find("admin"), std::string::npos);
}

}  // namespace
}  // namespace server
