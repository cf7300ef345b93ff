#pragma once
// What the rankings' system tests share: a scratch folder, plain sockets on loopback, the real
// zentrove-rankings as a process, and the real game as a driver process.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/sql/database.h"
#include "platform/testing/driver_process.h"
#include "rankings/ranking.h"
#include "rankings/rankings_texts.h"
#include "rankings/send_queue.h"

namespace rankings::live {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace std::chrono_literals;

inline constexpr auto socketPatience = 20s;
// Longer than any of the game's HTTP time-outs.
inline constexpr int idleSeconds = 60;
inline constexpr int loopbackBacklog = 64;

// A folder of the test's own, left behind for a look when the test fails.
struct Scratch {
    fs::path dir;
    explicit Scratch(const std::string& name) : dir(fs::temp_directory_path() / (name + "-" + std::to_string(getpid()))) {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~Scratch() {
        if (!::testing::Test::HasFailure()) fs::remove_all(dir);
    }
};

inline int listenOnLoopback(int& port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, loopbackBacklog) != 0)
        throw std::runtime_error("cannot listen on loopback");
    socklen_t size = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    port = ntohs(address.sin_port);
    return fd;
}

inline int connectTo(int port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

inline bool sendAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// One whole HTTP message (headers and a Content-Length body), or what came before the
// other side closed or the patience ran out.
inline std::string readMessage(int fd) {
    std::string data;
    char buffer[4096];
    const auto until = std::chrono::steady_clock::now() + socketPatience;
    while (std::chrono::steady_clock::now() < until) {
        auto end = data.find("\r\n\r\n");
        if (end != std::string::npos) {
            std::size_t length = 0;
            std::string head = data.substr(0, end);
            for (auto& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (auto at = head.find("content-length:"); at != std::string::npos)
                length = std::stoul(head.substr(at + 15));
            if (data.size() >= end + 4 + length) return data.substr(0, end + 4 + length);
        }
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        data.append(buffer, static_cast<std::size_t>(n));
    }
    return data;
}

// The real zentrove-rankings on a free loopback port, with no rate limits.
class RankingServer {
public:
    explicit RankingServer(const fs::path& folder) {
        // The server writes a line per request: into a file, which nobody has to drain.
        const fs::path output = folder / "server.log";
        pid_ = fork();
        if (pid_ == 0) {
            int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(fd, STDOUT_FILENO);
            std::string exe = platform::testing::builtTree() + "/server/zentrove-rankings";
            std::string database = (folder / "rankings.db").string();
            std::vector<std::string> args{exe, "serve", "--listen", "127.0.0.1:0", "--database", database,
                                          "--read-rate", "0", "--write-rate", "0"};
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(exe.c_str(), argv.data());
            _exit(127);
        }
        const std::string mark = "listening on http://127.0.0.1:";
        const auto until = std::chrono::steady_clock::now() + socketPatience;
        while (std::chrono::steady_clock::now() < until) {
            std::ifstream in(output);
            std::string line;
            std::getline(in, line);
            if (auto at = line.find(mark); at != std::string::npos && line.find(' ', at + mark.size()) != std::string::npos) {
                port_ = std::stoi(line.substr(at + mark.size()));
                return;
            }
            std::this_thread::sleep_for(10ms);
        }
        throw std::runtime_error("the ranking server did not start");
    }
    ~RankingServer() {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    int port() const { return port_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // Every stored record, whatever its difficulty or ratio, by the server's own pages.
    std::vector<json> records() const {
        std::vector<json> all;
        for (int page = 1;; ++page) {
            int fd = connectTo(port_);
            sendAll(fd, "GET /api.php/Fusewick?transform=1&order[]=id&page=" + std::to_string(page) +
                            ",100 HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
            std::string reply = readMessage(fd);
            close(fd);
            auto body = json::parse(reply.substr(reply.find("\r\n\r\n") + 4));
            for (auto& r : body.at("Fusewick")) all.push_back(r);
            if (body.at("Fusewick").size() < 100) return all;
        }
    }

private:
    int pid_ = -1;
    int port_ = 0;
};

class Game {
public:
    Game(const fs::path& data, const std::string& url, const std::vector<std::string>& options = {},
         std::optional<platform::testing::RunAs> runAs = {})
        : driver_(arguments(data, url, options), platform::testing::defaultPatience, runAs) {
        ok({{"cmd", "setpref"}, {"key", "Language"}, {"value", "EN"}});
        ok({{"cmd", "start"}});
        ok({{"cmd", "frames"}, {"n", 3}});
    }
    json ok(const json& command) {
        json reply = driver_.send(command);
        EXPECT_TRUE(reply.value("ok", false)) << command.dump() << " -> " << reply.dump();
        return reply;
    }
    void pref(const std::string& key, const json& value) { ok({{"cmd", "setpref"}, {"key", key}, {"value", value}}); }
    void openRanking() { ok({{"cmd", "load"}, {"screen", "Ranking"}}); }
    // Until no request is in flight: a reply that never comes has been given up by then.
    void idle() {
        if (ok({{"cmd", "idle"}, {"timeout", idleSeconds}}).value("inFlight", 1) != 0)
            ADD_FAILURE() << "requests still in flight after " << idleSeconds << " s of idle";
    }
    void send() { ok({{"cmd", "click"}, {"path", "Ranking/Canvas/Result/Send"}}); }
    // A result whose send was cut short by a quit before the server was reached is still
    // the player's to send.
    void sendUnsent() {
        if (ok({{"cmd", "prefs"}}).dump().find("\"Score\"") == std::string::npos) return;
        openRanking();
        send();
        idle();
    }
    void quit() {
        driver_.send({{"cmd", "quit"}});
        driver_.finish();
    }
    // Whether the game is killed by SIGKILL while it carries out the command.
    bool killedDuring(const json& command) {
        try {
            driver_.send(command);
            return false;
        } catch (const std::runtime_error&) {
            driver_.finish();
            return driver_.killedBy(SIGKILL);
        }
    }

private:
    static std::vector<std::string> arguments(const fs::path& data, const std::string& url,
                                              const std::vector<std::string>& options) {
        std::vector<std::string> args{"--assets", platform::testing::builtTree() + "/assets", "--data", data.string(),
                                      "--seed", "1", "--ranking-url", url};
        args.insert(args.end(), options.begin(), options.end());
        return args;
    }

    platform::testing::DriverProcess driver_;
};

inline std::int32_t queued(const fs::path& data) {
    core::Database queue((data / files::sendQueue).string());
    return static_cast<std::int32_t>(queue.count(rankingTable));
}

inline std::size_t refused(const fs::path& data) {
    core::Database queue((data / files::sendQueue).string());
    return static_cast<std::size_t>(queue.count(refusedTable));
}

// A won beginner's match, with the form's details of an earlier send.
inline void wonByAna(Game& game) {
    for (auto [key, value] : {std::pair<const char*, json>{"Score", 125}, {"Time", 9050}, {"Ratio", "20/23"},
                              {"Chances", 3}, {"LastUser", "Ana"}, {"LastInstitute", "Escola Azul"},
                              {"LastCountry", "Brasil"}})
        game.pref(key, value);
}

}  // namespace rankings::live
