#pragma once
// One client connection as the HTTP parser reads and writes it. Reads are buffered and
// held to the request's deadlines, so a client sending a byte now and then cannot keep
// a worker forever. Writes are gathered and sent together when the reply is done, so a
// reply leaves in one segment and keep-alive clients wait for no delayed acknowledgement.
#include <httplib.h>

#include <chrono>
#include <string>

#include "server/http/connection_limits.h"

namespace server {

class ConnectionStream : public httplib::Stream {
public:
    using Clock = std::chrono::steady_clock;

    // `stopFd` becomes readable when the server stops; it cuts idle waits short.
    ConnectionStream(int sock, const ConnectionLimits& limits, int stopFd);

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override;

    // Waits for the first byte of the next request. False when the connection stayed
    // idle past the keep-alive time, closed, or the server is stopping while it was idle.
    bool awaitRequest();
    // Starts the header deadline of a new request.
    void beginRequest();
    // Sends what has been written; false when the client does not take it in time.
    bool flush();
    // A read of this request ran out of time or hit the end; where the next request
    // would start is then unknown, so the connection must close after the reply.
    bool readFailed() const { return readFailed_; }

private:
    bool fill();
    void noteHeaderEnd(const char* data, std::size_t size);
    Clock::time_point deadline() const;

    int sock_;
    const ConnectionLimits& limits_;
    int stopFd_;
    std::string in_;
    std::size_t inOffset_ = 0;
    std::string out_;
    bool inHeaders_ = true;
    bool readFailed_ = false;
    bool lineStart_ = false;
    Clock::time_point headerDeadline_;
    Clock::time_point bodyDeadline_;
};

}  // namespace server
