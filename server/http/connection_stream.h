#pragma once
// One client connection: its socket, the bytes received so far, and the deadlines of
// the request under way. A connection waits between requests in the ConnectionWatcher
// and goes to a worker only once a whole request has arrived, so no worker waits on a
// slow client. Writes are gathered and sent together when the reply is done, so a
// reply leaves in one segment and keep-alive clients wait for no delayed acknowledgement.
#include <httplib.h>

#include <chrono>
#include <string>

#include "server/http/connection_limits.h"
#include "server/http/request_framing.h"

namespace server {

class ConnectionStream : public httplib::Stream {
public:
    using Clock = std::chrono::steady_clock;

    // Takes the socket; the destructor closes it.
    ConnectionStream(int sock, const ConnectionLimits& limits, std::size_t maxBody);
    ~ConnectionStream() override;
    ConnectionStream(const ConnectionStream&) = delete;
    ConnectionStream& operator=(const ConnectionStream&) = delete;

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override;

    // Takes what has arrived without waiting. False once the client has closed its side
    // or the connection failed; a request already complete may still be answered.
    bool receiveAvailable();
    // The next request is all here, or only the HTTP parser can take it further.
    bool requestReady() const { return framing_.ready; }
    // No byte of a next request has arrived.
    bool idle() const { return !requestStarted_; }
    // The next request stores something, so its worker will wait on the database.
    bool nextIsWrite() const { return std::string_view(in_).substr(inOffset_).starts_with("POST "); }
    // When the connection has waited too long: keep-alive time while idle, else the
    // header or body deadline of the request under way.
    Clock::time_point deadline() const;

    // The parser is about to read the request.
    void beginRequest();
    // The reply is written; the connection waits for its next request from now.
    void endRequest();
    // Sends what has been written; false when the client does not take it in time.
    bool flush();
    // A read of this request ran out of time or hit the end; where the next request
    // would start is then unknown, so the connection must close after the reply.
    bool readFailed() const { return readFailed_; }
    std::size_t served() const { return served_; }

private:
    bool fill();
    void noteArrival();
    void noteHeaderEnd(const char* data, std::size_t size);
    void headersDone();

    int sock_;
    const ConnectionLimits& limits_;
    std::size_t maxBody_;
    std::string in_;
    std::size_t inOffset_ = 0;
    std::string out_;
    Framing framing_;
    bool parsing_ = false;
    bool requestStarted_ = false;
    bool headSeen_ = false;
    bool lineStart_ = false;
    bool readFailed_ = false;
    std::size_t served_ = 0;
    Clock::time_point idleSince_;
    Clock::time_point headerDeadline_;
    Clock::time_point bodyDeadline_;
};

}  // namespace server
