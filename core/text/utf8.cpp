/*
 * Decodes, checks, cuts and writes UTF-8, with one decoder behind all reading. nextCodePoint looks
 * up the lead byte, reads the continuation bytes and reports how many bytes it took. The walking
 * functions add that length to their position until the text ends or, in the two checks, until a
 * step is invalid. Because they share the decoder, counting, truncating, backspacing and
 * sanitizing agree on where each character starts, even in ill-formed text. appendUtf8 is the way
 * back.
 */
#include "core/text/utf8.h"

namespace core {

namespace {

constexpr unsigned kAsciiEnd = 0x80;
constexpr unsigned kContinuationLow = 0x80;
constexpr unsigned kContinuationHigh = 0xBF;
constexpr unsigned kContinuationBits = 6;
constexpr unsigned kContinuationMask = 0x3F;
constexpr char32_t kSurrogateFirst = 0xD800;
constexpr char32_t kSurrogateLast = 0xDFFF;
constexpr char32_t kTwoByteStart = 0x80;
constexpr char32_t kThreeByteStart = 0x800;
constexpr char32_t kFourByteStart = 0x10000;
constexpr char32_t kTwoByteLead = 0xC0;
constexpr char32_t kThreeByteLead = 0xE0;
constexpr char32_t kFourByteLead = 0xF0;

// What a lead byte promises: how many continuation bytes follow, the range the first of
// them must fall in (which rules out overlong forms, surrogates and values past U+10FFFF),
// and the payload bits of the lead itself.
struct Lead {
    int continuations = -1;
    unsigned firstLow = kContinuationLow;
    unsigned firstHigh = kContinuationHigh;
    char32_t bits = 0;
};

// Bytes that cannot start a character, 0x80 to 0xC1 and 0xF5 to 0xFF, fall through to the default
// Lead with its -1. 0xC0 and 0xC1 are among them because they could only begin overlong forms.
Lead describeLead(unsigned b) {
    if (b >= 0xC2 && b <= 0xDF) return {1, kContinuationLow, kContinuationHigh, b & 0x1F};
    // A second byte below 0xA0 would give a value under 0x800, which fits in two bytes.
    if (b == 0xE0) return {2, 0xA0, kContinuationHigh, b & 0x0F};
    // Has to stay above the next test, whose range includes 0xED. ED 9F BF is U+D7FF, the last
    // value before the surrogates.
    if (b == 0xED) return {2, kContinuationLow, 0x9F, b & 0x0F};
    if (b >= 0xE1 && b <= 0xEF) return {2, kContinuationLow, kContinuationHigh, b & 0x0F};
    // F0 90 80 80 is U+10000, the first value that needs four bytes.
    if (b == 0xF0) return {3, 0x90, kContinuationHigh, b & 0x07};
    // F4 8F BF BF is U+10FFFF, the highest code point.
    if (b == 0xF4) return {3, kContinuationLow, 0x8F, b & 0x07};
    if (b >= 0xF1 && b <= 0xF3) return {3, kContinuationLow, kContinuationHigh, b & 0x07};
    return {};
}

// Goes through unsigned char because plain char may be signed; 0xE2 would then widen to a huge
// unsigned value and miss every range. The position is not checked, so callers test it first.
unsigned byteAt(std::string_view text, std::size_t pos) { return static_cast<unsigned char>(text[pos]); }

constexpr char32_t kFirstPrintable = 0x20;
constexpr char32_t kDelete = 0x7F;
constexpr char32_t kLastC1 = 0x9F;

bool isControl(char32_t cp) { return cp < kFirstPrintable || (cp >= kDelete && cp <= kLastC1); }

}  // namespace

Utf8Step nextCodePoint(std::string_view text, std::size_t pos) {
    const unsigned first = byteAt(text, pos);
    if (first < kAsciiEnd) return {first, 1, true};
    const Lead lead = describeLead(first);
    if (lead.continuations < 0) return {kReplacementCharacter, 1, false};
    char32_t codePoint = lead.bits;
    unsigned low = lead.firstLow;
    unsigned high = lead.firstHigh;
    std::size_t length = 1;
    for (int k = 0; k < lead.continuations; ++k) {
        // The text ended inside a character: the bytes taken so far count as one ill-formed step.
        if (pos + length >= text.size()) return {kReplacementCharacter, length, false};
        const unsigned b = byteAt(text, pos + length);
        // The byte that does not fit is left out of the length, so the next step reads it afresh:
        // in E2 82 "z" the step takes two bytes and "z" survives.
        if (b < low || b > high) return {kReplacementCharacter, length, false};
        // For E2 82 AC the lead gives 2, then (2 << 6) | 0x02 = 0x82, then (0x82 << 6) | 0x2C =
        // 0x20AC.
        codePoint = (codePoint << kContinuationBits) | (b & kContinuationMask);
        ++length;
        // Only the first continuation byte has a narrowed range; later ones may be anything from
        // 0x80 to 0xBF.
        low = kContinuationLow;
        high = kContinuationHigh;
    }
    return {codePoint, length, true};
}

bool isValidUtf8(std::string_view text) { return !firstInvalidUtf8(text); }

std::optional<std::size_t> firstInvalidUtf8(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const Utf8Step step = nextCodePoint(text, pos);
        // This is where the ill-formed sequence starts, not the byte that broke it: "x" E0 80 AF
        // gives 1, though 80 at offset 2 is the misfit.
        if (!step.valid) return pos;
        pos += step.length;
    }
    return std::nullopt;
}

TextCheck checkUtf8(std::string_view text) {
    TextCheck check;
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); ++count) {
        const Utf8Step step = nextCodePoint(text, pos);
        // Leaves `length` unset, which is how callers learn of ill-formed text. hasControl then
        // speaks only for the characters before this point.
        if (!step.valid) return check;
        if (isControl(step.codePoint)) check.hasControl = true;
        pos += step.length;
    }
    check.length = count;
    return check;
}

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    for (std::size_t pos = 0; pos < text.size();) {
        const Utf8Step step = nextCodePoint(text, pos);
        // Needs no validity test, as an invalid step already carries U+FFFD.
        out += step.codePoint;
        pos += step.length;
    }
    return out;
}

void appendUtf8(std::string& out, char32_t cp) {
    // Replaced before the length is chosen, so U+FFFD goes out through the three-byte branch.
    if (cp > kMaxCodePoint || (cp >= kSurrogateFirst && cp <= kSurrogateLast)) cp = kReplacementCharacter;
    const auto put = [&](char32_t byte) { out += static_cast<char>(byte); };
    const auto continuation = [&](int shift) {
        // Takes six bits at `shift` and marks them as a continuation: for U+20AC, shift 6 gives
        // 0x82 and shift 0 gives 0xAC, after the lead 0xE2.
        put(kContinuationLow | ((cp >> shift) & kContinuationMask));
    };
    if (cp < kTwoByteStart) {
        put(cp);
    } else if (cp < kThreeByteStart) {
        put(kTwoByteLead | (cp >> kContinuationBits));
        continuation(0);
    } else if (cp < kFourByteStart) {
        put(kThreeByteLead | (cp >> (2 * kContinuationBits)));
        continuation(kContinuationBits);
        continuation(0);
    } else {
        put(kFourByteLead | (cp >> (3 * kContinuationBits)));
        continuation(2 * kContinuationBits);
        continuation(kContinuationBits);
        continuation(0);
    }
}

std::string encodeUtf8(std::u32string_view codePoints) {
    std::string out;
    for (const char32_t cp : codePoints) appendUtf8(out, cp);
    return out;
}

std::size_t countCodePoints(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += nextCodePoint(text, pos).length) ++count;
    return count;
}

std::string removeLastCodePoint(std::string_view text) {
    // Walk forwards so the character removed is exactly the one the decoder would show last.
    std::size_t lastStart = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += nextCodePoint(text, pos).length) lastStart = pos;
    return std::string(text.substr(0, lastStart));
}

std::string truncateCodePoints(std::string_view text, std::size_t maxCodePoints) {
    std::size_t pos = 0;
    for (std::size_t count = 0; pos < text.size() && count < maxCodePoints; ++count) {
        pos += nextCodePoint(text, pos).length;
    }
    return std::string(text.substr(0, pos));
}

std::string sanitizeUtf8(std::string_view text) {
    std::string out;
    // A starting size, not a limit: one bad byte grows into the three bytes of U+FFFD.
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const Utf8Step step = nextCodePoint(text, pos);
        if (step.valid) {
            out.append(text.substr(pos, step.length));
        } else {
            appendUtf8(out, kReplacementCharacter);
        }
        pos += step.length;
    }
    return out;
}

}  // namespace core
