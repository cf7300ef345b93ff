/*
 * Measures the nesting of a JSON document without recursion and narrows its numbers to 32 bits
 * only where nothing is lost.
 */
#include "platform/scene/layout_values.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace platform {

bool nestsDeeperThan(const nlohmann::json& document, std::size_t limit) {
    std::vector<std::pair<const nlohmann::json*, std::size_t>> open{{&document, 1}};
    while (!open.empty()) {
        auto [value, depth] = open.back();
        open.pop_back();
        // Plain values count as a level too: in [[1]] the 1 is at level 3, so a limit of 2 is
        // exceeded.
        if (depth > limit) return true;
        if (value->is_structured())
            for (const auto& inner : *value) open.push_back({&inner, depth + 1});
    }
    return false;
}

std::optional<std::int32_t> wholeNumber(const nlohmann::json& v) {
    constexpr auto lowest = std::numeric_limits<std::int32_t>::min();
    constexpr auto highest = std::numeric_limits<std::int32_t>::max();
    // Asked first because is_number_integer() is also true for unsigned values.
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(highest)) return static_cast<std::int32_t>(u);
    } else if (v.is_number_integer()) {
        auto i = v.get<std::int64_t>();
        if (i >= lowest && i <= highest) return static_cast<std::int32_t>(i);
    } else if (v.is_number_float()) {
        double d = v.get<double>();
        // The range is checked before the cast, which is undefined for a value that does not fit;
        // NaN fails the first comparison, infinity the range.
        if (d == std::trunc(d) && d >= lowest && d <= highest) return static_cast<std::int32_t>(d);
    }
    return std::nullopt;
}

}  // namespace platform
