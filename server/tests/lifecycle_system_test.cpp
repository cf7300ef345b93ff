// Connections over time: stopping on SIGTERM, slow clients, long keep-alive sessions.
#include <signal.h>

#include <nlohmann/json.hpp>

#include "server/storage/storage_factory.h"
#include "server/tests/server_process.h"
#include "server/tests/test_server.h"

namespace server::testing {
namespace {

using namespace std::chrono_literals;

// Drives the server through raw connections to see when it closes them and what it finishes first.
// The SIGTERM tests start a separate server process on the fixture's database, because the signal
// must end a whole process and its exit code is checked; the others use the fixture's own server,
// restarted with short timeouts where needed. Dribbling sends a byte about every 50 ms against a
// 300 ms limit, so the client is never silent for long and only a limit on the total time can cut
// it off.
constexpr auto kPace = 50ms;

// With close set, the server ends the connection after its reply, which a caller of
// receiveUntilClosed relies on.
std::string postRequest(const std::string& body, bool close = false) {
    return "POST /api.php/Fusewick HTTP/1.1\r\nHost: 127.0.0.1\r\n"
           "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n" + (close ? "Connection: close\r\n" : "") + "\r\n" + body;
}

// Sends one byte at a time, pausing on the socket itself, until the server hangs up.
bool serverHangsUpWhileDribbling(RawConnection& connection, const std::string& bytes) {
    for (char c : bytes) {
        // A failed send means the same as a close: the server has already gone.
        if (!connection.send(std::string(1, c))) return true;
        // Waiting for the close is also the pause between two bytes, so no separate sleep is
        // needed.
        if (connection.closedWithin(kPace)) return true;
    }
    // The server took every byte, so its timeout did not act.
    return false;
}

class LifecycleTest : public ServerTest {};

TEST_P(LifecycleTest, SigtermLetsTheRequestUnderWayFinishAndStoreItsRecord) {
    // Port 0 lets the system pick a free port, which process.port() then reports. The database is
    // the fixture's, so the record can be looked up after the process has ended.
    ServerProcess process({"--listen", "127.0.0.1:0", "--database", database_->address(), "--write-rate", "0"});
    const std::string body = formBody(validResult());
    const std::string request = postRequest(body, true);
    // The cut falls inside the body. With a body of 100 bytes in a request of 250, the first 200
    // go out before the signal: the whole head and half the body.
    const std::size_t half = request.size() - body.size() / 2;

    // A first reply on the connection shows it is being served, not waiting to be accepted.
    RawConnection connection(process.port());
    ASSERT_TRUE(connection.send("GET /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
    ASSERT_NE(connection.receiveReply().find("200 OK"), std::string::npos);
    ASSERT_TRUE(connection.send(request.substr(0, half)));
    process.signal(SIGTERM);
    // Without this wait the second half could arrive before the signal is handled, and the test
    // would show only an ordinary post.
    ASSERT_TRUE(process.waitForOutput("stopping on SIGTERM")) << process.output();
    // New connections are turned away while the open one is still being served.
    EXPECT_THROW(RawConnection refused(process.port()), std::runtime_error);

    ASSERT_TRUE(connection.send(request.substr(half)));
    const std::string reply = connection.receiveUntilClosed();
    EXPECT_NE(reply.find("HTTP/1.1 201"), std::string::npos) << reply;
    EXPECT_EQ(process.wait(), 0);

    // The process has exited by now, so the record is read straight from the database and must
    // have been written before the exit.
    auto storage = openStorage(database_->address(), 1);
    auto records = storage->listRecords(0, 10);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records.front().fields.user, "Ana");
}

TEST_P(LifecycleTest, SigtermClosesIdleKeepAliveConnections) {
    // The keep-alive timeout is set high so that the close below comes from the signal and not
    // from idleness.
    ServerProcess process({"--listen", "127.0.0.1:0", "--database", database_->address(), "--keep-alive-timeout",
                           "600"});
    RawConnection connection(process.port());
    ASSERT_TRUE(connection.send("GET /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
    EXPECT_NE(connection.receiveReply().find("200 OK"), std::string::npos);
    process.signal(SIGTERM);
    EXPECT_TRUE(connection.closedWithin(kSocketPatience));
    EXPECT_EQ(process.wait(), 0);
}

TEST_P(LifecycleTest, ClientsThatDribbleTheirHeadersAreCutOff) {
    restart([](ServerConfig& config) { config.connection.headerTimeout = 300ms; });
    RawConnection connection(server_->port());
    // At 50 ms a byte the 400 filler bytes alone would take 20 seconds, far beyond the 300 ms
    // allowed.
    const std::string slow = "GET /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: " + std::string(400, 'z') + "\r\n\r\n";
    EXPECT_TRUE(serverHangsUpWhileDribbling(connection, slow));
}

TEST_P(LifecycleTest, ClientsThatDribbleTheirBodyAreCutOff) {
    restart([](ServerConfig& config) { config.connection.bodyTimeout = 300ms; });
    RawConnection connection(server_->port());
    // The padding makes the body long enough to outlast the timeout: 300 bytes take 15 seconds.
    const std::string body = formBody(validResult()) + "&pad=" + std::string(300, 'p');
    const std::string request = postRequest(body);
    // The head goes out in one piece, so only the body timeout can be what ends this connection.
    ASSERT_TRUE(connection.send(request.substr(0, request.size() - body.size())));
    EXPECT_TRUE(serverHangsUpWhileDribbling(connection, body));
    auto page = nlohmann::json::parse(server_->get("/api.php/Fusewick")->body);
    // A body cut off halfway must not leave a record behind.
    EXPECT_EQ(page.at("total"), 0);
}

TEST_P(LifecycleTest, OneKeepAliveConnectionCarriesManyPosts) {
    constexpr int kPosts = 100;
    RawConnection connection(server_->port());
    for (int i = 0; i < kPosts; ++i) {
        ASSERT_TRUE(connection.send(postRequest(formBody(validResult()))));
        const std::string reply = connection.receiveReply();
        ASSERT_NE(reply.find("HTTP/1.1 201"), std::string::npos) << "post " << i << ": " << reply;
    }
    auto page = nlohmann::json::parse(server_->get("/api.php/Fusewick")->body);
    EXPECT_EQ(page.at("total"), kPosts);
}

TEST_P(LifecycleTest, PipelinedRequestsAreAnsweredInOrder) {
    RawConnection connection(server_->port());
    // All three requests are sent before any reply is read. The 404 in the middle must not end the
    // connection, and only the last request asks for a close.
    ASSERT_TRUE(connection.send(postRequest(formBody(validResult())) +
                                "GET /nowhere HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n" +
                                "GET /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n"));
    EXPECT_NE(connection.receiveReply().find("201 Created"), std::string::npos);
    EXPECT_NE(connection.receiveReply().find("404 Not Found"), std::string::npos);
    EXPECT_NE(connection.receiveReply().find("200 OK"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Storages, LifecycleTest, ::testing::Values(StorageKind::Sqlite, StorageKind::Postgres),
                         storageName);

}  // namespace
}  // namespace server::testing
