#pragma once
// The real zentrove-rankings executable as a child process, and a raw TCP connection
// to talk to it byte by byte.
#include <chrono>
#include <string>
#include <vector>

namespace server::testing {

// Generous bounds so a broken server fails the test instead of hanging it.
inline constexpr std::chrono::seconds kSocketPatience{20};

class ServerProcess {
public:
    // Which of the server's streams output() holds.
    enum class Streams { Output, OutputAndErrors };

    // Runs `zentrove-rankings serve ARGS` and waits for its start line.
    explicit ServerProcess(const std::vector<std::string>& serveArgs, Streams streams = Streams::Output);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int port() const { return port_; }
    const std::string& output() const { return output_; }
    void signal(int number) const;
    // Reads standard output until a line contains `text`; false when it never comes (also
    // once the process has ended and everything it wrote is read).
    bool waitForOutput(const std::string& text);
    // The exit code, once the process has ended; kStillRunning (after killing it) when it
    // has not ended within the patience.
    int wait();
    static constexpr int kStillRunning = -2;

private:
    int pid_ = -1;
    int stdout_ = -1;
    int port_ = 0;
    std::string output_;
    bool reaped_ = false;
    int exitCode_ = -1;
};

// The built executable, found through the build folder the tests run from.
std::string serverExecutable();

class RawConnection {
public:
    explicit RawConnection(int port);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool send(const std::string& bytes);
    // Everything until the server closes the connection or the patience runs out.
    std::string receiveUntilClosed();
    // Reads one whole reply with a Content-Length body.
    std::string receiveReply();
    // Waits up to `wait` for the server to close; true when it did.
    bool closedWithin(std::chrono::milliseconds wait);
    // True when some of a reply has arrived, without waiting for it.
    bool replyArrived();

private:
    int sock_ = -1;
    std::string pending_;
};

}  // namespace server::testing
