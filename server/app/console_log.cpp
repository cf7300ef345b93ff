/*
 * Buffers info lines in pending_ and lets a background thread write them out, while error lines
 * skip the buffer. Both calls and the thread share mutex_, which is held during the writes too, so
 * lines are not interleaved.
 */
#include "server/app/console_log.h"

#include <chrono>
#include <cstdio>

namespace server {

namespace {

constexpr auto kFlushInterval = std::chrono::milliseconds(200);
constexpr std::size_t kFlushSize = 64 * 1024;

}  // namespace

// The thread starts here and uses the other members at once, so flusher_ has to stay the last one
// declared.
ConsoleLog::ConsoleLog() : flusher_([this] { run(); }) {}

ConsoleLog::~ConsoleLog() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    flusher_.join();
}

void ConsoleLog::info(std::string_view line) {
    std::lock_guard lock(mutex_);
    pending_.append(line);
    pending_.push_back('\n');
    if (pending_.size() >= kFlushSize) flushLocked();
}

void ConsoleLog::error(std::string_view line) {
    std::lock_guard lock(mutex_);
    // Keeps the order of lines when both streams go to one journal.
    flushLocked();
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

// The caller must hold mutex_.
void ConsoleLog::flushLocked() {
    if (pending_.empty()) return;
    std::fwrite(pending_.data(), 1, pending_.size(), stdout);
    std::fflush(stdout);
    pending_.clear();
}

void ConsoleLog::run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        wake_.wait_for(lock, kFlushInterval);
        flushLocked();
    }
    // Lines added after the loop's last flush go out here.
    flushLocked();
}

}  // namespace server
