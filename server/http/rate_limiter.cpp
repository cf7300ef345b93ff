/*
 * Refills buckets without a timer: each take on a known client first credits the time since that
 * bucket's last update, then tries to spend a token. One mutex guards the buckets and the take
 * counter, and pruning runs inside take with that lock already held.
 */
#include "server/http/rate_limiter.h"

#include <algorithm>
#include <cmath>

namespace server {

namespace {

// Pruning looks at every bucket, so it runs only now and then.
constexpr std::size_t kTakesBetweenPrunes = 4096;
constexpr std::size_t kBucketsBeforePrune = 1024;

}  // namespace

// A bucket smaller than one token could never pay for a request, so the burst is raised to 1.
RateLimiter::RateLimiter(RateLimit limit) : limit_(limit) { limit_.burst = std::max(limit_.burst, 1.0); }

std::optional<int> RateLimiter::take(const std::string& client, Clock::time_point now) {
    if (!limit_.enabled()) return std::nullopt;
    std::lock_guard lock(mutex_);
    // Pruning comes before the lookup, since erasing afterwards could leave `bucket` dangling.
    if (++takesSincePrune_ >= kTakesBetweenPrunes) forgetIdle(now);
    auto [it, fresh] = buckets_.try_emplace(client, Bucket{limit_.burst, now});
    Bucket& bucket = it->second;
    if (!fresh) {
        std::chrono::duration<double> elapsed = now - bucket.updated;
        // Callers read `now` before the lock, so it may lie behind `updated`; a negative gap must
        // not take tokens away.
        bucket.tokens = std::min(limit_.burst, bucket.tokens + std::max(0.0, elapsed.count()) * limit_.perSecond);
        bucket.updated = now;
    }
    if (bucket.tokens >= 1.0) {
        bucket.tokens -= 1.0;
        return std::nullopt;
    }
    // An empty bucket at 0.5 tokens per second gives 1 / 0.5 = 2 seconds; fractions round up.
    double wait = (1.0 - bucket.tokens) / limit_.perSecond;
    return std::max(1, static_cast<int>(std::ceil(wait)));
}

void RateLimiter::forgetIdle(Clock::time_point now) {
    takesSincePrune_ = 0;
    if (buckets_.size() < kBucketsBeforePrune) return;
    // A bucket that has filled up again is the same as no bucket.
    std::erase_if(buckets_, [&](const auto& entry) {
        std::chrono::duration<double> elapsed = now - entry.second.updated;
        return entry.second.tokens + elapsed.count() * limit_.perSecond >= limit_.burst;
    });
}

}  // namespace server
