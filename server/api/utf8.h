#pragma once
// Checks on player-typed texts.
#include <cstddef>
#include <optional>
#include <string_view>

namespace server {

struct TextCheck {
    // Code points, when the text is well-formed UTF-8.
    std::optional<std::size_t> length;
    bool hasControl = false;
};

// Well-formed means no overlong forms, no surrogates and nothing above U+10FFFF.
// Control characters are C0, DEL and C1.
TextCheck checkUtf8(std::string_view text);

// The length of the well-formed UTF-8 sequence that starts at `at`, or 0 when the bytes
// there are not one.
std::size_t sequenceLength(std::string_view text, std::size_t at);

}  // namespace server
