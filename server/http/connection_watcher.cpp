/*
 * Runs one thread that sleeps in epoll until a socket has bytes, a deadline passes or the eventfd
 * is written. watch() stores a connection in entries_ and its deadline in deadlines_, two indexes
 * that must change together under mutex_. On each round run() reads from the reported sockets,
 * moves out the connections whose request is ready, closes the expired ones, and dispatches after
 * releasing the lock. finish() sets finishing_ and waits until run() finds no entries left and
 * sets ended_.
 */
#include "server/http/connection_watcher.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <system_error>

namespace server {

namespace {

// Sockets beyond this number are not lost: epoll is level-triggered here and reports them on a
// later wait.
constexpr int kEventsPerWake = 128;

}  // namespace

ConnectionWatcher::ConnectionWatcher(Dispatch dispatch)
    : dispatch_(std::move(dispatch)),
      epoll_(::epoll_create1(EPOLL_CLOEXEC)),
      wakeFd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    if (epoll_ < 0 || wakeFd_ < 0) throw std::system_error(errno, std::generic_category(), "epoll");
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = wakeFd_;
    ::epoll_ctl(epoll_, EPOLL_CTL_ADD, wakeFd_, &event);
    // Started last, because run() uses the descriptors, maps and flags straight away.
    thread_ = std::thread([this] { run(); });
}

// The thread must have ended before its descriptors are closed, as it could otherwise wait on a
// number already reused.
ConnectionWatcher::~ConnectionWatcher() {
    finish();
    ::close(wakeFd_);
    ::close(epoll_);
}

void ConnectionWatcher::wake() {
    const std::uint64_t one = 1;
    [[maybe_unused]] auto written = ::write(wakeFd_, &one, sizeof(one));
}

// Idle, and nothing of a next request waiting unread in the socket: a client that sent the
// first bytes of a request just before the stop is under way, not idle.
bool ConnectionWatcher::quiet(const ConnectionStream& connection) {
    int waiting = 0;
    if (!connection.idle()) return false;
    // A failed query counts as nothing waiting.
    return ::ioctl(connection.socket(), FIONREAD, &waiting) != 0 || waiting == 0;
}

void ConnectionWatcher::schedule(int fd, Entry& entry) {
    // The old pair must go before entry.deadline changes, since it can only be found by the old
    // value.
    deadlines_.erase({entry.deadline, fd});
    entry.deadline = entry.connection->deadline();
    deadlines_.insert({entry.deadline, fd});
}

// Needs mutex_ held. The socket leaves epoll before the entry is erased, because erasing destroys
// a connection still held there and closes its descriptor.
void ConnectionWatcher::forget(int fd) {
    auto it = entries_.find(fd);
    if (it == entries_.end()) return;
    deadlines_.erase({it->second.deadline, fd});
    ::epoll_ctl(epoll_, EPOLL_CTL_DEL, fd, nullptr);
    entries_.erase(it);
}

void ConnectionWatcher::watch(std::unique_ptr<ConnectionStream> connection) {
    std::lock_guard lock(mutex_);
    if (ended_ || (finishing_ && quiet(*connection))) return;  // closed as it goes out of scope
    const int fd = connection->socket();
    epoll_event event{};
    // Without edge triggering, bytes that arrived before the socket was added are still reported.
    event.events = EPOLLIN | EPOLLRDHUP;
    event.data.fd = fd;
    Entry& entry = entries_[fd];
    entry.connection = std::move(connection);
    entry.deadline = entry.connection->deadline();
    const bool soonest = deadlines_.empty() || entry.deadline < deadlines_.begin()->first;
    deadlines_.insert({entry.deadline, fd});
    ::epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &event);
    // The thread may be sleeping until a later deadline.
    if (soonest) wake();
}

// Must not be called from the dispatch callback: that runs on the very thread this waits for.
void ConnectionWatcher::finish() {
    std::unique_lock lock(mutex_);
    if (!ended_) {
        finishing_ = true;
        wake();
        drained_.wait(lock, [this] { return ended_; });
    }
    lock.unlock();
    if (thread_.joinable()) thread_.join();
}

int ConnectionWatcher::waitMilliseconds() {
    if (deadlines_.empty()) return -1;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadlines_.begin()->first - Clock::now());
    // Rounded up, so the thread does not wake a moment before the deadline and spin.
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, left.count() + 1));
}

void ConnectionWatcher::closeExpired(Clock::time_point now) {
    while (!deadlines_.empty() && deadlines_.begin()->first <= now) forget(deadlines_.begin()->second);
}

void ConnectionWatcher::closeIdle() {
    // Collected first, because forget() erases from the map being walked.
    std::vector<int> idle;
    for (const auto& [fd, entry] : entries_) {
        if (quiet(*entry.connection)) idle.push_back(fd);
    }
    for (int fd : idle) forget(fd);
}

void ConnectionWatcher::run() {
    std::array<epoll_event, kEventsPerWake> events{};
    for (;;) {
        int timeout;
        {
            std::lock_guard lock(mutex_);
            if (finishing_) closeIdle();
            if (finishing_ && entries_.empty()) {
                // Reached only after the previous round's dispatch calls have returned, so
                // finish() does not return with a connection still to be handed on.
                ended_ = true;
                drained_.notify_all();
                return;
            }
            timeout = waitMilliseconds();
        }
        int count = ::epoll_wait(epoll_, events.data(), kEventsPerWake, timeout);
        if (count < 0 && errno != EINTR) count = 0;
        std::vector<std::unique_ptr<ConnectionStream>> ready;
        {
            std::lock_guard lock(mutex_);
            for (int i = 0; i < count; ++i) {
                const int fd = events[static_cast<std::size_t>(i)].data.fd;
                if (fd == wakeFd_) {
                    std::uint64_t drained = 0;
                    [[maybe_unused]] auto got = ::read(wakeFd_, &drained, sizeof(drained));
                    continue;
                }
                auto it = entries_.find(fd);
                if (it == entries_.end()) continue;
                const bool open = it->second.connection->receiveAvailable();
                if (it->second.connection->requestReady()) {
                    // Taken out before the worker sees it, so no two threads ever share it.
                    ready.push_back(std::move(it->second.connection));
                    // The entry's pointer is empty by now, so this removes the bookkeeping and
                    // leaves the socket open.
                    forget(fd);
                } else if (!open) {
                    forget(fd);
                } else {
                    // New bytes may have replaced the keep-alive deadline with the header or body
                    // one.
                    schedule(fd, it->second);
                }
            }
            // Runs after the events, so a request completed in this same wake is dispatched even
            // if its deadline has just passed.
            closeExpired(Clock::now());
        }
        // Done without the lock, since a dispatched connection can come back through watch(),
        // which takes mutex_.
        for (auto& connection : ready) dispatch_(std::move(connection));
    }
}

}  // namespace server
