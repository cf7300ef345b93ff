/*
 * Splits and decodes name=value lists, and holds two helpers for client text: one makes it fit for
 * an error message, the other reads it as a number. Bad input gives an empty optional, or
 * replacement characters in the case of shownInput.
 */
#include "server/api/url_decoding.h"

#include <charconv>

#include "core/text/hex_coding.h"
#include "core/text/utf8.h"

namespace server {

namespace {

// Longer than any 64-bit decimal with its sign, so longer text is refused before parsing.
constexpr std::size_t kMaxDecimalLength = 20;

}  // namespace

std::optional<std::vector<NameValue>> splitNameValues(std::string_view text) {
    std::vector<NameValue> pairs;
    while (!text.empty()) {
        std::size_t end = text.find('&');
        std::string_view part = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (part.empty()) continue;
        std::size_t eq = part.find('=');
        // Decoding comes after the split, so an escaped %26 or %3D stays part of the text. The
        // first '=' divides: "a=b=c" is the name "a" with the value "b=c".
        auto name = core::percentDecode(part.substr(0, eq), core::PlusSign::Space);
        auto value = core::percentDecode(eq == std::string_view::npos ? std::string_view{} : part.substr(eq + 1),
                                         core::PlusSign::Space);
        if (!name || !value) return std::nullopt;
        pairs.push_back({std::move(*name), std::move(*value)});
    }
    return pairs;
}

std::string shownInput(std::string_view text) {
    std::string shown;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size() && characters < kShownInputLength; ++characters) {
        const core::Utf8Step step = core::nextCodePoint(text, at);
        const bool control = step.codePoint < U' ' || (step.codePoint >= U'\x7f' && step.codePoint < U'\xa0');
        core::appendUtf8(shown, step.valid && !control ? step.codePoint : core::kReplacementCharacter);
        at += step.length;
    }
    // The ellipsis comes on top of the limit: a text of 33 characters is shown as 32 and the
    // ellipsis.
    if (core::countCodePoints(text) > kShownInputLength) shown += "\u2026";
    return shown;
}

std::optional<std::int64_t> parseDecimal(std::string_view text) {
    // Twenty characters just fit "-9223372036854775808". A 19-digit number can still be too large,
    // such as 9223372036854775808; from_chars reports that one through ec.
    if (text.empty() || text.size() > kMaxDecimalLength) return std::nullopt;
    std::string_view digits = text.front() == '-' ? text.substr(1) : text;
    if (digits.empty()) return std::nullopt;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace server
