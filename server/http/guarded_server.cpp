#include "server/http/guarded_server.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <system_error>

#include "server/http/connection_stream.h"

namespace server {

namespace {

thread_local std::chrono::steady_clock::time_point currentRequestStart;

}  // namespace

GuardedServer::GuardedServer(ConnectionLimits limits, std::size_t workerThreads)
    : limits_(limits), stopFd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    if (stopFd_ < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
    // Each keep-alive connection holds one worker while it lasts.
    new_task_queue = [workerThreads] { return new httplib::ThreadPool(workerThreads); };
    // Only the Keep-Alive reply header reads these; the loop below enforces the limits.
    set_keep_alive_max_count(limits_.keepAliveMaxCount);
    set_keep_alive_timeout(std::chrono::duration_cast<std::chrono::seconds>(limits_.keepAliveTimeout).count());
}

GuardedServer::~GuardedServer() { ::close(stopFd_); }

void GuardedServer::shutdown() {
    if (stopping_.exchange(true)) return;
    const std::uint64_t one = 1;
    // The counter stays readable, so every idle wait sees it, now and later.
    [[maybe_unused]] auto written = ::write(stopFd_, &one, sizeof(one));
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
    ConnectionStream stream(sock, limits_, stopFd_);
    bool ok = true;
    for (std::size_t served = 0; served < limits_.keepAliveMaxCount; ++served) {
        if (!stream.awaitRequest()) break;
        stream.beginRequest();
        currentRequestStart = std::chrono::steady_clock::now();
        const bool last = served + 1 == limits_.keepAliveMaxCount || stopping_.load();
        bool closed = false;
        ok = process_request(stream, last, closed, nullptr);
        if (!stream.flush()) ok = false;
        if (!ok || closed || last || stream.readFailed()) break;
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return ok;
}

}  // namespace server
