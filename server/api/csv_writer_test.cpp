/*
 * Checks the bytes CsvWriter produces: byte order mark and row ends, the apostrophe guard of
 * text(), the quoting that text() and plain() share, and a semicolon as separator. A new writer
 * already holds the mark, so the later tests cut it off with substr and compare only the cells.
 */
#include "server/api/csv_writer.h"

#include <gtest/gtest.h>

namespace server {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

TEST(CsvWriter, StartsWithTheByteOrderMarkAndEndsRowsWithCrLf) {
    CsvWriter csv;
    EXPECT_EQ(csv.str(), kBom);
    csv.text("a");
    csv.plain("1");
    csv.endRow();
    // An empty first cell writes no characters but still starts the row, so b gets its separator
    // and the row reads ,b.
    csv.text("");
    csv.text("b");
    csv.endRow();
    EXPECT_EQ(csv.str(), std::string(kBom) + "a,1\r\n,b\r\n");
}

TEST(CsvWriter, QuotesAndGuardsTextCells) {
    struct Case {
        const char* cell;
        const char* written;
    };
    // The guard runs before the quoting, so the apostrophe lands inside the quotes. A leading
    // carriage return needs both, a leading tab only the apostrophe.
    const Case cases[] = {
        {"Ana", "Ana"},
        {"Silva, Ana", "\"Silva, Ana\""},
        {"Ana \"A\"", "\"Ana \"\"A\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"=1+1", "'=1+1"},
        {"+55 11", "'+55 11"},
        {"-2", "'-2"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tTab", "'\tTab"},
        {"\rCR", "\"'\rCR\""},
        {"=HYPERLINK(\"x\",\"y\")", "\"'=HYPERLINK(\"\"x\"\",\"\"y\"\")\""},
        {" =1+1", "' =1+1"},
        {"\u00A0=1+1", "'\u00A0=1+1"},   // no-break space
        {"\uFEFF=1+1", "'\uFEFF=1+1"},   // byte order mark
        {"\u200B\u3000@A1", "'\u200B\u3000@A1"},
        {"\uFF1D1+1", "'\uFF1D1+1"},     // fullwidth equals
        {"\uFF0B55", "'\uFF0B55"},
        {"\u2212" "2", "'\u2212" "2"},
        {"\nLF", "\"'\nLF\""},
        {"a=b", "a=b"},
        {" Ana", " Ana"},
        {"\u00A0Ana", "\u00A0Ana"},
        {"Zoë", "Zoë"},
    };
    for (const auto& c : cases) {
        CsvWriter csv;
        csv.text(c.cell);
        EXPECT_EQ(csv.str().substr(kBom.size()), c.written) << c.cell;
    }
}

TEST(CsvWriter, PlainCellsAreOnlyQuoted) {
    CsvWriter csv;
    // Begins with a formula sign, yet plain() leaves it bare.
    csv.plain("-5");
    csv.plain("1,5");
    EXPECT_EQ(csv.str().substr(kBom.size()), "-5,\"1,5\"");
}

// Where the decimal mark is a comma, cells are separated by semicolons: a decimal comma
// then needs no quotes, a semicolon does, and the formula guard is the same.
TEST(CsvWriter, SemicolonSeparatedCellsQuoteTheSemicolon) {
    CsvWriter csv(';');
    csv.plain("90,25");
    csv.text("Silva; Ana");
    csv.text("Silva, Ana");
    csv.text("=1;2");
    csv.endRow();
    EXPECT_EQ(csv.str().substr(kBom.size()), "90,25;\"Silva; Ana\";Silva, Ana;\"'=1;2\"\r\n");
}

}  // namespace
}  // namespace server
