/*
 * Routes log lines to one process-wide sink. The log functions ask logSink() on each call, so a
 * change of sink takes effect from the next line on, and the console serves while none is set. The
 * sink pointer is borrowed: an installed sink must stay alive until it is replaced.
 */
#include "platform/services/log.h"

#include <cstdio>

namespace platform {

namespace {
ConsoleLog consoleLog;
LogSink* currentSink = nullptr;
}  // namespace

void MemoryLog::write(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    lines_.push_back({level, std::string(text)});
}

std::vector<LogLine> MemoryLog::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::vector<std::string> MemoryLog::texts() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    out.reserve(lines_.size());
    for (const auto& line : lines_) out.push_back(line.text);
    return out;
}

std::vector<LogLine> MemoryLog::take() {
    std::lock_guard lock(mutex_);
    std::vector<LogLine> out;
    // Swapping under the lock means a line written meanwhile lands in the next take, neither lost
    // nor returned twice.
    out.swap(lines_);
    return out;
}

void MemoryLog::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

void ConsoleLog::write(LogLevel level, std::string_view text) {
    std::FILE* out = level == LogLevel::Error ? stderr : stdout;
    std::fwrite(text.data(), 1, text.size(), out);
    std::fputc('\n', out);
    std::fflush(out);
}

void setLogSink(LogSink* sink) { currentSink = sink; }

LogSink& logSink() { return currentSink ? *currentSink : consoleLog; }

namespace log {
void info(std::string_view text) { logSink().write(LogLevel::Info, text); }
void error(std::string_view text) { logSink().write(LogLevel::Error, text); }
}  // namespace log

// The old sink is saved before it is replaced, so scopes nest if they end in reverse order.
ScopedLogSink::ScopedLogSink(LogSink& sink) : previous_(currentSink) { currentSink = &sink; }

ScopedLogSink::~ScopedLogSink() { currentSink = previous_; }

}  // namespace platform
