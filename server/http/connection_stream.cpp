/*
 * Collects a client's bytes in one buffer, decides when that buffer holds a request ready for
 * parsing, and gathers reply bytes until a flush. receiveAvailable() appends what the socket holds
 * and noteArrival() frames it. Between beginRequest() and endRequest(), read() consumes the same
 * buffer by advancing inOffset_, and fill() waits for more when it runs dry. endRequest() drops
 * the consumed bytes and frames the remainder as the next request. Nothing here locks, so a stream
 * must be used by one thread at a time.
 */
#include "server/http/connection_stream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace server {

namespace {

constexpr std::size_t kReadChunk = 16 * 1024;
// A reply larger than this is sent as it is written instead of all at the end.
constexpr std::size_t kMaxGatheredReply = 64 * 1024;
constexpr std::string_view kMappedIpv4Prefix = "::ffff:";

// Rounds down and stops at 0: with 0.9 ms left the result is 0 and poll returns at once. A passed
// deadline must not give a negative number, which poll takes as waiting forever.
int millisecondsUntil(ConnectionStream::Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - ConnectionStream::Clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, left.count()));
}

// Waits for `events` on the socket until the deadline; an interrupted wait goes on.
bool waitFor(int sock, short events, ConnectionStream::Clock::time_point deadline) {
    for (;;) {
        pollfd fd{sock, events, 0};
        // The time left is worked out again on each pass, so interruptions cannot stretch the wait
        // past the deadline.
        int ready = ::poll(&fd, 1, millisecondsUntil(deadline));
        // A positive result can also mean an error or hang-up; the recv or send that follows
        // reports it.
        if (ready > 0) return true;
        if (ready == 0 || errno != EINTR) return false;
    }
}

// For a family other than these two, ip becomes empty and port keeps the caller's value. An IPv4
// client on an IPv6 socket appears with the mapped prefix, which is cut off so that it reads as
// plain IPv4.
void addressOf(const sockaddr_storage& address, std::string& ip, int& port) {
    std::array<char, INET6_ADDRSTRLEN> text{};
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &v4.sin_addr, text.data(), text.size());
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &v6.sin6_addr, text.data(), text.size());
        port = ntohs(v6.sin6_port);
    }
    ip = text.data();
    if (ip.starts_with(kMappedIpv4Prefix)) ip.erase(0, kMappedIpv4Prefix.size());
}

}  // namespace

// The limits are held by reference and must outlive the stream. The keep-alive clock starts here,
// before any byte has come.
ConnectionStream::ConnectionStream(int sock, const ConnectionLimits& limits, std::size_t maxBody)
    : sock_(sock), limits_(limits), maxBody_(maxBody), idleSince_(Clock::now()) {}

// Bytes still in out_ are dropped, so a reply must be flushed before the stream is destroyed.
ConnectionStream::~ConnectionStream() {
    ::shutdown(sock_, SHUT_RDWR);
    ::close(sock_);
}

bool ConnectionStream::is_readable() const {
    if (inOffset_ < in_.size()) return true;
    pollfd fd{sock_, POLLIN, 0};
    return ::poll(&fd, 1, 0) > 0;
}

bool ConnectionStream::is_writable() const { return true; }

ConnectionStream::Clock::time_point ConnectionStream::deadline() const {
    if (!requestStarted_) return idleSince_ + limits_.keepAliveTimeout;
    return headSeen_ ? bodyDeadline_ : headerDeadline_;
}

void ConnectionStream::headersDone() {
    // noteArrival() can come here several times for one request; only the first call sets the body
    // deadline, so later bytes do not extend it.
    if (headSeen_) return;
    headSeen_ = true;
    bodyDeadline_ = Clock::now() + limits_.bodyTimeout;
}

void ConnectionStream::noteArrival() {
    if (!requestStarted_ && inOffset_ < in_.size()) {
        requestStarted_ = true;
        headerDeadline_ = Clock::now() + limits_.headerTimeout;
    }
    // Once parsing starts, inOffset_ may point into the middle of a request and framing from there
    // would be wrong. beginRequest() sets parsing_ first, so its call can only start the header
    // clock.
    if (parsing_ || !requestStarted_) return;
    framing_ = frameRequest(std::string_view(in_).substr(inOffset_), maxBody_);
    if (framing_.headEnd) headersDone();
}

bool ConnectionStream::receiveAvailable() {
    std::array<char, kReadChunk> chunk{};
    for (;;) {
        ssize_t n = ::recv(sock_, chunk.data(), chunk.size(), MSG_DONTWAIT);
        if (n > 0) {
            in_.append(chunk.data(), static_cast<std::size_t>(n));
            // A short read is taken to mean the socket is empty; a full 16384 bytes calls for
            // another try.
            if (static_cast<std::size_t>(n) < chunk.size()) break;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        // The bytes read before the end are framed first, so requestReady() is up to date even
        // when this returns false.
        noteArrival();
        return false;
    }
    noteArrival();
    return true;
}

void ConnectionStream::beginRequest() {
    parsing_ = true;
    readFailed_ = false;
    lineStart_ = false;
    if (!requestStarted_) noteArrival();
}

void ConnectionStream::endRequest() {
    ++served_;
    parsing_ = false;
    requestStarted_ = false;
    headSeen_ = false;
    framing_ = {};
    in_.erase(0, inOffset_);
    inOffset_ = 0;
    idleSince_ = Clock::now();
    // A pipelined request may already be here.
    noteArrival();
}

bool ConnectionStream::fill() {
    // The client may need the gathered bytes before it sends more; keeping them back would leave
    // both sides waiting until the deadline.
    if (!flush()) return false;
    if (!waitFor(sock_, POLLIN, deadline())) return false;
    // Bytes already parsed are not needed again; the buffer stays the size of one read.
    if (inOffset_ >= in_.size()) {
        in_.clear();
        inOffset_ = 0;
    }
    std::array<char, kReadChunk> chunk{};
    ssize_t n;
    do {
        n = ::recv(sock_, chunk.data(), chunk.size(), 0);
    } while (n < 0 && errno == EINTR);
    if (n <= 0) return false;
    in_.append(chunk.data(), static_cast<std::size_t>(n));
    return true;
}

void ConnectionStream::noteHeaderEnd(const char* data, std::size_t size) {
    // The headers end at the first empty line; a CR before the LF does not count.
    for (std::size_t i = 0; i < size && !headSeen_; ++i) {
        if (data[i] == '\n') {
            // In "a\r\n\r\n" the first LF sets lineStart_, the CR leaves it alone, and the second
            // LF finds it set. The flag is a member, so the two LFs may come in different reads.
            if (lineStart_) headersDone();
            lineStart_ = true;
        } else if (data[i] != '\r') {
            lineStart_ = false;
        }
    }
}

// Returns what is buffered, perhaps less than size, and waits only when nothing is. Timeout, error
// and end of stream all give -1.
ssize_t ConnectionStream::read(char* ptr, size_t size) {
    if (inOffset_ >= in_.size() && !fill()) {
        readFailed_ = true;
        return -1;
    }
    std::size_t n = std::min(size, in_.size() - inOffset_);
    std::memcpy(ptr, in_.data() + inOffset_, n);
    if (!headSeen_) noteHeaderEnd(ptr, n);
    inOffset_ += n;
    return static_cast<ssize_t>(n);
}

ssize_t ConnectionStream::write(const char* ptr, size_t size) {
    out_.append(ptr, size);
    if (out_.size() > kMaxGatheredReply && !flush()) return -1;
    return static_cast<ssize_t>(size);
}

bool ConnectionStream::flush() {
    std::size_t sent = 0;
    // One deadline covers the whole flush, so a client taking a few bytes at a time does not renew
    // it.
    const auto until = Clock::now() + limits_.writeTimeout;
    while (sent < out_.size()) {
        // MSG_DONTWAIT leaves the waiting to waitFor() and its deadline; MSG_NOSIGNAL makes a
        // closed peer an error return instead of a SIGPIPE.
        ssize_t n = ::send(sock_, out_.data() + sent, out_.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!waitFor(sock_, POLLOUT, until)) return false;
        } else {
            return false;
        }
    }
    out_.clear();
    return true;
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    if (::getpeername(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0) addressOf(address, ip, port);
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    if (::getsockname(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0) addressOf(address, ip, port);
}

socket_t ConnectionStream::socket() const { return sock_; }

}  // namespace server
