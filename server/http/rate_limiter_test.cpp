/*
 * Drives the limiter with made-up times counted from one fixed start, so each refill follows from
 * the numbers and no test sleeps. An empty result means the request passed; a value means it has
 * to wait.
 */
#include "server/http/rate_limiter.h"

#include <gtest/gtest.h>

namespace server {
namespace {

using namespace std::chrono_literals;

const RateLimiter::Clock::time_point kStart{};

TEST(RateLimiter, AllowsTheBurstThenAsksToWait) {
    RateLimiter limiter({0.5, 3});
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(limiter.take("10.0.0.1", kStart).has_value()) << i;
    auto wait = limiter.take("10.0.0.1", kStart);
    ASSERT_TRUE(wait.has_value());
    EXPECT_EQ(*wait, 2);  // one token every two seconds
}

TEST(RateLimiter, RefillsAtItsRate) {
    RateLimiter limiter({2, 1});
    EXPECT_FALSE(limiter.take("a", kStart));
    // 100 ms at 2 per second gives 0.2 tokens, which the refusal keeps; 500 ms later the sum of
    // 1.2 is capped at 1 and pays for the next take.
    EXPECT_TRUE(limiter.take("a", kStart + 100ms));
    EXPECT_FALSE(limiter.take("a", kStart + 600ms));
    // A long pause refills no more than the burst.
    EXPECT_FALSE(limiter.take("a", kStart + 60s));
    EXPECT_TRUE(limiter.take("a", kStart + 60s));
}

TEST(RateLimiter, KeepsOneBucketPerClient) {
    RateLimiter limiter({0.1, 1});
    EXPECT_FALSE(limiter.take("a", kStart));
    EXPECT_TRUE(limiter.take("a", kStart));
    EXPECT_FALSE(limiter.take("b", kStart));
}

TEST(RateLimiter, ARateOfZeroLetsEverythingThrough) {
    RateLimiter limiter({0, 0});
    for (int i = 0; i < 1000; ++i) ASSERT_FALSE(limiter.take("a", kStart));
}

TEST(RateLimiter, ForgetsFullBucketsWithoutForgettingEmptyOnes) {
    RateLimiter limiter({1, 1});
    // The 4096th take prunes nothing, as every bucket was just emptied. The next prune falls
    // within the second loop, when these have had 10 seconds to refill.
    for (int i = 0; i < 5000; ++i) limiter.take("client" + std::to_string(i), kStart);
    EXPECT_TRUE(limiter.take("busy", kStart + 10s) == std::nullopt);
    // Enough takes to prune: the idle buckets go, the one just emptied stays empty.
    for (int i = 0; i < 5000; ++i) limiter.take("other" + std::to_string(i), kStart + 10s);
    // Had "busy" been dropped, it would start again with a full bucket and pass.
    EXPECT_TRUE(limiter.take("busy", kStart + 10s).has_value());
}

}  // namespace
}  // namespace server
