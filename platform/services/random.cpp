/*
 * Draws evenly from a half-open range through std::uniform_int_distribution, whose two bounds are
 * both inclusive, hence the minus one.
 */
#include "platform/services/random.h"

namespace platform {

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> pick(minInclusive, maxExclusive - 1);
    return pick(engine_);
}

}  // namespace platform
