#include "server/http/guarded_server.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

#include "server/http/connection_stream.h"
#include "server/http/connection_watcher.h"

namespace server {

namespace {

constexpr std::size_t kMinWorkers = 4;
constexpr std::size_t kWorkersPerCpu = 2;

thread_local std::chrono::steady_clock::time_point currentRequestStart;

std::size_t usableCpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) != 0) return 1;
    return static_cast<std::size_t>(CPU_COUNT(&set));
}

}  // namespace

// Two pools: reads keep the CPUs busy and are few so they take turns fairly; writes
// mostly wait for their commit and are many so one commit can carry a large batch.
// Both end only after the watcher has handed on every request begun before the stop.
class WorkerQueue : public httplib::TaskQueue {
public:
    WorkerQueue(std::size_t readers, std::size_t writers, ConnectionWatcher& watcher)
        : reads_(readers), writes_(writers), watcher_(watcher) {}
    void enqueue(std::function<void()> job) override { reads_.enqueue(std::move(job)); }
    void enqueueWrite(std::function<void()> job) { writes_.enqueue(std::move(job)); }
    void shutdown() override {
        watcher_.finish();
        reads_.shutdown();
        writes_.shutdown();
    }

private:
    httplib::ThreadPool reads_;
    httplib::ThreadPool writes_;
    ConnectionWatcher& watcher_;
};

GuardedServer::GuardedServer(ConnectionLimits limits, std::size_t workerThreads, std::size_t writeThreads,
                             std::size_t maxBody)
    : limits_(limits), maxBody_(maxBody) {
    watcher_ = std::make_unique<ConnectionWatcher>(
        [this](std::unique_ptr<ConnectionStream> connection) { dispatch(std::move(connection)); });
    const std::size_t threads = workerThreads ? workerThreads : std::max(kMinWorkers, kWorkersPerCpu * usableCpus());
    new_task_queue = [this, threads, writeThreads] {
        auto* queue = new WorkerQueue(threads, writeThreads, *watcher_);
        workers_ = queue;
        return queue;
    };
    // Only the Keep-Alive reply header reads these; the connections enforce the limits.
    set_keep_alive_max_count(limits_.keepAliveMaxCount);
    set_keep_alive_timeout(std::chrono::duration_cast<std::chrono::seconds>(limits_.keepAliveTimeout).count());
}

GuardedServer::~GuardedServer() { watcher_->finish(); }

void GuardedServer::shutdown() {
    if (stopping_.exchange(true)) return;
    // Closing the listening socket ends the accept loop, also one that has not started yet.
    socket_t listening = svr_sock_.exchange(INVALID_SOCKET);
    if (listening != INVALID_SOCKET) {
        ::shutdown(listening, SHUT_RDWR);
        ::close(listening);
    }
}

std::chrono::steady_clock::time_point GuardedServer::requestStart() { return currentRequestStart; }

bool GuardedServer::process_and_close_socket(socket_t sock) {
    int on = 1;
    ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
    serve(std::make_unique<ConnectionStream>(sock, limits_, maxBody_));
    return true;
}

void GuardedServer::dispatch(std::unique_ptr<ConnectionStream> connection) {
    // std::function needs a copyable job; the job takes the connection back at once.
    const bool write = connection->nextIsWrite();
    ConnectionStream* raw = connection.release();
    auto job = [this, raw] { serve(std::unique_ptr<ConnectionStream>(raw)); };
    if (write) {
        workers_.load()->enqueueWrite(job);
    } else {
        workers_.load()->enqueue(job);
    }
}

void GuardedServer::serve(std::unique_ptr<ConnectionStream> connection) {
    for (;;) {
        if (!connection->requestReady()) {
            const bool open = connection->receiveAvailable();
            if (!connection->requestReady()) {
                if (open) watcher_->watch(std::move(connection));
                return;
            }
        }
        connection->beginRequest();
        currentRequestStart = std::chrono::steady_clock::now();
        const bool last = connection->served() + 1 >= limits_.keepAliveMaxCount || stopping_.load();
        bool closed = false;
        bool ok = process_request(*connection, last, closed, nullptr);
        if (!connection->flush()) ok = false;
        if (!ok || closed || last || connection->readFailed()) return;
        connection->endRequest();
    }
}

}  // namespace server
