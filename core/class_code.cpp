/*
 * Trims typed text, then checks and upper-cases it character by character, so " abc234 " gives
 * "ABC234" while a space inside the code is refused.
 */
#include "core/class_code.h"

#include <cctype>

#include "core/text/text_utils.h"

namespace core {

std::optional<std::string> normalizeClassCode(std::string_view text) {
    text = trimmed(text);
    if (text.size() != kClassCodeLength) return std::nullopt;
    std::string code;
    code.reserve(kClassCodeLength);
    for (char c : text) {
        // std::toupper is undefined for negative values, which a plain char can hold for non-ASCII
        // bytes.
        const auto upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (kClassCodeAlphabet.find(upper) == std::string_view::npos) return std::nullopt;
        code.push_back(upper);
    }
    return code;
}

}  // namespace core
