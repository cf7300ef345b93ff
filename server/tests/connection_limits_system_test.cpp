// How many connections one client may hold, and the open-file limit the server starts with:
// one address cannot take every connection, and a start from a shell with a low limit
// raises it instead of falling over once the connections outnumber it.
#include <sys/resource.h>

#include "server/tests/server_process.h"
#include "server/tests/test_server.h"

namespace server::testing {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t kShare = 3;
// Patience, not a measure: a loaded machine (the sanitizers, a parallel suite) may take long to accept.
constexpr auto kAcceptWait = 5s;
const std::string kProbe = "GET /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

class ConnectionLimitsTest : public ServerTest {
protected:
    // The connection is served: a request on it gets its reply.
    static bool served(RawConnection& connection) {
        return connection.send(kProbe) && connection.receiveReply().starts_with("HTTP/1.1 200");
    }
};

TEST_P(ConnectionLimitsTest, OneAddressHoldsOnlyItsShare) {
    restart([](ServerConfig& config) { config.connection.maxConnectionsPerAddress = kShare; });
    std::vector<std::unique_ptr<RawConnection>> held;
    for (std::size_t i = 0; i < kShare; ++i) {
        held.push_back(std::make_unique<RawConnection>(server_->port()));
        ASSERT_TRUE(served(*held.back())) << i;
    }
    RawConnection extra(server_->port());
    EXPECT_TRUE(extra.closedWithin(kAcceptWait)) << "a connection beyond the address's share was kept";
    // A connection that closes makes room for the next one.
    held.pop_back();
    std::unique_ptr<RawConnection> next;
    for (int attempt = 0; attempt < 20 && !next; ++attempt) {
        auto candidate = std::make_unique<RawConnection>(server_->port());
        if (served(*candidate)) next = std::move(candidate);
    }
    EXPECT_TRUE(next) << "the closed connection's place was not given back";
}

TEST_P(ConnectionLimitsTest, ATrustedProxyCarriesManyClients) {
    restart([](ServerConfig& config) {
        config.connection.maxConnectionsPerAddress = kShare;
        config.trustedProxies = {"127.0.0.1"};
    });
    std::vector<std::unique_ptr<RawConnection>> held;
    for (std::size_t i = 0; i < 2 * kShare; ++i) {
        held.push_back(std::make_unique<RawConnection>(server_->port()));
        EXPECT_TRUE(served(*held.back())) << i;
    }
}

// As a start by hand from a shell with 1,024 files: the server takes the hard limit.
TEST_P(ConnectionLimitsTest, TheOpenFileLimitIsRaisedToTheHardOneAndLogged) {
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &before), 0);
    if (before.rlim_max == RLIM_INFINITY || before.rlim_max <= 1024) GTEST_SKIP() << "no hard limit above 1,024";
    rlimit shell = before;
    shell.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &shell), 0);
    std::unique_ptr<ServerProcess> process;
    try {
        process = std::make_unique<ServerProcess>(
            std::vector<std::string>{"--listen", "127.0.0.1:0", "--database", database_->address()});
    } catch (...) {
        ::setrlimit(RLIMIT_NOFILE, &before);
        throw;
    }
    ::setrlimit(RLIMIT_NOFILE, &before);
    process->waitForOutput("connections at once");
    EXPECT_NE(process->output().find("open files: " + std::to_string(before.rlim_max) + "; connections at once: "),
              std::string::npos)
        << process->output();
}

INSTANTIATE_TEST_SUITE_P(Storages, ConnectionLimitsTest, ::testing::Values(StorageKind::Sqlite), storageName);

}  // namespace
}  // namespace server::testing
