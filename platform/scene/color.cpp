/*
 * Converts colours between hex text and float channels, dividing each byte by 255 one way and
 * clamping, scaling and rounding the other, so parsed bytes print back unchanged.
 */
#include "platform/scene/color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace platform {

namespace {
constexpr float channelMax = 255.0f;

// Gives -1 for a character that is no hex digit, which parseHexColor turns into an empty result.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Rounds to nearest: 0.5 * 255 = 127.5 becomes 128.
int toByte(float channel) {
    return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * channelMax));
}
}  // namespace

std::optional<Color> parseHexColor(std::string_view text) {
    if (text.empty() || text.front() != '#') return std::nullopt;
    text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    // Alpha stays at 1 when only six digits are given.
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < text.size() / 2; ++i) {
        int hi = hexDigit(text[2 * i]);
        int lo = hexDigit(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[i] = static_cast<float>(hi * 16 + lo) / channelMax;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string toHex(const Color& color) {
    // Room for '#', eight digits and the terminating zero.
    char buffer[10];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", toByte(color.r), toByte(color.g),
                  toByte(color.b), toByte(color.a));
    return buffer;
}


}  // namespace platform
