#pragma once
// A token bucket per client address: a steady rate with room for a burst.
#include <chrono>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace server {

struct RateLimit {
    // Tokens added per second; 0 turns the limit off.
    double perSecond = 0;
    // The bucket's size: how many requests may come at once.
    double burst = 0;

    bool enabled() const { return perSecond > 0; }
};

class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    explicit RateLimiter(RateLimit limit);

    // Takes one token for the client. Without a token it answers the whole seconds after
    // which one will be there, for the Retry-After header.
    std::optional<int> take(const std::string& client, Clock::time_point now);

private:
    struct Bucket {
        double tokens = 0;
        Clock::time_point updated;
    };

    void forgetIdle(Clock::time_point now);

    RateLimit limit_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
    std::size_t takesSincePrune_ = 0;
};

}  // namespace server
