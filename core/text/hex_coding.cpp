/*
 * Converts bytes to hexadecimal digit pairs and back, and builds URL percent escapes on top of
 * that. Encoding sends each refused byte through appendHexByte, while decoding reads each pair
 * through hexByte, which relies on hexDigitValue for both digits. Failure travels upward as an
 * empty optional, so one bad digit makes the whole percentDecode call give nothing.
 */
#include "core/text/hex_coding.h"

namespace core {

namespace {

constexpr std::string_view kLowerDigits = "0123456789abcdef";
constexpr std::string_view kUpperDigits = "0123456789ABCDEF";
constexpr unsigned kNibbleBits = 4;
constexpr unsigned kNibbleMask = 0xF;
constexpr unsigned kFirstLetterValue = 10;
constexpr char kEscape = '%';
constexpr std::size_t kEscapeLength = 3;  // '%' and two digits

}  // namespace

std::optional<unsigned> hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a') + kFirstLetterValue;
    if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A') + kFirstLetterValue;
    return std::nullopt;
}

bool isLowerHexDigit(char c) { return kLowerDigits.find(c) != std::string_view::npos; }

std::optional<unsigned char> hexByte(char high, char low) {
    const auto h = hexDigitValue(high);
    const auto l = hexDigitValue(low);
    if (!h || !l) return std::nullopt;
    // The high digit moves up four bits and the low one fills the gap: '7' and '0' give 0x70.
    return static_cast<unsigned char>((*h << kNibbleBits) | *l);
}

void appendHexByte(std::string& out, unsigned char byte, HexLetters letters) {
    const std::string_view digits = letters == HexLetters::Lower ? kLowerDigits : kUpperDigits;
    out += digits[byte >> kNibbleBits];
    out += digits[byte & kNibbleMask];
}

bool isUrlUnreserved(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

std::string percentEncode(std::string_view text, bool (*keep)(char)) {
    std::string out;
    // A lower bound only, since each escaped byte grows to three characters.
    out.reserve(text.size());
    for (const char c : text) {
        if (keep(c)) {
            out += c;
        } else {
            out += kEscape;
            // Where char is signed, a byte such as 0xC3 is negative; the cast makes it 195, so
            // both digit lookups stay within the 16 digits.
            appendHexByte(out, static_cast<unsigned char>(c), HexLetters::Upper);
        }
    }
    return out;
}

std::optional<std::string> percentDecode(std::string_view text, PlusSign plus) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+' && plus == PlusSign::Space) {
            out += ' ';
        } else if (c == kEscape) {
            // Keeps the two reads below inside the text: for "%4", 0 + 3 exceeds 2.
            if (i + kEscapeLength > text.size()) return std::nullopt;
            const auto byte = hexByte(text[i + 1], text[i + 2]);
            if (!byte) return std::nullopt;
            out += static_cast<char>(*byte);
            // Skips the two digits, and the loop's own step passes the '%'. A decoded '%' is
            // therefore not read again.
            i += kEscapeLength - 1;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace core
