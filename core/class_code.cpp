/*
 * Makes the stored form of a typed class code in one pass: trim, check the length, then upper-case
 * and check each character, giving up at the first outside the alphabet.
 */
#include "core/class_code.h"

#include <cctype>

namespace core {

namespace {

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<std::string> normalizeClassCode(std::string_view text) {
    text = trimmed(text);
    if (text.size() != kClassCodeLength) return std::nullopt;
    std::string code;
    code.reserve(kClassCodeLength);
    for (char c : text) {
        // toupper() needs a value in the unsigned char range; a byte above 127 could otherwise
        // arrive negative.
        const auto upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (kClassCodeAlphabet.find(upper) == std::string_view::npos) return std::nullopt;
        code.push_back(upper);
    }
    return code;
}

}  // namespace core
