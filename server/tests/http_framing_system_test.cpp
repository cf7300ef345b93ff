// What the server does with requests that are malformed, ambiguous or slow to arrive: each
// is answered once and its connection closed, nothing after it is read as a request, and
// no client can keep the page reads of others waiting.
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <vector>

#include "server/tests/server_process.h"
#include "server/tests/test_server.h"

namespace server::testing {
namespace {

using namespace std::chrono_literals;

// Sends raw bytes over sockets to a running server and reads the raw replies, so requests that an
// HTTP library would not build can be tried. The small functions at the top build the heads and
// bodies, and statuses reduces what came back to a list of codes that a test can compare exactly.
// The fixture restarts the server with its long timeouts before a test runs, so a reply has to
// come from the server's own judgement of the bytes. After the refusals, the store is asked over
// HTTP whether anything slipped through.
constexpr const char* kGamePage =
    "/api.php/Fusewick?transform=1&order[]=Score&order[]=Time&page=1,10&filter=Dificulty,eq,1&filter=ratio,nis";

// A valid post of a record named "Hidden": it must never be stored when it rides behind a bad request.
std::string hiddenPost() {
    Fields fields = validResult();
    fields["user"] = "Hidden";
    // The body is built before the head because Content-Length must give its exact size. With a
    // wrong length the post could fail by itself, and finding nothing stored would then prove
    // nothing.
    const std::string body = formBody(fields);
    return "POST /api.php/Fusewick HTTP/1.1\r\nHost: 127.0.0.1\r\n"
           "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

// The argument must hold whole header lines, each with its own CRLF; this adds only the empty line
// that ends the head. "Content-Length: 5\r\n" gives a head ending in "5\r\n\r\n", while the same
// text without CRLF would leave the head unfinished.
std::string postHead(const std::string& framing) {
    return "POST /api.php/Fusewick HTTP/1.1\r\nHost: 127.0.0.1\r\n"
           "Content-Type: application/x-www-form-urlencoded\r\n" +
           framing + "\r\n";
}

// Searches the whole text for status lines instead of splitting it into replies by their lengths,
// so an unexpected second answer appears as a second number: a 400 followed by a 201 gives {400,
// 201}. No reply at all gives an empty list.
std::vector<int> statuses(const std::string& replies) {
    static const std::regex statusLine(R"(HTTP/1\.1 (\d{3}) )");
    std::vector<int> found;
    for (auto it = std::sregex_iterator(replies.begin(), replies.end(), statusLine); it != std::sregex_iterator();
         ++it) {
        found.push_back(std::stoi((*it)[1]));
    }
    return found;
}

// The names are numbered so that no header repeats and only their count stands out. 101 lines come
// to about 1.6 kB, far short of the 17000-byte value in the other 431 case. The caller adds the
// empty line that ends the head.
std::string manyHeaders(int count) {
    std::string headers;
    for (int i = 0; i < count; ++i) headers += "X-Filler-" + std::to_string(i) + ": a\r\n";
    return headers;
}

// Timeouts far beyond the sockets' patience: a server that waits for a body or for more
// headers instead of answering makes the test fail instead of passing late.
void patientServer(ServerConfig& config) {
    config.connection.headerTimeout = 120s;
    config.connection.bodyTimeout = 120s;
    config.connection.keepAliveTimeout = 120s;
}

class HttpFramingTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        restart(patientServer);
    }

    // Asks without a filter, so a stray record counts whatever its difficulty. It also needs a
    // server that still answers after the bad requests.
    std::int64_t stored() { return nlohmann::json::parse(server_->get("/api.php/Fusewick")->body).at("total"); }
};

struct Refused {
    const char* name;
    // A std::string and not a C string, because one case carries a NUL byte at which a C string
    // would end.
    std::string request;
    int status;
};

TEST_P(HttpFramingTest, BadRequestsAreAnsweredOnceAndCloseTheConnection) {
    // Neighbouring cases differ in one detail that decides the code. Transfer-Encoding "gzip"
    // alone is 400, as the end of the body cannot be told, while "gzip, chunked" has a clear end
    // but a coding the server does not take, so it is 501. Chunk sizes are hexadecimal: 2400 is
    // 9216, exactly the number of bytes that follow, so that case is refused for its size and not
    // for broken framing.
    const std::vector<Refused> cases = {
        {"no Host in HTTP/1.1", "GET /healthz HTTP/1.1\r\n\r\n", 400},
        {"two Host headers", "GET /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\nHost: elsewhere\r\n\r\n", 400},
        {"two different lengths", postHead("Content-Length: 5\r\nContent-Length: 6\r\n") + "user=A", 400},
        {"negative length", postHead("Content-Length: -1\r\n"), 400},
        {"length that is no number", postHead("Content-Length: 12abc\r\n"), 400},
        {"length over the body limit", postHead("Content-Length: 9000\r\n"), 413},
        {"length and chunked", postHead("Content-Length: 5\r\nTransfer-Encoding: chunked\r\n") + "0\r\n\r\n", 400},
        {"chunked and length", postHead("Transfer-Encoding: chunked\r\nContent-Length: 5\r\n") + "0\r\n\r\n", 400},
        {"coding that does not end in chunked", postHead("Transfer-Encoding: gzip\r\n"), 400},
        {"coding besides chunked", postHead("Transfer-Encoding: gzip, chunked\r\n") + "0\r\n\r\n", 501},
        {"bad chunk size", postHead("Transfer-Encoding: chunked\r\n") + "zz\r\n", 400},
        {"chunked body over the limit", postHead("Transfer-Encoding: chunked\r\n") + "2400\r\n" + std::string(9216, 'a'), 413},
        {"bad request line", "GARBAGE\r\n\r\n", 400},
        {"space in the target", "GET /healthz x HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", 400},
        {"version 2.0", "GET /healthz HTTP/2.0\r\nHost: 127.0.0.1\r\n\r\n", 505},
        {"version 1.2", "GET /healthz HTTP/1.2\r\nHost: 127.0.0.1\r\n\r\n", 505},
        {"version 0.9", "GET /healthz HTTP/0.9\r\n\r\n", 505},
        {"version in lower case", "GET /healthz http/1.1\r\nHost: 127.0.0.1\r\n\r\n", 400},
        {"version of two digits", "GET /healthz HTTP/11\r\nHost: 127.0.0.1\r\n\r\n", 400},
        {"version followed by more", "GET /healthz HTTP/2.0x\r\nHost: 127.0.0.1\r\n\r\n", 400},
        {"other version without a target", "GET  HTTP/2.0\r\nHost: 127.0.0.1\r\n\r\n", 400},
        {"unknown method", "BREW /api.php/Fusewick HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", 501},
        {"header line without colon", "GET /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\nNoColonHere\r\n\r\n", 400},
        {"NUL in a value", std::string("GET /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\nX-A: a") + '\0' + "b\r\n\r\n", 400},
        {"lone CR in a value", "GET /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\nX-A: a\rb\r\n\r\n", 400},
        {"lone LF ending a line", "GET /healthz HTTP/1.1\nHost: 127.0.0.1\n\n", 400},
        {"too many headers", "GET /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\n" + manyHeaders(101) + "\r\n", 431},
        {"headers too long", "GET /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Long: " + std::string(17000, 'a') + "\r\n\r\n",
         431},
        {"expectation other than continue", postHead("Content-Length: 6\r\nExpect: 200-ok\r\n"), 417},
        // A proxy that unfolds otherwise would see a Transfer-Encoding here and frame the body by it.
        {"folded header line", "GET /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\nX: a\r\n b\r\n\r\n", 400},
        {"folded line hiding a coding", postHead("Content-Length: 5\r\nX: a\r\n\tTransfer-Encoding: chunked\r\n") + "0\r\n\r\n",
         400},
        {"list of lengths", postHead("Content-Length: 5, 5\r\n") + "user=", 400},
        {"length with a sign", postHead("Content-Length: +5\r\n") + "user=", 400},
        {"chunked twice", postHead("Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n") + "0\r\n\r\n", 501},
        {"chunked, then another coding", postHead("Transfer-Encoding: chunked\r\nTransfer-Encoding: gzip\r\n"), 400},
        {"length, then chunked", postHead("Content-Length: 5\r\nX-A: 1\r\nTransfer-Encoding: chunked\r\n") + "0\r\n\r\n",
         400},
    };
    for (const auto& c : cases) {
        RawConnection connection(server_->port());
        // The hidden post goes out in the same send, right behind the bad request. A server that
        // settled on one reading of the ambiguous framing and read on would find a complete, valid
        // post there.
        ASSERT_TRUE(connection.send(c.request + hiddenPost())) << c.name;
        // Returns once the server has closed, so the text holds everything it sent, including an
        // answer to the hidden post if there was one.
        const std::string replies = connection.receiveUntilClosed();
        // The whole list is compared: {400, 201} would mean that the hidden post was taken, and an
        // empty list that the connection was dropped without an answer.
        EXPECT_EQ(statuses(replies), std::vector<int>{c.status}) << c.name << ":\n" << replies;
        EXPECT_NE(replies.find("Connection: close"), std::string::npos) << c.name;
        EXPECT_NE(replies.find("\"error\""), std::string::npos) << c.name;
    }
    // The replies alone do not settle it: a server could store the post and close before answering
    // it.
    EXPECT_EQ(stored(), 0) << "a post hidden behind a refused request was stored";
}

TEST_P(HttpFramingTest, KnownMethodsAPathDoesNotTakeAre405AndKeepTheConnection) {
    // The five methods share this connection, so a server that closed after a 405 would fail at
    // the next one.
    RawConnection connection(server_->port());
    for (const char* method : {"TRACE", "PUT", "DELETE", "PATCH", "OPTIONS"}) {
        ASSERT_TRUE(connection.send(std::string(method) + " /api.php/Fusewick HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
        const std::string reply = connection.receiveReply();
        EXPECT_EQ(statuses(reply), std::vector<int>{405}) << method << ":\n" << reply;
        EXPECT_NE(reply.find("Allow: GET, HEAD, POST"), std::string::npos) << method << ":\n" << reply;
    }
    ASSERT_TRUE(connection.send("TRACE /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
    // The CRLF belongs to the searched text; without it "Allow: GET, HEAD, POST" would match as
    // well.
    EXPECT_NE(connection.receiveReply().find("Allow: GET, HEAD\r\n"), std::string::npos);
}

TEST_P(HttpFramingTest, HeadSendsTheLengthOfTheReplyButNoBody) {
    RawConnection connection(server_->port());
    // Both requests are sent together. The second asks for the close, since receiveUntilClosed
    // would otherwise wait out the 120 s keep-alive.
    ASSERT_TRUE(connection.send("HEAD /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"
                                "GET /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n"));
    const std::string replies = connection.receiveUntilClosed();
    EXPECT_EQ(statuses(replies), (std::vector<int>{200, 200})) << replies;
    const std::string body = R"({"status":"ok"})";
    EXPECT_NE(replies.find("Content-Length: " + std::to_string(body.size())), std::string::npos) << replies;
    // The first and the last place of the body are the same when it occurs once, in the GET reply.
    // A body after HEAD would move the first place forward.
    EXPECT_EQ(replies.find(body), replies.rfind(body)) << "the HEAD reply carried a body:\n" << replies;
}

TEST_P(HttpFramingTest, ExpectContinueIsAnsweredBeforeTheBody) {
    const std::string body = formBody(validResult());
    RawConnection connection(server_->port());
    ASSERT_TRUE(connection.send(postHead("Content-Length: " + std::to_string(body.size()) + "\r\nExpect: 100-continue\r\n")));
    // The interim 100 is read before the body is sent; the final 201 comes as a reply of its own
    // on the same connection.
    EXPECT_EQ(statuses(connection.receiveReply()), std::vector<int>{100});
    ASSERT_TRUE(connection.send(body));
    EXPECT_EQ(statuses(connection.receiveReply()), std::vector<int>{201});

    // A body that would be refused is refused at once, without asking for it.
    RawConnection tooLarge(server_->port());
    ASSERT_TRUE(tooLarge.send(postHead("Content-Length: 9000\r\nExpect: 100-continue\r\n")));
    EXPECT_EQ(statuses(tooLarge.receiveUntilClosed()), std::vector<int>{413});
}

// Clients that send a post's head and then nothing: before, eight of them took every worker
// of a two-CPU server and no page read was answered until their bodies timed out.
TEST_P(HttpFramingTest, BodilessPostsKeepNoPageReadWaiting) {
    // Four times as many stalled posts as the two workers set below, so a worker held by each
    // waiting body would leave none for the reader.
    constexpr int kStallers = 8;
    constexpr int kReads = 20;
    restart([](ServerConfig& config) {
        patientServer(config);
        config.workerThreads = 2;
    });
    server_->store(validResult());
    // Three ways to stall: no byte of the announced body, a chunk that stops early (400 is 1024 in
    // hexadecimal, and 5 bytes follow), and a client that has asked for a 100 but sends nothing
    // after it.
    const std::vector<std::string> heads = {
        postHead("Content-Length: 5000\r\n"),
        postHead("Transfer-Encoding: chunked\r\n") + "400\r\nuser=",
        postHead("Content-Length: 500\r\nExpect: 100-continue\r\n"),
    };
    for (const auto& head : heads) {
        // Owns the stalled connections for one kind of head and keeps them open until the reads
        // are done.
        std::vector<std::unique_ptr<RawConnection>> stallers;
        for (int i = 0; i < kStallers; ++i) {
            stallers.push_back(std::make_unique<RawConnection>(server_->port()));
            ASSERT_TRUE(stallers.back()->send(head));
        }
        RawConnection reader(server_->port());
        for (int i = 0; i < kReads; ++i) {
            ASSERT_TRUE(reader.send(std::string("GET ") + kGamePage + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
            const std::string reply = reader.receiveReply();
            // An assertion, so a failed read ends the test instead of repeating the same wait for
            // the remaining reads.
            ASSERT_EQ(statuses(reply), std::vector<int>{200}) << head << "\nread " << i << ": " << reply;
            EXPECT_NE(reply.find("\"total\":1"), std::string::npos) << reply;
        }
        // The stalled posts are still waiting for their bodies, not thrown out to make room.
        for (auto& staller : stallers) EXPECT_FALSE(staller->closedWithin(0ms)) << head;
    }
}

INSTANTIATE_TEST_SUITE_P(Storages, HttpFramingTest, ::testing::Values(StorageKind::Sqlite), storageName);

}  // namespace
}  // namespace server::testing
