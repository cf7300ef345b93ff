#include "tools/bank/text_utils.h"

#include <gtest/gtest.h>

namespace bank {
namespace {

TEST(TextUtils, FindsTheFirstByteThatIsNotUtf8) {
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

TEST(TextUtils, ReadsIdsAsWholeNumbersFromOne) {
    EXPECT_EQ(parseId("1"), 1);
    EXPECT_EQ(parseId("2147483647"), 2147483647);
    for (const char* bad : {"", "0", "-3", "3.0", " 3", "2147483648", "99999999999999999999", "3a"}) {
        EXPECT_FALSE(parseId(bad)) << bad;
    }
}

TEST(TextUtils, SplitsLinesOfAnySystem) {
    EXPECT_EQ(splitLines("a\r\nb\n\nc"), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_EQ(splitLines("a\n"), (std::vector<std::string>{"a"}));
    EXPECT_TRUE(splitLines("").empty());
    EXPECT_EQ(lineOfOffset("a\nb\nc", 4), 3);
    EXPECT_EQ(countOf(1, "question"), "1 question");
    EXPECT_EQ(countOf(0, "question"), "0 questions");
}

}  // namespace
}  // namespace bank
