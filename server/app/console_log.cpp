#include "server/app/console_log.h"

#include <chrono>

namespace server {

namespace {

constexpr auto kFlushInterval = std::chrono::milliseconds(200);
constexpr std::size_t kFlushSize = 64 * 1024;
// Lines waiting beyond this (the stream has stalled for a long while) are written by the
// request thread that adds the next one, so the memory they take stays bounded.
constexpr std::size_t kMostPending = 16 * 1024 * 1024;

}  // namespace

ConsoleLog::ConsoleLog(std::FILE* out, std::FILE* errors) : out_(out), errors_(errors), flusher_([this] { run(); }) {}

ConsoleLog::~ConsoleLog() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    flusher_.join();
}

void ConsoleLog::info(std::string_view line) {
    std::unique_lock lock(mutex_);
    pending_.append(line);
    pending_.push_back('\n');
    if (pending_.size() >= kMostPending) {
        writePending(lock);
    } else if (pending_.size() >= kFlushSize) {
        wake_.notify_one();
    }
}

void ConsoleLog::error(std::string_view line) {
    std::unique_lock lock(mutex_);
    // Keeps the order of lines when both streams go to one journal.
    writePending(lock, &line);
}

void ConsoleLog::writePending(std::unique_lock<std::mutex>& lock, const std::string_view* error) {
    std::string batch;
    batch.swap(pending_);
    pending_.swap(spare_);
    std::unique_lock write(writing_);
    lock.unlock();
    if (!batch.empty()) {
        std::fwrite(batch.data(), 1, batch.size(), out_);
        std::fflush(out_);
    }
    if (error) {
        std::fwrite(error->data(), 1, error->size(), errors_);
        std::fputc('\n', errors_);
        std::fflush(errors_);
    }
    write.unlock();
    batch.clear();
    lock.lock();
    if (batch.capacity() > spare_.capacity()) spare_.swap(batch);
}

void ConsoleLog::run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        wake_.wait_for(lock, kFlushInterval, [this] { return stopping_ || pending_.size() >= kFlushSize; });
        writePending(lock);
    }
    writePending(lock);
}

}  // namespace server
