#pragma once
// The HTTP server with the connection handling a public endpoint needs: deadlines for
// headers and bodies, no Nagle delay on keep-alive replies, and a stop that lets the
// requests in flight finish while idle connections close at once.
#include <httplib.h>

#include <atomic>
#include <chrono>

#include "server/http/connection_limits.h"

namespace server {

class GuardedServer : public httplib::Server {
public:
    GuardedServer(ConnectionLimits limits, std::size_t workerThreads);
    ~GuardedServer() override;
    GuardedServer(const GuardedServer&) = delete;
    GuardedServer& operator=(const GuardedServer&) = delete;

    // Stops accepting, ends idle connections, and makes listen return once the requests
    // in flight have their replies. Safe from any thread.
    void shutdown();

    // When the request the calling worker is serving began, for the request log.
    static std::chrono::steady_clock::time_point requestStart();

private:
    bool process_and_close_socket(socket_t sock) override;

    ConnectionLimits limits_;
    int stopFd_;
    std::atomic<bool> stopping_{false};
};

}  // namespace server
