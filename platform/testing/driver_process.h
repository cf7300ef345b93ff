#pragma once
// Runs zentrove-driver as a child process for system tests: one JSON command in, one JSON
// reply out, over pipes. Every read is bounded in time, so a hung driver fails the test
// instead of hanging it.
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace platform::testing {

inline std::string builtTree() {
    const char* dir = std::getenv("ZENTROVE_BINARY_DIR");
    return dir ? dir : "build";
}

// Who the driver runs as: the test's own user, or (when the test runs as the superuser, who
// reads and writes files whatever their modes say) an unprivileged one, so that a file's
// permissions mean to the game what they mean on a player's device.
struct RunAs {
    uid_t uid = 0;
    gid_t gid = 0;
};
inline constexpr RunAs nobody{65534, 65534};
inline constexpr int defaultPatience = 20000;  // ms for one reply

class DriverProcess {
public:
    explicit DriverProcess(std::vector<std::string> args, int timeoutMs = defaultPatience,
                           std::optional<RunAs> runAs = {})
        : timeoutMs_(timeoutMs) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe failed");
        pid_ = fork();
        if (pid_ < 0) throw std::runtime_error("fork failed");
        if (pid_ == 0) {
            if (runAs && (setgroups(0, nullptr) != 0 || setgid(runAs->gid) != 0 || setuid(runAs->uid) != 0)) _exit(126);
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            close(in[1]);
            close(out[0]);
            std::string exe = builtTree() + "/app/zentrove-driver";
            std::vector<char*> argv{exe.data()};
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(exe.c_str(), argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        toDriver_ = in[1];
        fromDriver_ = out[0];
    }
    ~DriverProcess() {
        if (toDriver_ >= 0) close(toDriver_);
        if (fromDriver_ >= 0) close(fromDriver_);
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    DriverProcess(const DriverProcess&) = delete;
    DriverProcess& operator=(const DriverProcess&) = delete;

    nlohmann::json send(const nlohmann::json& command) { return sendLine(command.dump()); }
    pid_t pid() const { return pid_; }

    nlohmann::json sendLine(const std::string& line) {
        std::string text = line + "\n";
        if (write(toDriver_, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
            throw std::runtime_error("the driver does not take input");
        return nlohmann::json::parse(readLine());
    }

    // Closes standard input and waits for the exit status.
    int finish() {
        close(toDriver_);
        toDriver_ = -1;
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        status_ = status;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // After `finish`: whether the driver was ended by this signal.
    bool killedBy(int signal) const { return WIFSIGNALED(status_) && WTERMSIG(status_) == signal; }

private:
    std::string readLine() {
        while (true) {
            auto end = buffer_.find('\n');
            if (end != std::string::npos) {
                std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return line;
            }
            pollfd p{fromDriver_, POLLIN, 0};
            if (poll(&p, 1, timeoutMs_) <= 0) throw std::runtime_error("the driver did not answer in time");
            char chunk[65536];
            ssize_t n = read(fromDriver_, chunk, sizeof chunk);
            if (n <= 0) throw std::runtime_error("the driver closed its output");
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }

    pid_t pid_ = -1;
    int toDriver_ = -1;
    int fromDriver_ = -1;
    int timeoutMs_;
    int status_ = 0;
    std::string buffer_;
};

// A test's own driver: a fresh folder named after the test (its data folder inside), the
// built assets, and the test's extra options. `Base` is the GoogleTest fixture base.
template <class Base>
class DriverFixture : public Base {
protected:
    DriverFixture(const std::string& name, std::vector<std::string> options) {
        folder = std::filesystem::temp_directory_path() / ("zentrove-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "data");
        std::vector<std::string> args{"--data", (folder / "data").string(), "--assets", builtTree() + "/assets"};
        args.insert(args.end(), options.begin(), options.end());
        driver = std::make_unique<DriverProcess>(std::move(args));
    }
    ~DriverFixture() override {
        driver.reset();
        std::filesystem::remove_all(folder);
    }

    // Sends a command that must succeed.
    nlohmann::json ok(const nlohmann::json& command) {
        nlohmann::json reply = driver->send(command);
        EXPECT_TRUE(reply.value("ok", false)) << command.dump() << " -> " << reply.dump();
        return reply;
    }
    // The first component of a type as the driver describes it; null when there is none.
    nlohmann::json component(const std::string& type) {
        nlohmann::json reply = ok({{"cmd", "components"}});
        for (const auto& c : reply["components"])
            if (c["type"] == type) return c;
        return nullptr;
    }

    std::filesystem::path folder;
    std::unique_ptr<DriverProcess> driver;
};

}  // namespace platform::testing
