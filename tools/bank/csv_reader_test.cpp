/*
 * Checks the parser on quoting, line numbers and recovery after broken fields, and the delimiter
 * guess on single headers. Problems are compared by place and by part of their wording.
 */
#include "tools/bank/csv_reader.h"

#include <gtest/gtest.h>

#include "tools/bank/test_support.h"

namespace bank {
namespace {

using Fields = std::vector<std::string>;

TEST(CsvReader, ReadsQuotedFieldsAsRfc4180WritesThem) {
    const auto table = parseCsv("a,b,c\r\n"
                                "\"x, y\",\"say \"\"hi\"\"\",\r\n"
                                "\"two\nlines\",,z\n"
                                "last,row,here",
                                ',', "q.csv");
    ASSERT_TRUE(table.problems.empty()) << testing::describe(table.problems);
    ASSERT_EQ(table.records.size(), 4u);
    EXPECT_EQ(table.records[1].fields, (Fields{"x, y", "say \"hi\"", ""}));
    EXPECT_EQ(table.records[2].fields, (Fields{"two\nlines", "", "z"}));
    EXPECT_EQ(table.records[2].line, 3);
    // A line break inside quotes moves the next record one line further down.
    EXPECT_EQ(table.records[3].line, 5);
    EXPECT_EQ(table.records[3].fields, (Fields{"last", "row", "here"}));
}

TEST(CsvReader, BrokenQuotesNameTheirLineAndTheOtherRecordsStay) {
    const struct {
        std::string text;
        int line;
        std::string reason;
        std::size_t records;
    } cases[] = {
        {"a,b\nx\"y,z\nc,d\n", 2, "inside a field that does not start with one", 2},
        {"a,b\n\"x\"y,z\nc,d\n", 2, "text after the closing quote", 2},
        {"a,b\nc,d\n\"never closed,z\n", 3, "never closed", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto table = parseCsv(c.text, ',', "q.csv");
        ASSERT_EQ(table.problems.size(), 1u) << testing::describe(table.problems);
        EXPECT_EQ(table.problems[0].where, "q.csv:" + std::to_string(c.line));
        EXPECT_NE(table.problems[0].reason.find(c.reason), std::string::npos) << table.problems[0].reason;
        EXPECT_EQ(table.records.size(), c.records);
    }
}

TEST(CsvReader, GuessesTheDelimiterFromTheHeader) {
    EXPECT_EQ(guessDelimiter("statement,a,b,c,d,correct\n1;2"), ',');
    EXPECT_EQ(guessDelimiter("statement;a;b;c;d;correct\nx,y"), ';');
    EXPECT_EQ(guessDelimiter("statement\ta\tb\tc\td\tcorrect"), '\t');
    // The two semicolons are inside quotes and do not count, so the two commas win.
    EXPECT_EQ(guessDelimiter("\"x;y;z\",a,b"), ',');
    EXPECT_EQ(guessDelimiter("statement"), ',');
}

}  // namespace
}  // namespace bank
