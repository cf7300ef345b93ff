// The automation driver as a process against the game's own screens: every command answers,
// a click reaches its handler through hit-testing, tasks wake on the game clock, and a
// screenshot is a real picture of the reference size.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "gamedata/preference_keys.h"
#include "platform/testing/driver_process.h"

namespace {

using nlohmann::json;

// The match pauses one second of game time after an answer before the next question.
constexpr double withinThePause = 0.5;
constexpr double pastThePause = 0.6;
constexpr const char* twoTopics = "{\"Grupos\":[1,4]}";

class Driver : public platform::testing::DriverFixture<::testing::Test> {
protected:
    Driver() : DriverFixture("driver", {"--seed", "7"}) {}

    // A player who chose English, two topics and the easy match, past the first screen.
    void player() {
        ok({{"cmd", "setpref"}, {"key", gamedata::keys::Language}, {"value", "EN"}});
        ok({{"cmd", "setpref"}, {"key", gamedata::keys::Database}, {"value", "DataBase-Zentrove_EN.db"}});
        ok({{"cmd", "setpref"}, {"key", gamedata::keys::Grupos}, {"value", twoTopics}});
        ok({{"cmd", "setpref"}, {"key", gamedata::keys::Chances}, {"value", gamedata::chancesEasy}});
        ok({{"cmd", "start"}});
        ok({{"cmd", "frames"}, {"n", 3}});
    }
    json object(const std::string& path) { return ok({{"cmd", "get"}, {"path", path}})["object"]; }
    std::string phase() {
        json cards = component("Cards");
        return cards.is_null() ? "" : cards["fields"]["phase"].get<std::string>();
    }
    json prefs() { return ok({{"cmd", "prefs"}})["prefs"]; }
    // The paths of the objects below `under` whose toggle is on.
    std::vector<std::string> switchedOn(const std::string& under) {
        std::vector<std::string> on;
        const json tree = ok({{"cmd", "tree"}})["objects"];
        for (const json& o : tree) {
            const std::string path = o["path"];
            if (path.starts_with(under) && o.value("isOn", false)) on.push_back(path);
        }
        return on;
    }
};

TEST_F(Driver, ClickRunsTheHandlerAndItsTaskWakesOnTheGameClock) {
    player();
    EXPECT_EQ(ok({{"cmd", "load"}, {"screen", "Quiz"}})["screen"], "Quiz");
    json cards = component("Cards")["fields"];
    ASSERT_EQ(cards["phase"], "answering");
    const std::string statement = cards["pergunta"];
    const std::string question = object(statement)["text"];
    const std::string wrong = cards["respostas"][(cards["correctIndex"].get<int>() + 1) % 4];
    // The letter on the answer takes no click of its own: it reaches the button under it.
    EXPECT_EQ(ok({{"cmd", "click"}, {"path", wrong + "/Letter"}})["hit"], wrong);
    EXPECT_EQ(phase(), "pausing");
    ok({{"cmd", "advance"}, {"seconds", withinThePause}});
    EXPECT_EQ(phase(), "pausing");
    ok({{"cmd", "advance"}, {"seconds", pastThePause}});
    EXPECT_EQ(phase(), "answering");
    EXPECT_NE(object(statement)["text"], question);
}

// Whether the driver has the shared library of this name mapped.
bool maps(pid_t pid, const std::string& library) {
    // Linux lists a process's mapped files here, one mapping per line. The slash in the search
    // ties the name to the start of a file name: "/libcurl.so" is found in
    // "/usr/lib/libcurl.so.4". If the list cannot be opened, the loop does not run and the answer
    // is false.
    std::ifstream in("/proc/" + std::to_string(pid) + "/maps");
    for (std::string line; std::getline(in, line);)
        if (line.find("/" + library) != std::string::npos) return true;
    return false;
}

// The HTTP library, and the TLS, LDAP and Kerberos libraries it brings, come with the first
// request: screens that talk to no server cost none of them.
TEST_F(Driver, TheHttpLibraryIsLoadedWithTheFirstRequest) {
    ok({{"cmd", "start"}});
    ok({{"cmd", "load"}, {"screen", "Start"}});
    ok({{"cmd", "frames"}, {"n", 3}});
    const pid_t pid = driver->pid();
    EXPECT_FALSE(maps(pid, "libcurl.so"));
    EXPECT_FALSE(maps(pid, "libssl.so"));
    ok({{"cmd", "load"}, {"screen", "Ranking"}});
    ok({{"cmd", "idle"}});
    EXPECT_TRUE(maps(pid, "libcurl.so"));
    const json lines = ok({{"cmd", "log"}})["lines"];
    bool failed = false;
    for (const json& line : lines) failed = failed || line["text"].get<std::string>().find("request has error") != std::string::npos;
    EXPECT_TRUE(failed) << "the request went out, and found no server there: " << lines.dump();
}

TEST_F(Driver, TogglesTextInputKeysLogAndPreferences) {
    // The store as the driver sets and reads it, before any screen adds to it.
    ok({{"cmd", "setpref"}, {"key", "Chances"}, {"value", 2}});
    ok({{"cmd", "setpref"}, {"key", "Language"}, {"value", "PT"}});
    EXPECT_EQ(prefs(), (json{{"Chances", 2}, {"Language", "PT"}}));
    ok({{"cmd", "delpref"}, {"key", "Chances"}});
    EXPECT_EQ(prefs(), (json{{"Language", "PT"}}));

    player();
    ok({{"cmd", "load"}, {"screen", "ModoJogo"}});
    EXPECT_EQ(switchedOn("ModoJogo/Canvas/Choices/"), std::vector<std::string>{"ModoJogo/Canvas/Choices/Easy"});
    ok({{"cmd", "click"}, {"path", "ModoJogo/Canvas/Choices/Hard"}});
    EXPECT_EQ(switchedOn("ModoJogo/Canvas/Choices/"), std::vector<std::string>{"ModoJogo/Canvas/Choices/Hard"});
    EXPECT_EQ(prefs()[gamedata::keys::Chances], gamedata::chancesHard);

    // A handler's log lines are handed over once.
    ok({{"cmd", "load"}, {"screen", "Grupos"}});
    ok({{"cmd", "log"}});
    ok({{"cmd", "click"}, {"path", "Grupos/Canvas/List/Astronomy"}});
    const json lines = ok({{"cmd", "log"}})["lines"];
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const json& line) { return line["text"] == "{\"Grupos\":[4]}"; }))
        << lines.dump();
    EXPECT_TRUE(ok({{"cmd", "log"}})["lines"].empty());

    ok({{"cmd", "load"}, {"screen", "Ranking"}});
    const std::string name = "Ranking/Canvas/Result/Name";
    EXPECT_EQ(ok({{"cmd", "type"}, {"path", name}, {"text", "Ana Luísa Luísa Luísa Luísa Luísa Luísa Luísa Luísa Luísa Luísa Luísa"}})["text"],
              "Ana Luísa Luísa Luísa Luísa Luísa Luísa Luísa Luísa Luísa Luísa ");  // cut to the field's 64 characters
    EXPECT_EQ(object(name)["input"]["focused"], true);
    ok({{"cmd", "key"}, {"key", "enter"}});
    EXPECT_EQ(object(name)["input"]["focused"], false);
}

TEST_F(Driver, ScreenshotIsAPngOfTheReferenceCanvas) {
    player();
    ok({{"cmd", "load"}, {"screen", "Start"}});
    std::string file = (folder / "start.png").string();
    ok({{"cmd", "screenshot"}, {"file", file}});
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    ASSERT_TRUE(in) << "no picture written";
    EXPECT_EQ(std::string(reinterpret_cast<char*>(header) + 1, 3), "PNG");
    auto be32 = [&](int at) { return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3]; };
    EXPECT_EQ(be32(16), 720);
    EXPECT_EQ(be32(20), 1280);
}

TEST_F(Driver, BadCommandsAnswerNotOkAndTheDriverGoesOn) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"not json", "not a JSON line"},
        {R"({"nocmd":1})", "a command is an object"},
        {R"({"cmd":"fly"})", "unknown command \"fly\""},
        {R"({"cmd":"click"})", "missing \"path\""},
        {R"({"cmd":"click","path":"Start/Nowhere"})", "no object at \"Start/Nowhere\""},
        {R"({"cmd":"frames","n":"ten"})", "\"n\" must be a number"},
        {R"({"cmd":"load","screen":"Atlantis"})", "no screen \"Atlantis\""},
        {R"({"cmd":"key","key":"hyper"})", "unknown key \"hyper\""},
        {R"({"cmd":"setpref","key":"x","value":[1]})", "whole number or a text"},
    };
    for (const auto& [line, error] : cases) {
        json reply = driver->sendLine(line);
        EXPECT_FALSE(reply.value("ok", true)) << line;
        EXPECT_NE(reply.value("error", "").find(error), std::string::npos) << line << " -> " << reply.dump();
    }
    EXPECT_TRUE(driver->send({{"cmd", "frames"}, {"n", 3}}).value("ok", false));
    for (const char* cmd : {"screen", "played", "shared", "opened", "vibrated", "idle"})
        EXPECT_TRUE(driver->send({{"cmd", cmd}}).value("ok", false)) << cmd;
    EXPECT_TRUE(driver->send({{"cmd", "quit"}}).value("ok", false));
    EXPECT_EQ(driver->finish(), 0);
}

}  // namespace
