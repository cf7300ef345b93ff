#pragma once
// Where the server writes its lines: one per request, plus start, stop and failures.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace server {

class ServerLog {
public:
    virtual ~ServerLog() = default;
    virtual void info(std::string_view line) = 0;
    virtual void error(std::string_view line) = 0;
};

// Keeps the lines for tests to read back.
class MemoryServerLog : public ServerLog {
public:
    void info(std::string_view line) override {
        std::lock_guard lock(mutex_);
        lines_.emplace_back(line);
    }
    void error(std::string_view line) override { info(line); }
    std::vector<std::string> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace server
