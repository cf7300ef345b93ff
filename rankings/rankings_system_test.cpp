// The rankings against the real leaderboard server on loopback, through a small proxy of
// the test's own that can fail requests in every way a network and a server fail: refused
// and reset connections, 500s, 503s and 429s with Retry-After, 422s and error pages for
// pages, empty and cut bodies, replies that never come, and replies lost after the server
// stored a POST. The game is the real driver, quit and started again between results.
#include <atomic>
#include <map>
#include <mutex>

#include "rankings/rankings_system_fixture.h"

namespace rankings {
namespace {

using namespace live;

// What the proxy does with one request.
enum class Fault {
    Pass,
    Reset,          // closes without a word
    ServerError,    // 500, nothing forwarded
    Busy,           // 503 with Retry-After, nothing forwarded
    TooMany,        // 429 with Retry-After, nothing forwarded
    Unprocessable,  // pages only: 422 with the server's kind of body
    ErrorPage,      // pages only: an HTML error page
    EmptyBody,      // forwarded; the answer's body is dropped
    CutBody,        // forwarded; the answer stops halfway through its body
    LostReply,      // forwarded; the connection closes before any answer
    NeverAnswers,   // held until the client gives up
};

class FaultyProxy {
public:
    explicit FaultyProxy(int serverPort) : serverPort_(serverPort) {
        listener_ = listenOnLoopback(port_);
        acceptor_ = std::thread([this] { acceptLoop(); });
    }
    ~FaultyProxy() {
        stopping_ = true;
        shutdown(listener_, SHUT_RDWR);
        close(listener_);
        acceptor_.join();
        for (auto& t : workers_) t.join();
    }
    int port() const { return port_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    void setFailing(bool failing) { failing_ = failing; }
    std::map<Fault, int> faults() {
        std::lock_guard lock(mutex_);
        return seen_;
    }

private:
    // A third of the posts and a third of the other requests fail, each kind in turn: counted
    // apart, so every kind comes up however the game's requests interleave. A reply that
    // never comes is rare, because the game waits its whole time-out for it.
    Fault choose(std::uint64_t n, bool post) {
        if (!failing_ || n % 3 != 0) return Fault::Pass;
        if (n == 90) return Fault::NeverAnswers;
        static constexpr Fault forPosts[] = {Fault::Reset,     Fault::ServerError, Fault::Busy,
                                             Fault::TooMany,   Fault::EmptyBody,   Fault::CutBody,
                                             Fault::LostReply};
        static constexpr Fault forPages[] = {Fault::Reset,         Fault::ServerError, Fault::Unprocessable,
                                             Fault::ErrorPage,     Fault::EmptyBody,   Fault::CutBody,
                                             Fault::TooMany};
        const auto kind = (n / 3) % std::size(forPosts);
        return post ? forPosts[kind] : forPages[kind];
    }

    void acceptLoop() {
        while (!stopping_) {
            int client = accept(listener_, nullptr, nullptr);
            if (client < 0) return;
            std::lock_guard lock(mutex_);
            workers_.emplace_back([this, client] { serve(client); });
        }
    }

    void serve(int client) {
        const std::string request = readMessage(client);
        const bool post = request.starts_with("POST");
        Fault fault = request.empty() ? Fault::Reset : choose((post ? posts_ : others_)++, post);
        {
            std::lock_guard lock(mutex_);
            ++seen_[fault];
        }
        auto answer = [&](const std::string& status, const std::string& extra, const std::string& body) {
            sendAll(client, "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
                                "\r\nConnection: close\r\n" + extra + "\r\n" + body);
        };
        switch (fault) {
            case Fault::Reset: {
                linger hard{1, 0};
                setsockopt(client, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
                break;
            }
            case Fault::ServerError: answer("500 Internal Server Error", "", ""); break;
            case Fault::Busy: answer("503 Service Unavailable", "Retry-After: 1\r\n", "{\"error\":\"busy\"}"); break;
            case Fault::TooMany: answer("429 Too Many Requests", "Retry-After: 1\r\n", "{\"error\":\"slow down\"}"); break;
            case Fault::Unprocessable: answer("422 Unprocessable Entity", "", "{\"error\":\"bad\",\"field\":\"x\"}"); break;
            case Fault::ErrorPage: answer("200 OK", "", "<html><body>Not found</body></html>"); break;
            case Fault::NeverAnswers: {
                pollfd p{client, POLLIN, 0};
                while (!stopping_ && poll(&p, 1, 100) == 0) {}
                break;
            }
            case Fault::Pass:
            case Fault::EmptyBody:
            case Fault::CutBody:
            case Fault::LostReply: {
                const std::string reply = forward(request);
                if (fault == Fault::Pass) {
                    sendAll(client, reply);
                } else if (fault == Fault::EmptyBody) {
                    const auto status = reply.substr(0, reply.find("\r\n"));
                    sendAll(client, status + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                } else if (fault == Fault::CutBody) {
                    sendAll(client, reply.substr(0, reply.size() - std::max<std::size_t>(1, (reply.size() - reply.find("\r\n\r\n")) / 2)));
                }
                break;
            }
        }
        close(client);
    }

    // The request goes to the server as one connection of its own; the reply comes back
    // marked to close, as the proxy answers one request per connection.
    std::string forward(const std::string& request) {
        int upstream = connectTo(serverPort_);
        if (upstream < 0) return "HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        sendAll(upstream, request);
        std::string reply = readMessage(upstream);
        close(upstream);
        auto end = reply.find("\r\n\r\n");
        if (end == std::string::npos) return reply;
        return reply.substr(0, end) + "\r\nConnection: close" + reply.substr(end);
    }

    int serverPort_;
    int port_ = 0;
    int listener_ = -1;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> failing_{true};
    std::atomic<std::uint64_t> posts_{1};
    std::atomic<std::uint64_t> others_{1};
    std::thread acceptor_;
    std::mutex mutex_;
    std::vector<std::thread> workers_;
    std::map<Fault, int> seen_;
};

TEST(RankingsOnline, AResultSentOnlineIsOnTheServerAndOnTheList) {
    Scratch scratch("zentrove-rankings-online");
    const fs::path& folder = scratch.dir;
    RankingServer server(folder);
    Game game(folder / "data", server.url());
    wonByAna(game);
    game.openRanking();
    game.idle();
    game.send();
    game.idle();
    auto records = server.records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].at("user"), "Ana");
    EXPECT_EQ(records[0].at("Score"), 125);
    EXPECT_EQ(records[0].at("ratio"), "20/23");
    auto list = game.ok({{"cmd", "get"}, {"path", "Ranking/Canvas/Board/Beginner/Text"}});
    EXPECT_TRUE(list.at("object").at("text").get<std::string>().starts_with("1: Ana")) << list.dump();
    EXPECT_EQ(queued(folder / "data"), 0);
    game.quit();
}

// With the server out of reach the screen says so and shows the device's copy; once the
// server answers, the waiting result goes up and the line says what is left to do.
TEST(RankingsOnline, TheScreenSaysWhenTheServerIsOutOfReachAndWhatWaits) {
    Scratch scratch("zentrove-rankings-unreachable");
    const fs::path& folder = scratch.dir;
    const fs::path data = folder / "data";
    int downPort = 0;
    close(listenOnLoopback(downPort));  // a port nobody listens on any more
    auto text = [](Game& game, const std::string& path) {
        return game.ok({{"cmd", "get"}, {"path", "Ranking/Canvas/" + path}}).at("object").value("text", "");
    };
    auto sendable = [](Game& game) {
        return game.ok({{"cmd", "get"}, {"path", "Ranking/Canvas/Result/Send"}}).at("object").value("interactable", true);
    };
    {
        Game game(data, "http://127.0.0.1:" + std::to_string(downPort));
        wonByAna(game);
        game.openRanking();
        game.idle();
        EXPECT_EQ(text(game, "Result/Status"), "No connection: showing results saved on this device.");
        EXPECT_EQ(text(game, "Board/Beginner/Empty"), "No results saved on this device yet.");
        EXPECT_TRUE(sendable(game));
        game.send();
        game.idle();
        EXPECT_FALSE(sendable(game)) << "the result has left for the send queue";
        game.ok({{"cmd", "click"}, {"path", "Ranking/Canvas/Refresh"}});
        game.idle();
        EXPECT_EQ(text(game, "Result/Status"), "No connection: 1 result is waiting to be sent.");
        EXPECT_EQ(queued(data), 1);
        game.quit();
    }
    RankingServer server(folder);
    Game game(data, server.url());
    game.openRanking();
    game.idle();
    EXPECT_EQ(queued(data), 0);
    ASSERT_EQ(server.records().size(), 1u);
    EXPECT_EQ(text(game, "Result/Status"), "Win a match to send your score.");
    EXPECT_TRUE(text(game, "Board/Beginner/Text").starts_with("1: Ana"));
    game.quit();
}

// Reliability: every result reaches the server exactly once, whatever fails on the way.
TEST(RankingsThroughFaults, EveryResultIsOnTheServerExactlyOnce) {
    constexpr int results = 200;
    constexpr int perSession = 50;
    Scratch scratch("zentrove-rankings-faults");
    const fs::path& folder = scratch.dir;
    const fs::path data = folder / "data";
    RankingServer server(folder);
    FaultyProxy proxy(server.port());
    for (int first = 0; first < results; first += perSession) {
        Game game(data, proxy.url());
        game.sendUnsent();
        game.pref("Ratio", "20/23");
        game.pref("LastInstitute", "School");
        game.pref("LastCountry", "Country");
        for (int r = first; r < first + perSession; ++r) {
            game.pref("Chances", r % 4);  // training too: stored with difficulty 4
            // Within what the server accepts for the time: 1.75 points a second at most.
            game.pref("Score", 100 + r % 50);
            game.pref("Time", 9000 + r);
            game.pref("LastUser", "Player " + std::to_string(r));
            game.openRanking();
            game.send();
            // Half of the sessions leave before the last replies have come.
            if (r + 1 < first + perSession || first % (2 * perSession) == 0) game.idle();
        }
        game.quit();
    }
    proxy.setFailing(false);
    Game game(data, proxy.url());
    game.sendUnsent();
    for (int round = 0; round < 60 && queued(data) > 0; ++round) {
        game.openRanking();
        game.idle();
    }
    game.quit();
    EXPECT_EQ(queued(data), 0);
    EXPECT_EQ(refused(data), 0u);

    std::map<std::string, int> copies;
    for (const auto& record : server.records()) ++copies[record.at("user").get<std::string>()];
    EXPECT_EQ(copies.size(), static_cast<std::size_t>(results));
    for (int r = 0; r < results; ++r) EXPECT_EQ(copies["Player " + std::to_string(r)], 1) << r;
    auto seen = proxy.faults();
    for (Fault f : {Fault::Reset, Fault::ServerError, Fault::Busy, Fault::TooMany, Fault::Unprocessable,
                    Fault::ErrorPage, Fault::EmptyBody, Fault::CutBody, Fault::LostReply, Fault::NeverAnswers})
        EXPECT_GT(seen[f], 0) << static_cast<int>(f);
}

}  // namespace
}  // namespace rankings
