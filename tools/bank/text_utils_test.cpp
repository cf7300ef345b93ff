/*
 * Pins the edges of id parsing, line counting and plurals.
 */
#include "tools/bank/text_utils.h"

#include <gtest/gtest.h>

namespace bank {
namespace {

TEST(TextUtils, ReadsIdsAsWholeNumbersFromOne) {
    EXPECT_EQ(parseId("1"), 1);
    EXPECT_EQ(parseId("2147483647"), 2147483647);
    // 2147483648 is one past the largest id.
    for (const char* bad : {"", "0", "-3", "3.0", " 3", "2147483648", "99999999999999999999", "3a"}) {
        EXPECT_FALSE(parseId(bad)) << bad;
    }
}

TEST(TextUtils, CountsLinesAndNouns) {
    EXPECT_EQ(lineOfOffset("a\nb\nc", 4), 3);
    EXPECT_EQ(countOf(1, "question"), "1 question");
    EXPECT_EQ(countOf(0, "question"), "0 questions");
}

}  // namespace
}  // namespace bank
