/*
 * Feeds frameRequest buffers as they might stand partway through receiving, and checks when it
 * stops waiting. One test covers ordinary requests, one the input that is passed on unfinished,
 * and one the reported end of the headers. The tests share only the body limit.
 */
#include "server/http/request_framing.h"

#include <gtest/gtest.h>

namespace server {
namespace {

constexpr std::size_t kMaxBody = 8192;

TEST(RequestFraming, WaitsForTheWholeRequest) {
    struct Case {
        std::string bytes;
        bool ready;
    };
    // Announces five body bytes, so the cases built on it stop just before, within, at and beyond
    // the end of the body.
    const std::string post = "POST /api.php/Fusewick HTTP/1.1\r\nHost: a\r\nContent-Length: 5\r\n\r\n";
    const std::vector<Case> cases = {
        {"", false},
        {"GET / HTTP/1.1\r\nHost: a\r\n", false},
        {"GET / HTTP/1.1\r\nHost: a\r\n\r\n", true},
        {"GET / HTTP/1.1\nHost: a\n\n", true},
        {post, false},
        {post + "ab", false},
        {post + "abcde", true},
        {post + "abcdeGET / HTTP/1.1\r\n", true},  // a pipelined request behind it
        {"POST / HTTP/1.1\r\ncontent-length:  3 \r\n\r\nxyz", true},
        {"POST / HTTP/1.1\r\nCONTENT-LENGTH: 3\r\n\r\nxy", false},
    };
    for (const auto& c : cases) EXPECT_EQ(frameRequest(c.bytes, kMaxBody).ready, c.ready) << c.bytes;
}

// Each of these must be ready although its body is absent or its head has no end. The last one is
// 5 + 16384 bytes without a line break, just over the head limit.
TEST(RequestFraming, LeavesToTheParserWhatOnlyItCanAnswer) {
    const std::vector<std::string> cases = {
        "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n",
        "POST / HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 10\r\n\r\n",
        "POST / HTTP/1.1\r\nContent-Length: 99999999\r\n\r\n",
        "POST / HTTP/1.1\r\nContent-Length: ten\r\n\r\n",
        "POST / HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\n",
        "GET /" + std::string(kMaxRequestHead, 'a'),
    };
    // Only the first 60 bytes are printed on failure, as one case is over 16 KB long.
    for (const auto& bytes : cases) EXPECT_TRUE(frameRequest(bytes, kMaxBody).ready) << bytes.substr(0, 60);
}

TEST(RequestFraming, FindsTheEndOfTheHeaders) {
    const std::string head = "GET / HTTP/1.1\r\nHost: a\r\n\r\n";
    // The head is 16 + 9 + 2 = 27 bytes long, and the body bytes behind it must not move that
    // offset.
    EXPECT_EQ(frameRequest(head + "rest", kMaxBody).headEnd, head.size());
    EXPECT_FALSE(frameRequest("GET / HTTP/1.1\r\n", kMaxBody).headEnd.has_value());
}

}  // namespace
}  // namespace server
