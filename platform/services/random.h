#pragma once
// Whole numbers drawn evenly from a range, from a seedable generator.
#include <cstdint>
#include <random>

namespace platform {

class Random {
public:
    explicit Random(std::uint32_t seed = std::random_device{}()) : engine_(seed) {}
    // A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive);
    void seed(std::uint32_t value) { engine_.seed(value); }

private:
    std::mt19937 engine_;
};

}  // namespace platform
