#include "server/app/serve_command.h"

#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>

#include "core/cli/exit_codes.h"
#include "core/ranking_schema.h"
#include "server/api/columns.h"
#include "server/app/console_log.h"
#include "server/app/ranking_server.h"
#include "server/storage/storage_factory.h"

namespace server {

namespace {

using core::kExitFailure;
using core::kExitOk;

sigset_t stopSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
}

// Redacting changes the text only when there is something to hide.
bool hasPassword(const std::string& database) { return redactedDatabase(database) != database; }

// Descriptors kept for everything but client connections: the database, the journal, the
// event loops' own, the log.
constexpr rlim_t kSpareFiles = 256;

// Every connection is a descriptor, and a shell's limit (often 1,024) is far below the
// connections the server takes: the limit is raised to the hard one, and the connections
// taken at once are kept within it, so that the server refuses a connection at accept
// instead of failing to open its database or journal.
void raiseFileLimit(ServerConfig& config, ConsoleLog& log) {
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) != 0) return;
    if (files.rlim_cur < files.rlim_max) {
        rlimit raised = files;
        raised.rlim_cur = files.rlim_max;
        if (::setrlimit(RLIMIT_NOFILE, &raised) == 0) files = raised;
    }
    std::size_t connections = config.connection.maxConnections;
    if (files.rlim_cur != RLIM_INFINITY && files.rlim_cur < connections + kSpareFiles) {
        connections = files.rlim_cur > 2 * kSpareFiles ? files.rlim_cur - kSpareFiles : files.rlim_cur / 2;
        config.connection.maxConnections = connections;
    }
    const std::string limit = files.rlim_cur == RLIM_INFINITY ? "no limit" : std::to_string(files.rlim_cur);
    log.info("open files: " + limit + "; connections at once: " + std::to_string(connections) + ", " +
             std::to_string(config.connection.maxConnectionsPerAddress) + " per address");
}

// HOST:PORT as --listen takes it.
std::string hostAndPort(const ServerConfig& config, int port) {
    const bool ipv6 = config.host.find(':') != std::string::npos;
    return (ipv6 ? "[" + config.host + "]" : config.host) + ":" + std::to_string(port);
}

}  // namespace

int runServe(ServerConfig config) {
    // Blocked before any thread starts, so only the waiter below ever takes them.
    sigset_t signals = stopSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    ConsoleLog log;
    // A build whose columns no longer follow core's ranking record would fail on its first
    // query; it stops here instead, naming the field.
    try {
        checkColumns(core::recordLayout<core::Ranking>());
    } catch (const std::logic_error& e) {
        log.error(e.what());
        return kExitFailure;
    }
    raiseFileLimit(config, log);
    if (hasPassword(config.database)) {
        log.error("warning: the database password is on the command line, where every local user can read it; "
                  "keep it in ~/.pgpass or PGPASSFILE instead");
    }
    std::unique_ptr<RankingServer> server;
    try {
        server = std::make_unique<RankingServer>(config, log);
    } catch (const std::exception& e) {
        log.error("cannot open the database " + redactedDatabase(config.database) + ": " + e.what());
        return kExitFailure;
    }
    if (!server->bind()) {
        log.error("--listen " + hostAndPort(config, config.port) +
                  ": cannot listen there (the port is in use, or the address is not one of this machine's)");
        return kExitFailure;
    }

    std::atomic<bool> finished{false};
    std::thread waiter([&] {
        int received = 0;
        sigwait(&signals, &received);
        if (finished) return;
        log.info(std::string("stopping on ") + (received == SIGINT ? "SIGINT" : "SIGTERM") +
                 ": answering the requests under way");
        server->shutdown();
    });

    std::printf("zentrove-rankings listening on %s (database %s)\n", ("http://" + hostAndPort(config, server->port())).c_str(),
                redactedDatabase(config.database).c_str());
    std::fflush(stdout);
    server->run();
    finished = true;
    // The accept loop can also end without a signal; the waiter then needs one to return.
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    server.reset();
    log.info("stopped");
    return kExitOk;
}

}  // namespace server
