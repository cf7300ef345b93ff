#pragma once
// The debug log: plain lines at information and error level, with no prefix,
// time stamp or source tag of their own.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(LogLevel level, std::string_view text) = 0;
};

// Keeps every line in memory; tests and the driver read it back.
class MemoryLog : public LogSink {
public:
    void write(LogLevel level, std::string_view text) override;
    std::vector<LogLine> lines() const;
    std::vector<std::string> texts() const;
    // The lines written since the last call, then forgets them.
    std::vector<LogLine> take();
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

// Writes each line to standard error (standard output for info), unadorned.
class ConsoleLog : public LogSink {
public:
    void write(LogLevel level, std::string_view text) override;
};

// Routes the game's log to a sink for as long as the sink lives; nullptr restores the console.
void setLogSink(LogSink* sink);
LogSink& logSink();

namespace log {
void info(std::string_view text);
void error(std::string_view text);
}  // namespace log

// Installs a sink for the lifetime of the object and restores the previous one after.
class ScopedLogSink {
public:
    explicit ScopedLogSink(LogSink& sink);
    ~ScopedLogSink();
    ScopedLogSink(const ScopedLogSink&) = delete;
    ScopedLogSink& operator=(const ScopedLogSink&) = delete;

private:
    LogSink* previous_;
};

}  // namespace platform
