/*
 * Draws 16 random bytes, stamps the version and variant into them and writes them as lower-case
 * digits with dashes; isUuid checks that same layout. The byte positions used for writing and the
 * character positions used for checking describe one format, so they must change together.
 */
#include "core/uuid.h"

#include <array>
#include <cstdint>
#include <random>

#include "core/text/hex_coding.h"

namespace core {

namespace {

constexpr int uuidBytes = 16;
constexpr std::size_t uuidLength = 36;
constexpr unsigned byteBits = 8;
constexpr unsigned byteMask = 0xFF;
constexpr int bytesPerDraw = 4;
constexpr int versionByte = 6;
constexpr int variantByte = 8;
constexpr unsigned versionBits = 0x40;  // version 4: random
constexpr unsigned variantBits = 0x80;  // RFC 4122 variant
constexpr unsigned lowNibble = 0x0F;
constexpr unsigned lowSixBits = 0x3F;
constexpr std::array<int, 4> dashBefore = {4, 6, 8, 10};
constexpr std::array<std::size_t, 4> dashAt = {8, 13, 18, 23};
constexpr std::size_t versionAt = 14;
constexpr std::size_t variantAt = 19;
constexpr std::string_view variantDigits = "89ab";

}  // namespace

std::string newUuid() {
    std::random_device entropy;
    std::array<unsigned, uuidBytes> bytes{};
    for (int i = 0; i < uuidBytes; i += bytesPerDraw) {
        // Each draw supplies four bytes, lowest first, so four draws fill the array.
        std::uint32_t draw = entropy();
        for (int k = 0; k < bytesPerDraw; ++k) bytes[i + k] = (draw >> (byteBits * k)) & byteMask;
    }
    // Only the high bits are replaced: 0xAB becomes 0x4B here, and in the variant byte 0xFF
    // becomes 0xBF, whose first digit is always 8, 9, a or b.
    bytes[versionByte] = (bytes[versionByte] & lowNibble) | versionBits;
    bytes[variantByte] = (bytes[variantByte] & lowSixBits) | variantBits;
    std::string text;
    for (int i = 0; i < uuidBytes; ++i) {
        for (int dash : dashBefore)
            if (i == dash) text += '-';
        appendHexByte(text, static_cast<unsigned char>(bytes[i]));
    }
    return text;
}

bool isUuid(std::string_view text) {
    if (text.size() != uuidLength) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool dash = false;
        for (std::size_t at : dashAt) dash = dash || i == at;
        if (dash ? text[i] != '-' : !isLowerHexDigit(text[i])) return false;
    }
    // Byte 6 starts at character 14, after 12 digits and two dashes, and byte 8 at 19, after 16
    // digits and three dashes.
    return text[versionAt] == '4' && variantDigits.find(text[variantAt]) != std::string_view::npos;
}

}  // namespace core
