#include "server/app/serve_command.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>

#include "server/app/console_log.h"
#include "server/app/ranking_server.h"
#include "server/storage/storage_factory.h"

namespace server {

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;

sigset_t stopSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
}

bool hasPassword(const std::string& database) { return redactedDatabase(database) != database; }

// HOST:PORT as --listen takes it.
std::string hostAndPort(const ServerConfig& config, int port) {
    const bool ipv6 = config.host.find(':') != std::string::npos;
    return (ipv6 ? "[" + config.host + "]" : config.host) + ":" + std::to_string(port);
}

}  // namespace

int runServe(const ServerConfig& config) {
    // Blocked before any thread starts, so only the waiter below ever takes them.
    sigset_t signals = stopSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    ConsoleLog log;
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
