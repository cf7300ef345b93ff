/*
 * Tests the UTF-8 functions on well-formed text and on each kind of ill-formed input. A table of
 * samples goes through validation, counting, decoding and sanitizing together, so a disagreement
 * between them shows up on the same bytes. The separate tests cover exact code points, encoding,
 * backspace, truncation, error offsets and control characters.
 */
#include "core/text/utf8.h"

#include <gtest/gtest.h>

namespace core {
namespace {

// "ção" and friends spelled as bytes, so the test reads the same in any editor.
constexpr std::string_view kCedilla = "\xC3\xA7";          // U+00E7
constexpr std::string_view kEuro = "\xE2\x82\xAC";         // U+20AC
constexpr std::string_view kSmiley = "\xF0\x9F\x98\x80";   // U+1F600
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

std::string cat(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (const auto p : parts) out += p;
    return out;
}

struct Sample {
    std::string name;
    std::string bytes;
    bool valid;
    std::size_t codePoints;
    std::string sanitized;
};

// googletest prints a parameter with this operator, so a failure shows the sample's name instead
// of raw, possibly ill-formed bytes.
std::ostream& operator<<(std::ostream& os, const Sample& s) { return os << s.name; }

class Utf8Samples : public testing::TestWithParam<Sample> {};

TEST_P(Utf8Samples, ValidateCountAndSanitize) {
    const Sample& s = GetParam();
    EXPECT_EQ(isValidUtf8(s.bytes), s.valid);
    EXPECT_EQ(countCodePoints(s.bytes), s.codePoints);
    EXPECT_EQ(decodeUtf8(s.bytes).size(), s.codePoints);
    EXPECT_EQ(sanitizeUtf8(s.bytes), s.sanitized);
    // Holds for every row, the ill-formed ones too: replacing the bad parts must leave text that
    // validates.
    EXPECT_TRUE(isValidUtf8(sanitizeUtf8(s.bytes)));
}

// A std::string and not a view, so the rows can join it to literals with `+`.
const std::string R(kReplacement);

// The counts follow from where decoding stops. E2 82 is a good start cut short, so it is one
// replacement. E0 80 AF gives three: 80 is outside the range allowed after E0, so E0 stands alone,
// and 80 and AF then fail as leads of their own.
INSTANTIATE_TEST_SUITE_P(
    Table, Utf8Samples,
    testing::Values(
        Sample{"empty", "", true, 0, ""},
        Sample{"ascii", "Grupos", true, 6, "Grupos"},
        Sample{"mixed", cat({"a", kCedilla, kEuro, kSmiley}), true, 4, cat({"a", kCedilla, kEuro, kSmiley})},
        Sample{"max", "\xF4\x8F\xBF\xBF", true, 1, "\xF4\x8F\xBF\xBF"},
        Sample{"lone_continuation", "a\x80z", false, 3, "a" + R + "z"},
        Sample{"truncated_at_end", "ab\xE2\x82", false, 3, "ab" + R},
        Sample{"truncated_inside", "\xE2\x82z", false, 2, R + "z"},
        Sample{"overlong_two_byte", "\xC0\xAF", false, 2, R + R},
        Sample{"overlong_three_byte", "\xE0\x80\xAF", false, 3, R + R + R},
        Sample{"surrogate", "\xED\xA0\x80", false, 3, R + R + R},
        Sample{"past_max", "\xF4\x90\x80\x80", false, 4, R + R + R + R},
        Sample{"invalid_lead", "\xFFok", false, 3, R + "ok"},
        Sample{"four_byte_cut", "\xF0\x9F\x98!", false, 2, R + "!"}),
    [](const auto& info) { return info.param.name; });

TEST(Utf8, DecodesCodePoints) {
    EXPECT_EQ(decodeUtf8(cat({"a", kCedilla, kEuro, kSmiley})), (std::u32string{U'a', 0xE7, 0x20AC, 0x1F600}));
    EXPECT_EQ(decodeUtf8("x\x80"), (std::u32string{U'x', kReplacementCharacter}));
}

TEST(Utf8, EncodesAndRefusesWhatIsNotACharacter) {
    EXPECT_EQ(encodeUtf8(U"a\u00E7\u20AC\U0001F600"), cat({"a", kCedilla, kEuro, kSmiley}));
    // The first surrogate and the first value past the maximum each become U+FFFD.
    EXPECT_EQ(encodeUtf8(std::u32string{0xD800, 0x110000}), R + R);
    // These values sit on both sides of each change in encoded length: 0x7F and 0x80, 0x7FF and
    // 0x800, 0xFFFF and 0x10000. The two ends of the code point range are there as well.
    for (const char32_t cp : {char32_t{0}, char32_t{0x7F}, char32_t{0x80}, char32_t{0x7FF}, char32_t{0x800},
                              char32_t{0xFFFF}, char32_t{0x10000}, kMaxCodePoint}) {
        std::string bytes;
        appendUtf8(bytes, cp);
        EXPECT_EQ(decodeUtf8(bytes), std::u32string(1, cp)) << std::hex << static_cast<unsigned>(cp);
    }
}

TEST(Utf8, BackspaceRemovesWholeCharacters) {
    EXPECT_EQ(removeLastCodePoint(cat({"a", kSmiley})), "a");
    EXPECT_EQ(removeLastCodePoint(cat({kCedilla, kEuro})), kCedilla);
    EXPECT_EQ(removeLastCodePoint("ab"), "a");
    EXPECT_EQ(removeLastCodePoint(""), "");
    // A broken tail goes as the one replacement character it shows as.
    EXPECT_EQ(removeLastCodePoint("ab\xE2\x82"), "ab");
    // Each stray 0x80 is a character of its own, so one backspace removes one of them.
    EXPECT_EQ(removeLastCodePoint("a\x80\x80"), "a\x80");
}

TEST(Utf8, TruncateNeverCutsACharacter) {
    const std::string text = cat({"a", kCedilla, kEuro, kSmiley});
    EXPECT_EQ(truncateCodePoints(text, 0), "");
    // Two characters here are three bytes, 1 for "a" and 2 for the cedilla; a limit counted in
    // bytes would cut the second in half.
    EXPECT_EQ(truncateCodePoints(text, 2), cat({"a", kCedilla}));
    EXPECT_EQ(truncateCodePoints(text, 3), cat({"a", kCedilla, kEuro}));
    EXPECT_EQ(truncateCodePoints(text, 4), text);
    // A limit beyond the text returns all of it.
    EXPECT_EQ(truncateCodePoints(text, 99), text);
}

TEST(Utf8, FindsTheFirstByteThatIsNotUtf8) {
    // In the last row the literal is split before "A", because `\x82A` would be read as a single
    // hex escape. In the Latin-1 row, ED is a valid lead, but the "m" after it is no continuation
    // byte, so the offset is that of ED.
    const struct {
        std::string text;
        std::optional<std::size_t> bad;
    } cases[] = {
        {"plain", std::nullopt},
        {"Química, Física, 𝜋", std::nullopt},
        {"Qu\xEDmica", 2},          // Latin-1, as old spreadsheets save it
        {"ab\xC3", 2},              // cut off in the middle of a character
        {"\xC0\xAF", 0},            // overlong form of "/"
        {"x\xE0\x80\xAF", 1},       // overlong three-byte form
        {"\xED\xA0\x80", 0},        // a UTF-16 surrogate
        {"\xF4\x90\x80\x80", 0},    // past U+10FFFF
        {"ok\xE2\x82" "A", 2},      // a continuation byte missing
    };
    for (const auto& c : cases) {
        EXPECT_EQ(firstInvalidUtf8(c.text), c.bad) << c.text;
    }
}

// Length is in characters: "Ana Lúcia" is 9, though its "ú" takes two bytes. C2 85 decodes to
// 0x85, inside the C1 range that ends at 0x9F, while C2 A0 decodes to 0xA0, just past it.
TEST(Utf8, ChecksTypedTextsForLengthAndControlCharacters) {
    const struct {
        std::string text;
        std::optional<std::size_t> length;
        bool hasControl;
    } cases[] = {
        {"", 0, false},
        {"Ana Lúcia", 9, false},
        {"a\tb", 3, true},
        {"a\x7F", 2, true},           // DEL
        {"a\xC2\x85", 2, true},       // NEL, a C1 control
        {"a\xC2\xA0", 2, false},      // no-break space is printable
        {"a\xC3", std::nullopt, false},
    };
    for (const auto& c : cases) {
        const TextCheck check = checkUtf8(c.text);
        EXPECT_EQ(check.length, c.length) << c.text;
        // Without a length the scan stopped early, so the control flag says nothing about the
        // whole text and is not compared.
        if (c.length) {
            EXPECT_EQ(check.hasControl, c.hasControl) << c.text;
        }
    }
}

}  // namespace
}  // namespace core
