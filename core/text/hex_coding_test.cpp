/*
 * Checks the hexadecimal and percent-escape functions against tables of inputs and exact results.
 * The digit and byte tests cover the parts that percentEncode and percentDecode are built from, so
 * a failure there is likely to show in the later tests too. Failed table rows print their input to
 * tell them apart.
 */
#include "core/text/hex_coding.h"

#include <gtest/gtest.h>

namespace core {
namespace {

TEST(HexCoding, ReadsDigitsOfEitherCaseAndNothingElse) {
    // '/', ':', '@', '`', 'G' and 'g' sit directly beside the accepted ranges, so a bound that is
    // off by one shows up here. '\xB9' is negative where char is signed.
    const struct {
        char c;
        std::optional<unsigned> value;
        bool lower;
    } cases[] = {
        {'0', 0u, true},  {'9', 9u, true},  {'a', 10u, true}, {'f', 15u, true},
        {'A', 10u, false}, {'F', 15u, false}, {'g', std::nullopt, false}, {'G', std::nullopt, false},
        {'/', std::nullopt, false}, {':', std::nullopt, false}, {'@', std::nullopt, false},
        {'`', std::nullopt, false}, {' ', std::nullopt, false}, {'\0', std::nullopt, false},
        {'\xB9', std::nullopt, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hexDigitValue(c.c), c.value) << static_cast<int>(c.c);
        EXPECT_EQ(isLowerHexDigit(c.c), c.lower) << static_cast<int>(c.c);
    }
    EXPECT_EQ(hexByte('f', 'F'), 0xFF);
    // Unequal digits in both orders would reveal swapped halves.
    EXPECT_EQ(hexByte('0', '7'), 0x07);
    EXPECT_EQ(hexByte('7', '0'), 0x70);
    EXPECT_EQ(hexByte('1', 'x'), std::nullopt);
    EXPECT_EQ(hexByte('x', '1'), std::nullopt);
}

TEST(HexCoding, WritesBytesHighDigitFirstInTheCaseAsked) {
    std::string text;
    // 0x00 and 0x0A check that a leading zero is written, and 0x0A against 0xA0 checks the digit
    // order.
    for (const unsigned char byte : {0x00, 0x0A, 0xA0, 0xFF, 0x3C}) appendHexByte(text, byte);
    EXPECT_EQ(text, "000aa0ff3c");
    text.clear();
    for (const unsigned char byte : {0x00, 0x0A, 0xA0, 0xFF, 0x3C}) appendHexByte(text, byte, HexLetters::Upper);
    EXPECT_EQ(text, "000AA0FF3C");
}

// A second keep rule, looser than the default: it leaves spaces and slashes alone, which proves
// that percentEncode follows the function it is given.
bool plainInFileAddress(char c) { return c != '%' && c != '?' && c != '#'; }

TEST(HexCoding, EscapesWhatTheAddressCannotCarry) {
    // The row with a zero byte passes its length of 2 explicitly, because a view made from the
    // bare literal would end at the first zero.
    const struct {
        std::string_view text;
        bool (*keep)(char);
        std::string_view expected;
    } cases[] = {
        {"AZaz09-._~", isUrlUnreserved, "AZaz09-._~"},
        {"a b&c=d/e?f+g%", isUrlUnreserved, "a%20b%26c%3Dd%2Fe%3Ff%2Bg%25"},
        {"Jo\xC3\xA3o", isUrlUnreserved, "Jo%C3%A3o"},
        {std::string_view("\0\xFF", 2), isUrlUnreserved, "%00%FF"},
        {"", isUrlUnreserved, ""},
        {"/srv/50% off?#1 a.db", plainInFileAddress, "/srv/50%25 off%3F%231 a.db"},
    };
    for (const auto& c : cases) EXPECT_EQ(percentEncode(c.text, c.keep), c.expected) << c.text;
}

TEST(HexCoding, DecodesEscapesAndRefusesBrokenOnes) {
    // The refused rows cover a '%' at the very end, one digit missing, a bad digit in either place
    // and a space instead of a digit. In "%%41" the first '%' takes "%4" as its pair and fails, so
    // the valid escape behind it is never reached.
    const struct {
        std::string_view text;
        PlusSign plus;
        std::optional<std::string> expected;
    } cases[] = {
        {"Ana+Maria", PlusSign::Space, "Ana Maria"},
        {"Ana+Maria", PlusSign::Plus, "Ana+Maria"},
        {"Jo%C3%a3o%2B1", PlusSign::Space, "Jo\xC3\xA3o+1"},
        {"%00%ff", PlusSign::Plus, std::string("\0\xFF", 2)},
        {"%2525", PlusSign::Plus, "%25"},  // decoded once only
        {"", PlusSign::Space, ""},
        {"100%", PlusSign::Space, std::nullopt},
        {"%4", PlusSign::Space, std::nullopt},
        {"a%4g", PlusSign::Space, std::nullopt},
        {"%g4", PlusSign::Plus, std::nullopt},
        {"% 4", PlusSign::Plus, std::nullopt},
        {"%%41", PlusSign::Plus, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(percentDecode(c.text, c.plus), c.expected) << c.text;
}

}  // namespace
}  // namespace core
