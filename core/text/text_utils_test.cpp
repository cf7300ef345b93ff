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

// Typed and stored text drops any ASCII white space around it; an HTTP field value only the
// space and tab HTTP allows there, so a stray line end or vertical tab stays and is refused.
TEST(TextUtils, TrimsTheBlanksOfEachKindOfText) {
    const struct {
        std::string_view text;
        std::string_view blanks;
        std::string_view expected;
    } cases[] = {
        {" \t a b \r\n", kAsciiBlanks, "a b"},
        {"\v\fK7M2QX\n", kAsciiBlanks, "K7M2QX"},
        {" \t\r\n\v\f", kAsciiBlanks, ""},
        {"", kAsciiBlanks, ""},
        {"\xC2\xA0x\xC2\xA0", kAsciiBlanks, "\xC2\xA0x\xC2\xA0"},  // a no-break space is no ASCII blank
        {" \t chunked\t ", kHttpBlanks, "chunked"},
        {" 5, 5 ", kHttpBlanks, "5, 5"},
        {"\r\n5\r\n", kHttpBlanks, "\r\n5\r\n"},
        {"\v5\f", kHttpBlanks, "\v5\f"},
        {" \t ", kHttpBlanks, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(trimmed(c.text, c.blanks), c.expected) << '"' << c.text << '"';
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
