/*
 * Checks line splitting, trimming and ASCII folding against literal results, and the case
 * comparison with pairs that match, differ in length or differ in one letter.
 */
#include "core/text/text_utils.h"

#include <gtest/gtest.h>

namespace core {
namespace {

TEST(TextUtils, SplitsLinesOfAnySystem) {
    // The empty line between two "\n" is kept; only an empty piece at the very end goes.
    EXPECT_EQ(splitLines("a\r\nb\n\nc"), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_EQ(splitLines("a\n"), (std::vector<std::string>{"a"}));
    EXPECT_TRUE(splitLines("").empty());
    EXPECT_EQ(splitLines(withoutByteOrderMark("\xEF\xBB\xBFid;x\r\n")), (std::vector<std::string>{"id;x"}));
}

TEST(TextUtils, TrimsAndFoldsAsciiOnly) {
    EXPECT_EQ(trim(" \t a b \r\n"), "a b");
    EXPECT_EQ(trim(" \t "), "");
    EXPECT_EQ(toLowerAscii("ÁrvORE"), "Árvore");  // the accented capital is no ASCII letter
    EXPECT_TRUE(equalsIgnoringAsciiCase("Dificulty", "dIFICULTY"));
    EXPECT_FALSE(equalsIgnoringAsciiCase("Score", "Scores"));
    EXPECT_FALSE(equalsIgnoringAsciiCase("id", "ie"));
}

}  // namespace
}  // namespace core
