/*
 * Exercises the curl-backed client against a real HTTP server inside the test process, and checks
 * the fake client, the URL encoding and the linked curl library without any traffic. In the
 * fixture tests a request goes out through send, and the test's own thread then pumps until the
 * shared response reports done. The server answers from other threads, so the form data it records
 * and the flag that frees its slow handler sit behind one mutex. That slow handler gives the
 * time-out, cancel and destruction tests a transfer that is still open when they act.
 */
#include "platform/services/http.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/testing/http_fake.h"

namespace platform {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto kPumpInterval = 2ms;
// At 2 ms a pump this count also comes to about 10 s, the same bound as kPumpDeadline. Whichever
// is reached first ends the loop.
constexpr int kMaxPumps = 5000;
constexpr auto kPumpDeadline = 10s;
constexpr auto kServerStartDeadline = 5s;
// The slow handler holds its reply this long unless the test lets it go sooner.
constexpr auto kSlowReply = 5s;
// Far below the 5 s of the slow handler, so a request with this limit must time out before its
// reply is due.
constexpr long kShortTimeoutMs = 200;
constexpr const char* kLoopback = "127.0.0.1";

// A real server on a free loopback port, run in its own thread for the test's life.
class LoopbackServer {
public:
    // Handlers are registered and the port is bound before the thread starts, so port_ is already
    // settled when the server begins to accept and when a test builds its first URL.
    LoopbackServer() {
        server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello, player", "text/plain");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("Not found", "text/plain");
        });
        server_.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        server_.Get("/busy", [](const httplib::Request&, httplib::Response& res) {
            res.status = 503;
            res.set_header("Retry-After", "7");
            res.set_content("busy", "text/plain");
        });
        // The redirect and its target carry different Retry-After values, 99 and 7, so a test can
        // tell which reply's headers the client kept.
        server_.Get("/moved-busy", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Retry-After", "99");
            res.set_redirect("/busy");
        });
        server_.Get("/header", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("X-Game-Version"), "text/plain");
        });
        // Runs on a server thread while the test thread may call the getters, hence the lock
        // around the recorded fields. The 201 differs from the default 200, which shows that the
        // status really comes from this handler.
        server_.Post("/form", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            receivedBody_ = req.body;
            receivedType_ = req.get_header_value("Content-Type");
            receivedUser_ = req.get_param_value("user");
            res.status = 201;
            res.set_content("stored", "text/plain");
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            // Waiting gives up the mutex, so the destructor can take it to set release_. The
            // predicate covers both a spurious wake-up and a release that came before the wait
            // began.
            released_.wait_for(lock, kSlowReply, [this] { return release_; });
            res.set_content("late", "text/plain");
        });
        port_ = server_.bind_to_any_port(kLoopback);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // If the bind failed the server never runs, so this loop ends at the deadline and
        // running() then returns false, which SetUp turns into a test failure instead of a hang.
        const auto deadline = Clock::now() + kServerStartDeadline;
        while (!server_.is_running() && Clock::now() < deadline) std::this_thread::sleep_for(kPumpInterval);
    }

    // The order matters: release_ is set under the lock and announced first, so that a handler
    // still held in /slow returns at once. Otherwise the join could last until that handler's 5 s
    // ran out, since the listening thread waits for its workers before it ends.
    ~LoopbackServer() {
        {
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }

    std::string url(std::string_view path) const {
        return "http://" + std::string(kLoopback) + ":" + std::to_string(port_) + std::string(path);
    }
    bool running() const { return port_ > 0 && server_.is_running(); }

    std::string receivedBody() const {
        std::lock_guard lock(mutex_);
        return receivedBody_;
    }
    std::string receivedType() const {
        std::lock_guard lock(mutex_);
        return receivedType_;
    }
    std::string receivedUser() const {
        std::lock_guard lock(mutex_);
        return receivedUser_;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
    // Mutable so that the const getters can lock it. They return copies, which stay valid after
    // the lock is gone.
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
    std::string receivedBody_;
    std::string receivedType_;
    std::string receivedUser_;
};

// A loopback port nobody listens on: bound once to learn a free number, then closed.
int closedPort() {
    // The zeroed address leaves the port at 0, which asks the system to pick a free one;
    // getsockname then writes the chosen number back into the same structure. The socket never
    // listens, so a connection to that port is refused.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    // The port is stored in network byte order. Without the conversion a little-endian machine
    // would read port 8080 (0x1F90) as 36895 (0x901F).
    return ntohs(address.sin_port);
}

// Pumps the way the frame loop does, bounded in count and in time.
bool pumpUntilDone(HttpClient& client, const HttpResponse& response) {
    // The response is filled by pump on this same thread, so reading done needs no lock. A
    // response that came back done from send returns true without a single pump, and the last pump
    // is not followed by a sleep.
    const auto deadline = Clock::now() + kPumpDeadline;
    for (int i = 0; i < kMaxPumps && !response.done && Clock::now() < deadline; ++i) {
        client.pump();
        if (!response.done) std::this_thread::sleep_for(kPumpInterval);
    }
    return response.done;
}

HttpRequest get(std::string url) {
    HttpRequest r;
    r.url = std::move(url);
    return r;
}

// Each test gets its own fixture object, and with it a new server, port and client. The assertion
// in SetUp keeps the test body from running against a server that did not start.
class CurlHttp : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.running()); }

    // Declared before the client so that it is destroyed after it: open transfers are ended by the
    // client while the server still exists.
    LoopbackServer server;
    std::unique_ptr<HttpClient> client = makeCurlHttpClient();
};

TEST_F(CurlHttp, GetGivesStatusAndBody) {
    const auto response = client->send(get(server.url("/hello")));
    EXPECT_FALSE(response->done) << "send must return before the transfer ends";
    // The count rises in send itself, before any pump, and falls back to 0 once the response is
    // complete.
    EXPECT_EQ(client->inFlight(), 1);
    ASSERT_TRUE(pumpUntilDone(*client, *response));
    EXPECT_FALSE(response->transportError) << response->error;
    EXPECT_EQ(response->status, 200);
    EXPECT_EQ(response->body, "hello, player");
    EXPECT_EQ(client->inFlight(), 0);
}

TEST_F(CurlHttp, PostSendsTheFormBodyExactly) {
    HttpRequest request;
    request.method = "POST";
    request.url = server.url("/form");
    // The values hold characters that would change the form if sent raw: the ampersand in "Escola
    // & Liceu" would end that field early. Encoded, it travels as Escola%20%26%20Liceu.
    request.body = formEncode({{"user", "Ana Maria"}, {"institute", "Escola & Liceu"}, {"Score", "196"}, {"ratio", "2/3"}});
    const auto response = client->send(request);
    ASSERT_TRUE(pumpUntilDone(*client, *response));
    EXPECT_EQ(response->status, 201);
    EXPECT_EQ(response->body, "stored");
    EXPECT_EQ(server.receivedBody(), "user=Ana%20Maria&institute=Escola%20%26%20Liceu&Score=196&ratio=2%2F3");
    EXPECT_EQ(server.receivedType(), "application/x-www-form-urlencoded");
    // Checks the round trip: the server's own form parser turns Ana%20Maria back into the original
    // text.
    EXPECT_EQ(server.receivedUser(), "Ana Maria");
}

TEST_F(CurlHttp, SendsExtraHeaders) {
    HttpRequest request = get(server.url("/header"));
    request.headers = {{"X-Game-Version", "0.1.0"}};
    const auto response = client->send(request);
    ASSERT_TRUE(pumpUntilDone(*client, *response));
    EXPECT_EQ(response->body, "0.1.0");
}

TEST_F(CurlHttp, AnErrorStatusIsAReplyNotATransportError) {
    const auto response = client->send(get(server.url("/missing")));
    ASSERT_TRUE(pumpUntilDone(*client, *response));
    EXPECT_FALSE(response->transportError);
    EXPECT_EQ(response->status, 404);
    EXPECT_EQ(response->body, "Not found");
}

TEST_F(CurlHttp, KeepsTheHeadersOfTheFinalReply) {
    // The second path passes through a redirect carrying 99 before it reaches the 503 carrying 7.
    // Since header() returns the first match, headers left over from the redirect would show up
    // here as 99. The lower-case lookup also proves that case is ignored.
    for (const char* path : {"/busy", "/moved-busy"}) {
        const auto response = client->send(get(server.url(path)));
        ASSERT_TRUE(pumpUntilDone(*client, *response));
        EXPECT_EQ(response->status, 503) << path;
        EXPECT_EQ(response->header("retry-after"), "7") << path;
        EXPECT_EQ(response->header("X-Absent"), "") << path;
    }
}

TEST_F(CurlHttp, FollowsRedirects) {
    const auto response = client->send(get(server.url("/moved")));
    ASSERT_TRUE(pumpUntilDone(*client, *response));
    EXPECT_EQ(response->status, 200);
    EXPECT_EQ(response->body, "hello, player");
}

TEST_F(CurlHttp, ConnectionRefusedIsATransportError) {
    const auto response = client->send(get("http://127.0.0.1:" + std::to_string(closedPort()) + "/hello"));
    ASSERT_TRUE(pumpUntilDone(*client, *response));
    EXPECT_TRUE(response->transportError);
    EXPECT_EQ(response->status, 0);
    EXPECT_FALSE(response->error.empty());
}

TEST_F(CurlHttp, TotalTimeOutEndsASlowReply) {
    HttpRequest request = get(server.url("/slow"));
    request.totalTimeoutMs = kShortTimeoutMs;
    const auto started = Clock::now();
    const auto response = client->send(request);
    ASSERT_TRUE(pumpUntilDone(*client, *response));
    // The pump loop allows 10 s, so a client that ignored its limit would still finish, with the
    // late reply after 5 s. The elapsed time tells the two outcomes apart.
    EXPECT_LT(Clock::now() - started, kSlowReply) << "the reply came, not the time-out";
    EXPECT_TRUE(response->transportError);
    // The first letter is left out so that both "Timed out" and "timed out" match.
    EXPECT_NE(response->error.find("imed out"), std::string::npos) << response->error;
    EXPECT_EQ(response->body, "");
}

TEST_F(CurlHttp, PumpReturnsWhileAReplyIsOutstanding) {
    const auto response = client->send(get(server.url("/slow")));
    constexpr int kFrames = 5;
    // Five frames take roughly 10 ms in all, while the reply is held for 5 s, so the response must
    // still be open afterwards. A pump that blocked on the transfer would exceed the limit in its
    // first call.
    for (int frame = 0; frame < kFrames; ++frame) {
        const auto started = Clock::now();
        client->pump();
        EXPECT_LT(Clock::now() - started, kSlowReply) << "pump waited for the transfer";
        std::this_thread::sleep_for(kPumpInterval);
    }
    EXPECT_FALSE(response->done);
    // Cancelling completes the response inside the call; no further pump is needed before done can
    // be read.
    client->cancelAll();
    EXPECT_TRUE(response->done);
    EXPECT_TRUE(response->transportError);
    EXPECT_EQ(client->inFlight(), 0);
}

TEST_F(CurlHttp, DestroyingTheClientCompletesWhatIsInFlight) {
    const auto response = client->send(get(server.url("/slow")));
    client->pump();
    // The response is shared between client and test, so it can still be read after the client is
    // gone.
    client.reset();
    EXPECT_TRUE(response->done);
    EXPECT_TRUE(response->transportError);
}

TEST_F(CurlHttp, RunsRequestsSideBySide) {
    const auto a = client->send(get(server.url("/hello")));
    const auto b = client->send(get(server.url("/missing")));
    const auto c = client->send(get(server.url("/header")));
    EXPECT_EQ(client->inFlight(), 3);
    // One pump moves all three transfers, so while this waits for the first, the others advance
    // too and the later waits may return at once.
    ASSERT_TRUE(pumpUntilDone(*client, *a));
    ASSERT_TRUE(pumpUntilDone(*client, *b));
    ASSERT_TRUE(pumpUntilDone(*client, *c));
    EXPECT_EQ(a->status, 200);
    EXPECT_EQ(b->status, 404);
    EXPECT_EQ(c->status, 200);
    EXPECT_EQ(client->inFlight(), 0);
}

TEST_F(CurlHttp, RequestsThatCannotBeSentFailCleanly) {
    HttpRequest put = get(server.url("/hello"));
    put.method = "PUT";
    HttpRequest injected = get(server.url("/header"));
    // The line break inside the value would end this header and begin a second one, X-Other, so
    // the request must be refused as a whole.
    injected.headers = {{"X-Game-Version", "1\r\nX-Other: 2"}};
    // These three are rejected within send: done is expected without any pump, and with a reason
    // given.
    for (const HttpRequest& request : {put, injected, get("")}) {
        const auto response = client->send(request);
        EXPECT_TRUE(response->done) << request.url;
        EXPECT_TRUE(response->transportError);
        EXPECT_FALSE(response->error.empty());
    }
    // These may fail in send or later during the transfer, so they are pumped first. The file URL
    // matters because curl can read local files where it is built with that protocol, and such a
    // read would succeed instead of giving a transport error.
    for (const std::string url : {"ftp://127.0.0.1/file", "not a url at all", "file:///etc/hostname"}) {
        const auto response = client->send(get(url));
        ASSERT_TRUE(pumpUntilDone(*client, *response)) << url;
        EXPECT_TRUE(response->transportError) << url;
    }
    EXPECT_EQ(client->inFlight(), 0);
}

TEST(CurlLibrary, SpeaksHttps) {
    // Asks the library actually linked at run time. ssl_version is null in a build without TLS,
    // and the protocol list ends with a null pointer, which stops the loop below.
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    ASSERT_NE(info->ssl_version, nullptr);
    bool https = false;
    for (const char* const* p = info->protocols; *p; ++p) https = https || std::strcmp(*p, "https") == 0;
    EXPECT_TRUE(https);
}

TEST(UrlEncode, KeepsUnreservedAndEncodesTheRest) {
    EXPECT_EQ(urlEncode("AZaz09-._~"), "AZaz09-._~");
    // The plus and percent signs must be encoded as well: a form decoder reads a raw plus as a
    // space, and a raw percent as the start of an escape.
    EXPECT_EQ(urlEncode("a b&c=d/e?f+g%"), "a%20b%26c%3Dd%2Fe%3Ff%2Bg%25");
    // Encoding works on bytes, not characters: the one letter made of C3 A3 in UTF-8 becomes two
    // escapes.
    EXPECT_EQ(urlEncode("Jo\xC3\xA3o"), "Jo%C3%A3o");
    // The explicit length keeps the zero byte; built from the bare literal, the view would end
    // before it and be empty.
    EXPECT_EQ(urlEncode(std::string_view("\0\xFF", 2)), "%00%FF");
    EXPECT_EQ(urlEncode(""), "");
}

TEST(UrlEncode, FormKeepsFieldOrder) {
    // The names are deliberately out of alphabetical order, so sorting would be noticed. An empty
    // value keeps its equals sign.
    EXPECT_EQ(formEncode({{"b", "2"}, {"a", "1 1"}, {"empty", ""}}), "b=2&a=1%201&empty=");
    EXPECT_EQ(formEncode({}), "");
}

// ---- the test double ----

TEST(FakeHttp, RecordsRequestsAndAnswersWhenTold) {
    FakeHttpClient fake;
    HttpRequest post;
    post.method = "POST";
    post.url = "https://ranking.test/api";
    post.body = "user=Ana";
    const auto first = fake.send(get("https://ranking.test/api?page=1"));
    const auto second = fake.send(post);
    ASSERT_EQ(fake.requests().size(), 2u);
    EXPECT_EQ(fake.lastRequest().body, "user=Ana");
    EXPECT_EQ(fake.inFlight(), 2);
    fake.pump();
    EXPECT_FALSE(first->done) << "unscripted requests wait for the test";

    // The index is the position in the order sent, so the second request can finish before the
    // first. That leaves the first as the only one pending, and failNext below lands on it.
    fake.complete(1, 200, "ok");
    EXPECT_TRUE(second->done);
    EXPECT_EQ(second->body, "ok");
    fake.failNext("timed out");
    EXPECT_TRUE(first->transportError);
    EXPECT_EQ(first->error, "timed out");
    EXPECT_EQ(fake.inFlight(), 0);
}

TEST(FakeHttp, ScriptedRepliesArriveOnThePump) {
    FakeHttpClient fake;
    fake.replyTo("https://ranking.test/", 200, "general");
    fake.replyTo("https://ranking.test/api?page", 200, "page");
    fake.failTo("https://down.test/");
    // This URL begins with both scripted ranking addresses and gets the more specific reply. The
    // next one lacks "?page", so only the general script fits it.
    const auto page = fake.send(get("https://ranking.test/api?page=1"));
    const auto other = fake.send(get("https://ranking.test/api"));
    const auto down = fake.send(get("https://down.test/x"));
    const auto unscripted = fake.send(get("https://elsewhere.test/"));
    EXPECT_FALSE(page->done);
    fake.pump();
    EXPECT_EQ(page->body, "page");
    EXPECT_EQ(other->body, "general");
    EXPECT_TRUE(down->transportError);
    EXPECT_FALSE(unscripted->done);

    // Scripting the same address again replaces the earlier answer for requests sent afterwards:
    // 500 instead of 200.
    fake.replyTo("https://ranking.test/", 500, "again");
    const auto later = fake.send(get("https://ranking.test/"));
    fake.pump();
    EXPECT_EQ(later->status, 500);
}

TEST(FakeHttp, RefusesToCompleteWhatIsNotPending) {
    FakeHttpClient fake;
    EXPECT_THROW(fake.completeNext(200), std::invalid_argument);
    EXPECT_THROW(fake.lastRequest(), std::invalid_argument);
    fake.send(get("https://a.test/"));
    fake.complete(0, 200);
    // Request 0 was completed just above, so a second completion is refused; index 5 below is
    // beyond the single request sent.
    EXPECT_THROW(fake.complete(0, 200), std::invalid_argument);
    EXPECT_THROW(fake.fail(5), std::invalid_argument);
}

TEST(FakeHttp, CancelAndDestructionCompleteWithTransportError) {
    std::shared_ptr<const HttpResponse> kept;
    {
        FakeHttpClient fake;
        const auto cancelled = fake.send(get("https://a.test/"));
        fake.cancelAll();
        EXPECT_TRUE(cancelled->transportError);
        // Still pending when the inner block ends, so the fake's destructor has to complete it.
        // The pointer declared outside the block keeps the response readable.
        kept = fake.send(get("https://b.test/"));
    }
    EXPECT_TRUE(kept->done);
    EXPECT_TRUE(kept->transportError);
}

}  // namespace
}  // namespace platform
