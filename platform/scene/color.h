#pragma once
// A colour as four 32-bit channels, red, green, blue, alpha, each 0 to 1.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    bool operator==(const Color&) const = default;

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
};

// "#RRGGBB" or "#RRGGBBAA"; nothing for anything else.
std::optional<Color> parseHexColor(std::string_view text);
// "#RRGGBBAA", for the driver and the log.
std::string toHex(const Color& color);

}  // namespace platform
