#pragma once
// Request lines go to standard output in batches, a few times a second, so a busy
// server does not pay a system call per request; errors go to standard error at once.
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "server/app/server_log.h"

namespace server {

class ConsoleLog : public ServerLog {
public:
    ConsoleLog();
    ~ConsoleLog() override;
    ConsoleLog(const ConsoleLog&) = delete;
    ConsoleLog& operator=(const ConsoleLog&) = delete;

    void info(std::string_view line) override;
    void error(std::string_view line) override;

private:
    void run();
    void flushLocked();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::string pending_;
    bool stopping_ = false;
    std::thread flusher_;
};

}  // namespace server
