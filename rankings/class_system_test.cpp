// A class code end to end: the driver plays the send form against the real leaderboard
// server as a process. A result sent with the code reaches the class board; with the server
// down it waits in the send queue with its code and reaches the board once when the server
// is back.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

#include "core/testing/program_run.h"
#include "platform/testing/driver_process.h"
#include "platform/services/http.h"

namespace {

using nlohmann::json;
using platform::testing::builtTree;

// `zentrove-rankings serve` on a port; the start line tells the port when it was 0.
class RankingsServer {
public:
    RankingsServer(const std::string& database, int port) {
        int out[2];
        if (pipe(out) != 0) throw std::runtime_error("pipe failed");
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            std::string exe = builtTree() + "/server/zentrove-rankings";
            std::string listen = "127.0.0.1:" + std::to_string(port);
            execl(exe.c_str(), exe.c_str(), "serve", "--listen", listen.c_str(), "--database", database.c_str(),
                  "--read-rate", "0", "--write-rate", "0", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        std::string line;
        char c = 0;
        while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
        output_ = out[0];
        const auto at = line.find("127.0.0.1:");
        if (at == std::string::npos) throw std::runtime_error("the server did not start: " + line);
        port_ = std::stoi(line.substr(at + 10));
    }
    ~RankingsServer() {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        close(output_);
    }
    RankingsServer(const RankingsServer&) = delete;
    RankingsServer& operator=(const RankingsServer&) = delete;
    int port() const { return port_; }

private:
    pid_t pid_ = -1;
    int output_ = -1;
    int port_ = 0;
};

json fetchJson(const std::string& url) {
    auto http = platform::makeCurlHttpClient();
    platform::HttpRequest request;
    request.url = url;
    auto reply = http->send(request);
    for (int i = 0; i < 2000 && !reply->done; ++i) {
        http->pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return reply->done && reply->status == 200 ? json::parse(reply->body, nullptr, false) : json();
}

class ClassSystem : public platform::testing::DriverFixture<::testing::Test> {
protected:
    ClassSystem() : DriverFixture("class-system", {"--ranking-url", "http://127.0.0.1:" + std::to_string(port())}) {
        ok({{"cmd", "setpref"}, {"key", "Language"}, {"value", "EN"}});
        ok({{"cmd", "start"}});
        ok({{"cmd", "frames"}, {"n", 3}});
    }

    // One free port for the whole test: the server is started, stopped and started again on it.
    static int port() {
        static const int chosen = [] {
            const std::string probeDb =
                std::filesystem::temp_directory_path() / ("zentrove-class-port-" + std::to_string(::getpid()) + ".db");
            int found = RankingsServer(probeDb, 0).port();
            std::filesystem::remove(probeDb);
            for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(probeDb + suffix);
            return found;
        }();
        return chosen;
    }
    std::string database() const { return (folder / "rankings.db").string(); }
    std::string admin(const std::vector<std::string>& arguments) {
        std::vector<std::string> line{"admin", "--database", database()};
        line.insert(line.end(), arguments.begin(), arguments.end());
        return core::testing::programOutput(builtTree() + "/server/zentrove-rankings", line);
    }
    std::string newClass() {
        const std::string out = admin({"class", "new", "7B"});
        return out.substr(0, out.find('\n'));
    }
    void closeClass(const std::string& code) { admin({"class", "close", code}); }
    json board(const std::string& code) {
        return fetchJson("http://127.0.0.1:" + std::to_string(port()) + "/class/" + code + ".json");
    }
    void win(const std::string& user) {
        ok({{"cmd", "setpref"}, {"key", "Score"}, {"value", 125}});
        ok({{"cmd", "setpref"}, {"key", "Time"}, {"value", 9050}});
        ok({{"cmd", "setpref"}, {"key", "Ratio"}, {"value", "20/23"}});
        ok({{"cmd", "setpref"}, {"key", "Topics"}, {"value", "12/15 Astronomy\n8/8 Biology"}});
        ok({{"cmd", "setpref"}, {"key", "Chances"}, {"value", 3}});
        // Another student at the same machine: the form starts without the last one's details.
        for (const char* key : {"LastUser", "LastInstitute", "LastCountry"}) ok({{"cmd", "delpref"}, {"key", key}});
        ok({{"cmd", "load"}, {"screen", "Ranking"}});
        ok({{"cmd", "idle"}, {"timeout", 10}});
        ok({{"cmd", "type"}, {"path", "Ranking/Canvas/Result/Name"}, {"text", user}});
        ok({{"cmd", "type"}, {"path", "Ranking/Canvas/Result/Institute"}, {"text", "Escola Azul"}});
        ok({{"cmd", "type"}, {"path", "Ranking/Canvas/Result/Country"}, {"text", "Brasil"}});
    }
    // The driver's frames do not wait for the network: frames run, in real time, until
    // `done` holds, for at most `patience`.
    bool eventually(const std::function<bool()>& done, std::chrono::seconds patience = std::chrono::seconds(20)) {
        const auto until = std::chrono::steady_clock::now() + patience;
        while (std::chrono::steady_clock::now() < until) {
            ok({{"cmd", "idle"}, {"timeout", 1}});
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    std::string text(const std::string& path) {
        json object = ok({{"cmd", "get"}, {"path", path}})["object"];
        return object.value("active", false) ? object["label"].value("text", "") : "";
    }
    // Types the code unless the form has it already, and sends once the server has said
    // what it knows of the code (or could not be asked).
    void send(const std::string& code, const std::string& mark) {
        if (!code.empty()) ok({{"cmd", "type"}, {"path", "Ranking/Canvas/Result/Class"}, {"text", code}});
        EXPECT_TRUE(eventually([&] { return text("Ranking/Canvas/Result/ClassMark") == mark; }))
            << text("Ranking/Canvas/Result/ClassMark");
        ok({{"cmd", "click"}, {"path", "Ranking/Canvas/Result/Send"}});
    }
    std::vector<std::string> names(const json& b) {
        std::vector<std::string> out;
        if (b.is_object())
            for (const auto& r : b["boards"][0]) out.push_back(r["user"]);
        return out;
    }
};

TEST_F(ClassSystem, AResultWithTheCodeReachesTheBoardAlsoAfterTheServerWasDown) {
    std::string code;
    {
        RankingsServer server(database(), port());
        code = newClass();
        ASSERT_EQ(code.size(), 6u);
        win("Ana");
        send(code, "Class: 7B");
        EXPECT_TRUE(eventually([&] { return names(board(code)) == std::vector<std::string>{"Ana"}; }));
        EXPECT_EQ(board(code)["topics"][0]["name"], "Astronomy");
    }
    // The server is down: the result waits in the send queue with its code.
    win("Bia");
    EXPECT_EQ(ok({{"cmd", "get"}, {"path", "Ranking/Canvas/Result/Class"}})["object"]["input"]["text"], code)
        << "the form starts with the last code";
    send("", "No connection: the code goes with your score.");
    EXPECT_TRUE(eventually([&] {
        return text("Ranking/Canvas/Result/Status") == "No connection: your score is saved and will be sent later.";
    }));
    {
        RankingsServer server(database(), port());
        ok({{"cmd", "load"}, {"screen", "Ranking"}});
        EXPECT_TRUE(eventually([&] { return names(board(code)) == std::vector<std::string>{"Ana", "Bia"}; }));
        // Another visit finds nothing left to send.
        ok({{"cmd", "load"}, {"screen", "Ranking"}});
        eventually([] { return false; }, std::chrono::seconds(1));
        EXPECT_EQ(board(code)["results"], 2) << "the queued result arrived once";
    }
}

// A code typed while the server was down, whose class closed before the result went up: the
// server refuses the class, and the result goes without it, once, and the form forgets the code.
TEST_F(ClassSystem, AResultWhoseClassClosedMeanwhileGoesUpWithoutIt) {
    std::string code;
    {
        RankingsServer server(database(), port());
        code = newClass();
        ASSERT_EQ(code.size(), 6u);
    }
    win("Caio");
    send(code, "No connection: the code goes with your score.");
    EXPECT_TRUE(eventually([&] {
        return text("Ranking/Canvas/Result/Status") == "No connection: your score is saved and will be sent later.";
    }));
    closeClass(code);
    RankingsServer server(database(), port());
    ok({{"cmd", "load"}, {"screen", "Ranking"}});
    const std::string dropped = "Class code " + code + " was not accepted: your score goes without a class.";
    EXPECT_TRUE(eventually([&] { return text("Ranking/Canvas/Result/ClassMark") == dropped; }))
        << text("Ranking/Canvas/Result/ClassMark");
    EXPECT_TRUE(eventually([&] {
        const json page = fetchJson("http://127.0.0.1:" + std::to_string(port()) +
                                    "/api.php/Fusewick?transform=1&filter=user,eq,Caio");
        return page.is_object() && page["Fusewick"].size() == 1;
    }));
    EXPECT_EQ(board(code)["results"], 0) << "not on the closed class's board";
    EXPECT_EQ(ok({{"cmd", "get"}, {"path", "Ranking/Canvas/Result/Class"}})["object"]["input"]["text"], "");
    EXPECT_EQ(ok({{"cmd", "prefs"}}).dump().find("LastClass\":\"" + code), std::string::npos);
}

}  // namespace
