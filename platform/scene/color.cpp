#include "platform/scene/color.h"

#include <algorithm>
#include <cmath>

#include "core/text/hex_coding.h"

namespace platform {

namespace {
constexpr float channelMax = 255.0f;

// Rounds to nearest: 0.5 * 255 = 127.5 becomes 128.
int toByte(float channel) {
    return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * channelMax));
}
}  // namespace

std::optional<Color> parseHexColor(std::string_view text) {
    if (text.empty() || text.front() != '#') return std::nullopt;
    text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < text.size() / 2; ++i) {
        const auto byte = core::hexByte(text[2 * i], text[2 * i + 1]);
        if (!byte) return std::nullopt;
        channels[i] = static_cast<float>(*byte) / channelMax;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string toHex(const Color& color) {
    std::string text = "#";
    for (const float channel : {color.r, color.g, color.b, color.a})
        core::appendHexByte(text, static_cast<unsigned char>(toByte(channel)), core::HexLetters::Upper);
    return text;
}


}  // namespace platform
