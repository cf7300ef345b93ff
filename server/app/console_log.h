#pragma once
// Request lines go to standard output in batches, a few times a second, so a busy
// server does not pay a system call per request; errors go to standard error at once.
// The batches are written by a thread of their own: a request thread only appends its line,
// and never waits for the disk (a log file's write can stall for milliseconds while the
// machine writes back), unless the writer has fallen far behind.
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

#include "server/app/server_log.h"

namespace server {

class ConsoleLog : public ServerLog {
public:
    ConsoleLog() : ConsoleLog(stdout, stderr) {}
    ConsoleLog(std::FILE* out, std::FILE* errors);
    ~ConsoleLog() override;
    ConsoleLog(const ConsoleLog&) = delete;
    ConsoleLog& operator=(const ConsoleLog&) = delete;

    void info(std::string_view line) override;
    void error(std::string_view line) override;

private:
    void run();
    // Takes the pending lines, and writes them (then `error`, if any, to the error stream)
    // after letting go of `mutex_` (held on entry and again on return), so lines are appended
    // meanwhile. `writing_` is taken before `mutex_` is let go: batches reach the streams in
    // the order they were taken.
    void writePending(std::unique_lock<std::mutex>& lock, const std::string_view* error = nullptr);

    std::FILE* out_;
    std::FILE* errors_;
    std::mutex mutex_;  // the pending lines and stopping_
    std::mutex writing_;  // the streams
    std::condition_variable wake_;
    std::string pending_;
    std::string spare_;  // the buffer last written, kept for its capacity
    bool stopping_ = false;
    std::thread flusher_;
};

}  // namespace server
