#pragma once
// The HTTP server with the connection handling a public endpoint needs. Idle and
// arriving connections wait on one epoll thread; a small pool of workers only ever runs
// requests that have fully arrived, so slow clients cost no worker and the requests of
// many keep-alive clients are served in turn. Replies go out without the Nagle delay,
// and a stop lets the requests under way finish while idle connections close at once.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>

#include "server/http/connection_limits.h"

namespace server {

class ConnectionStream;
class ConnectionWatcher;
class WorkerQueue;

class GuardedServer : public httplib::Server {
public:
    // `workerThreads` run reads, 0 picks twice the CPUs this process may run on, at least
    // four. Writes run on `writeThreads` of their own, since each waits for its commit.
    GuardedServer(ConnectionLimits limits, std::size_t workerThreads, std::size_t writeThreads, std::size_t maxBody);
    ~GuardedServer() override;
    GuardedServer(const GuardedServer&) = delete;
    GuardedServer& operator=(const GuardedServer&) = delete;

    // Stops accepting, closes idle connections, and makes listen return once the
    // requests under way have their replies. Safe from any thread, also before listen.
    void shutdown();

    // When the request the calling worker is serving began, for the request log.
    static std::chrono::steady_clock::time_point requestStart();

private:
    bool process_and_close_socket(socket_t sock) override;
    void serve(std::unique_ptr<ConnectionStream> connection);
    void dispatch(std::unique_ptr<ConnectionStream> connection);

    ConnectionLimits limits_;
    std::size_t maxBody_;
    std::atomic<bool> stopping_{false};
    std::atomic<WorkerQueue*> workers_{nullptr};
    std::unique_ptr<ConnectionWatcher> watcher_;
};

}  // namespace server
