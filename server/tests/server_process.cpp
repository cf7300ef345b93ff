/*
 * Starts the server executable as a child process with its output on a pipe, and talks to it over
 * a plain loopback socket. The constructor returns once the start line has been read from the
 * pipe, so the port parsed from that line is ready for a RawConnection. Output gathers in one
 * string that later waits search again from the beginning. On the socket side, bytes read beyond
 * what a call hands out stay in a pending buffer, which the next receive uses first. Waits run
 * against a deadline, so a silent server ends in a failure value instead of a hang.
 */
#include "server/tests/server_process.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <regex>
#include <stdexcept>
#include <thread>

// POSIX leaves it to the program to declare this variable; it hands the test's own environment on
// to the child.
extern char** environ;

namespace server::testing {

namespace {

constexpr std::size_t kChunk = 4096;

// Clamped at 0 because poll takes a negative timeout as "wait forever": a deadline missed by 5 ms
// must give 0, not -5.
int millisecondsLeft(std::chrono::steady_clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, left.count()));
}

}  // namespace

std::string serverExecutable() {
    const char* build = std::getenv("ZENTROVE_BINARY_DIR");
    if (!build) throw std::runtime_error("ZENTROVE_BINARY_DIR is not set");
    return std::string(build) + "/server/zentrove-rankings";
}

ServerProcess::ServerProcess(const std::vector<std::string>& serveArgs, Streams streams) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    if (streams == Streams::OutputAndErrors) posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    // These strings own the characters argv points into, so args must stay unchanged from the
    // filling of argv until posix_spawn returns.
    std::vector<std::string> args = {serverExecutable(), "serve"};
    args.insert(args.end(), serveArgs.begin(), serveArgs.end());
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    int failed = posix_spawn(&pid_, args[0].c_str(), &actions, nullptr, argv.data(), environ);
    // The parent's write end is closed right after this. If it stayed open, the pipe would never
    // report end of file once the server has ended, and waitForOutput would sit out its whole
    // patience.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    stdout_ = pipeFds[0];
    if (failed != 0) throw std::runtime_error("cannot start " + args[0]);
    if (!waitForOutput("listening on http://")) throw std::runtime_error("no start line: " + output_);
    std::smatch match;
    static const std::regex portPattern(R"(listening on http://[^ ]+:(\d+))");
    if (std::regex_search(output_, match, portPattern)) port_ = std::stoi(match[1]);
}

ServerProcess::~ServerProcess() {
    // After wait() has collected the child, its pid may belong to another process, so it must not
    // be killed again.
    if (!reaped_ && pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (stdout_ >= 0) ::close(stdout_);
}

void ServerProcess::signal(int number) const { ::kill(pid_, number); }

// Text that was read earlier counts at once, without touching the pipe. Searching the whole output
// also finds a text that arrived split over two reads.
bool ServerProcess::waitForOutput(const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + kSocketPatience;
    while (output_.find(text) == std::string::npos) {
        pollfd fd{stdout_, POLLIN, 0};
        if (::poll(&fd, 1, millisecondsLeft(deadline)) <= 0) return false;
        std::array<char, kChunk> buffer{};
        ssize_t n = ::read(stdout_, buffer.data(), buffer.size());
        if (n <= 0) return false;
        output_.append(buffer.data(), static_cast<std::size_t>(n));
    }
    return true;
}

// Polls because waitpid has no timeout of its own. The child can be collected just once, so the
// result is kept and repeated calls return it.
int ServerProcess::wait() {
    if (reaped_) return exitCode_;
    constexpr auto kPoll = std::chrono::milliseconds(10);
    const auto deadline = std::chrono::steady_clock::now() + kSocketPatience;
    int status = 0;
    pid_t ended = 0;
    while ((ended = ::waitpid(pid_, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(kPoll);
    }
    if (ended == 0) {
        // Still running: a server that does not stop fails the test instead of hanging it.
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
        reaped_ = true;
        exitCode_ = kStillRunning;
        return exitCode_;
    }
    reaped_ = true;
    // A server ended by a signal has no exit code and gives -1, distinct from kStillRunning.
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return exitCode_;
}

RawConnection::RawConnection(int port) {
    sock_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(sock_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        throw std::runtime_error("cannot connect to the test server");
    }
}

RawConnection::~RawConnection() { ::close(sock_); }

bool RawConnection::send(const std::string& bytes) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error; SIGPIPE would end the whole
    // test program. A partial write also counts as failure.
    return ::send(sock_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

std::string RawConnection::receiveUntilClosed() {
    const auto deadline = std::chrono::steady_clock::now() + kSocketPatience;
    // Begins with what receiveReply or closedWithin read but did not hand out.
    std::string all = std::move(pending_);
    for (;;) {
        pollfd fd{sock_, POLLIN, 0};
        if (::poll(&fd, 1, millisecondsLeft(deadline)) <= 0) return all;
        std::array<char, kChunk> buffer{};
        ssize_t n = ::recv(sock_, buffer.data(), buffer.size(), 0);
        if (n <= 0) return all;
        all.append(buffer.data(), static_cast<std::size_t>(n));
    }
}

std::string RawConnection::receiveReply() {
    const auto deadline = std::chrono::steady_clock::now() + kSocketPatience;
    static const std::regex lengthPattern(R"(Content-Length: (\d+))", std::regex::icase);
    for (;;) {
        std::size_t end = pending_.find("\r\n\r\n");
        if (end != std::string::npos) {
            std::smatch match;
            std::string head = pending_.substr(0, end);
            std::size_t length = std::regex_search(head, match, lengthPattern) ? std::stoul(match[1]) : 0;
            // A reply is the head, the 4 bytes of the blank line and the body: with the head
            // ending at 100 and a length of 20 it takes 124 bytes. Later bytes stay pending for
            // the next call. Without a Content-Length the body counts as empty.
            if (pending_.size() >= end + 4 + length) {
                std::string reply = pending_.substr(0, end + 4 + length);
                pending_.erase(0, reply.size());
                return reply;
            }
        }
        pollfd fd{sock_, POLLIN, 0};
        if (::poll(&fd, 1, millisecondsLeft(deadline)) <= 0) return {};
        std::array<char, kChunk> buffer{};
        ssize_t n = ::recv(sock_, buffer.data(), buffer.size(), 0);
        if (n <= 0) return {};
        pending_.append(buffer.data(), static_cast<std::size_t>(n));
    }
}

bool RawConnection::replyArrived() {
    pollfd fd{sock_, POLLIN, 0};
    return !pending_.empty() || ::poll(&fd, 1, 0) > 0;
}

bool RawConnection::closedWithin(std::chrono::milliseconds wait) {
    pollfd fd{sock_, POLLIN, 0};
    if (::poll(&fd, 1, static_cast<int>(wait.count())) <= 0) return false;
    std::array<char, kChunk> buffer{};
    ssize_t n = ::recv(sock_, buffer.data(), buffer.size(), 0);
    // Data is no close, but it has been taken off the socket, so it is kept for the next receive.
    if (n > 0) pending_.append(buffer.data(), static_cast<std::size_t>(n));
    return n <= 0;
}

}  // namespace server::testing
