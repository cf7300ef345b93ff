// The command line of both executables: good options are taken, bad ones refused with a
// message, never turned into a nonsense clock or seed.
#include <gtest/gtest.h>

#include "app/app_setup.h"

namespace {

constexpr const char* usage = "usage: test\n";

std::optional<app::AppOptions> parse(std::vector<std::string> args, std::string& message) {
    args.insert(args.begin(), "zentrove");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return app::parseOptions(static_cast<int>(argv.size()), argv.data(), message, usage);
}

TEST(AppOptions, TakesEveryOption) {
    std::string message;
    auto options = parse({"--data", "d", "--assets", "a", "--seed", "42", "--dt", "0.02", "--ranking-url", "http://x"},
                         message);
    ASSERT_TRUE(options) << message;
    EXPECT_EQ(options->dataFolder, "d");
    EXPECT_EQ(options->assetsFolder, "a");
    EXPECT_EQ(options->seed, 42u);
    EXPECT_FLOAT_EQ(options->dt, 0.02f);
    EXPECT_EQ(options->rankingUrl, "http://x");
    EXPECT_EQ(parse({"--seed", "4294967295"}, message)->seed, 4294967295u);
}

TEST(AppOptions, RefusesBadValuesWithAMessage) {
    const std::vector<std::vector<std::string>> cases = {
        {"--dt", "nan"},  {"--dt", "0"},     {"--dt", "2"},         {"--dt", "fast"},
        {"--seed", "-1"}, {"--seed", "1.5"}, {"--seed", "4294967296"}, {"--seed", "1e30"},
        {"--seed", "inf"}, {"--seed", "nan"}, {"--data"},           {"--fly"},
    };
    for (const auto& args : cases) {
        std::string message;
        EXPECT_FALSE(parse(args, message)) << args[0] << " " << (args.size() > 1 ? args[1] : "");
        EXPECT_NE(message.find(usage), std::string::npos) << message;
    }
}

}  // namespace
