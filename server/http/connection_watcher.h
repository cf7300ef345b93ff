#pragma once
// Holds the connections that wait for their next request, on one epoll thread, and
// hands each to a worker once its request has fully arrived. Connections that stay
// silent past the keep-alive time, or send too slowly, are closed here.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "server/http/connection_stream.h"

namespace server {

class ConnectionWatcher {
public:
    using Dispatch = std::function<void(std::unique_ptr<ConnectionStream>)>;

    explicit ConnectionWatcher(Dispatch dispatch);
    ~ConnectionWatcher();
    ConnectionWatcher(const ConnectionWatcher&) = delete;
    ConnectionWatcher& operator=(const ConnectionWatcher&) = delete;

    // Takes the connection until its next request is complete. Once finishing, an idle
    // connection is closed at once; one whose request has begun is still seen through.
    void watch(std::unique_ptr<ConnectionStream> connection);

    // Closes the idle connections, waits until the requests already begun have arrived
    // (or timed out) and been handed on, then ends the thread.
    void finish();

private:
    using Clock = ConnectionStream::Clock;
    struct Entry {
        std::unique_ptr<ConnectionStream> connection;
        Clock::time_point deadline;
    };

    void run();
    void wake();
    void schedule(int fd, Entry& entry);
    void forget(int fd);
    void closeExpired(Clock::time_point now);
    void closeIdle();
    static bool quiet(const ConnectionStream& connection);
    int waitMilliseconds();

    Dispatch dispatch_;
    int epoll_;
    int wakeFd_;
    std::mutex mutex_;
    std::condition_variable drained_;
    std::map<int, Entry> entries_;
    std::set<std::pair<Clock::time_point, int>> deadlines_;
    bool finishing_ = false;
    bool ended_ = false;
    std::thread thread_;
};

}  // namespace server
