/*
 * Runs the head scanner on small literal requests, complete and cut short, covering where the head
 * ends, folded lines, and fields repeated in differing case.
 */
#include "server/http/head_scan.h"

#include <gtest/gtest.h>

#include <string>

namespace server {
namespace {

TEST(HeadScan, TheHeadEndsAtTheEmptyLine) {
    // The body's first bytes stay out of the head; below, a head still lacking its empty line
    // comes back whole.
    EXPECT_EQ(headOf("GET / HTTP/1.1\r\nHost: a\r\n\r\nuser=A"), "GET / HTTP/1.1\r\nHost: a\r\n\r\n");
    EXPECT_EQ(headOf("GET / HTTP/1.1\r\nHost: a\r\n"), "GET / HTTP/1.1\r\nHost: a\r\n");
}

// Both blanks count as a fold at the start of a line, but not inside a value. Heads cut off after
// a line end are not folded.
TEST(HeadScan, FindsFoldedLinesOnly) {
    const struct {
        std::string head;
        bool folded;
    } cases[] = {
        {"GET / HTTP/1.1\r\nX: a\r\n b\r\nHost: h\r\n\r\n", true},
        {"GET / HTTP/1.1\r\nX: a\r\n\tb\r\n\r\n", true},
        {"GET / HTTP/1.1\r\nX: a\r\n", false},
        {"GET / HTTP/1.1\r\nX: a b\r\nHost: h\r\n\r\n", false},
        {"GET / HTTP/1.1\r\n", false},
    };
    for (const auto& c : cases) EXPECT_EQ(hasFoldedLine(c.head), c.folded) << c.head;
}

TEST(HeadScan, ReadsEveryLineOfAFieldInAnyCase) {
    // The head is a named string because the views compared below point into it.
    const std::string head =
        "POST / HTTP/1.1\r\ntransfer-encoding: gzip \r\nHost: h\r\nTransfer-Encoding:chunked, x ,\r\n\r\n";
    EXPECT_EQ(fieldValues(head, "Transfer-Encoding"), (std::vector<std::string_view>{"gzip", "chunked, x ,"}));
    // Both lines merge into one list in order of arrival, and the trailing comma adds no empty
    // coding.
    EXPECT_EQ(transferCodings(head), (std::vector<std::string_view>{"gzip", "chunked", "x"}));
    EXPECT_TRUE(fieldValues(head, "Content-Length").empty());
    // The request line is no field, whatever it holds.
    EXPECT_TRUE(fieldValues("Host: x HTTP/1.1\r\n\r\n", "Host").empty());
}

}  // namespace
}  // namespace server
