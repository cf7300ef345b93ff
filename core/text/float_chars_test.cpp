#include "core/text/float_chars.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>

namespace core {
namespace {

// The C library's stand-ins must write and read exactly what the standard library's charconv
// does, for the numbers the game formats and the awkward ones.
const double kDoubles[] = {0.0, -0.0, 1.0, -1.0, 0.1, 0.3, 2.5, 1e21, 1e-7, 123456.789, 5e-324,
                           std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                           1.0 / 3.0, 9007199254740993.0, 0.1 + 0.2, 100.0, -42.125};
// Includes the largest float and the smallest normal one, where rounding while reading back is
// most delicate.
const float kFloats[] = {0.0f, 1.0f, 0.1f, 16.67f, 1.5e-7f, 3.4028235e38f, 1.17549435e-38f, 1.0f / 3.0f, 59.9f};

// Takes the characters up to `end`, since neither writer adds a terminator.
std::string text(const std::array<char, 512>& buf, const char* end) { return std::string(buf.data(), end); }

TEST(FloatChars, shortestScientificMatchesTheStandardLibrary) {
    std::array<char, 512> mine{}, standard{};
    for (const double v : kDoubles) {
        const auto a = detail::cShortestScientific(mine.data(), mine.data() + mine.size(), v);
        const auto b = std::to_chars(standard.data(), standard.data() + standard.size(), v, std::chars_format::scientific);
        EXPECT_EQ(text(mine, a.ptr), text(standard, b.ptr)) << v;
    }
    // `v` must stay a float to select the float overload; as a double, 0.1f would be written as
    // 1.0000000149011612e-01.
    for (const float v : kFloats) {
        const auto a = detail::cShortestScientific(mine.data(), mine.data() + mine.size(), v);
        const auto b = std::to_chars(standard.data(), standard.data() + standard.size(), v, std::chars_format::scientific);
        EXPECT_EQ(text(mine, a.ptr), text(standard, b.ptr)) << v;
    }
}

TEST(FloatChars, fixedDecimalsMatchesTheStandardLibrary) {
    std::array<char, 512> mine{}, standard{};
    for (const double v : kDoubles) {
        if (std::fabs(v) > 1e30) continue;  // hundreds of digits: no room asked of the game
        // 0 decimals tests ties, as 2.5 must become "2". With 60, 0.1 shows its exact binary
        // value, which has 55 decimals, followed by zeros.
        for (const int decimals : {0, 1, 2, 3, 17, 60}) {
            const auto a = detail::cFixedDecimals(mine.data(), mine.data() + mine.size(), v, decimals);
            const auto b = std::to_chars(standard.data(), standard.data() + standard.size(), v, std::chars_format::fixed,
                                         decimals);
            EXPECT_EQ(text(mine, a.ptr), text(standard, b.ptr)) << v << " with " << decimals;
        }
    }
}

// Both texts need more than 4 characters: 12345.00 alone takes 8.
TEST(FloatChars, tooSmallABufferIsSaidSo) {
    std::array<char, 4> small{};
    EXPECT_EQ(detail::cShortestScientific(small.data(), small.data() + small.size(), 1.0 / 3.0).ec,
              std::errc::value_too_large);
    EXPECT_EQ(detail::cFixedDecimals(small.data(), small.data() + small.size(), 12345.0, 2).ec,
              std::errc::value_too_large);
}


TEST(FloatChars, readDoubleTakesWhatFromCharsTakesAndNoMore) {
    const char* const cases[] = {"1.5",  "-0.25", "1e3",  "1e400", "-1e400", "1e-400", " 1", "+1", "0x10", "-0x1p3",
                                 "abc",  "",      "-",    "12abc", "inf",    "-nan",   ".5", "5.", "1e",   "--1",
                                 "1.5e+2", "4.9e-324"};
    for (const std::string text : cases) {
        const char* first = text.data();
        const char* last = text.data() + text.size();
        // Both start from the same odd value, so a failed read that still stores something shows
        // up in the last comparison.
        double mine = -7.0, standard = -7.0;
        const auto a = detail::cReadDouble(first, last, mine);
        const auto b = std::from_chars(first, last, standard);
        EXPECT_EQ(a.ec, b.ec) << '"' << text << '"';
        // Compares how far each read got: "12abc" stops after 2 characters, and "0x10" after the
        // "0".
        EXPECT_EQ(a.ptr - first, b.ptr - first) << '"' << text << '"';
        // NaN is unequal even to itself, so EXPECT_EQ would fail on two matching results.
        if (std::isnan(standard)) EXPECT_TRUE(std::isnan(mine)) << text;
        else EXPECT_EQ(mine, standard) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace core
