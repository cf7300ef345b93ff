// The automation driver as a process against the demo screen: every command answers, a click
// reaches its handler through hit-testing, tasks wake on the game clock, and a screenshot is
// a real picture of the reference size.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/testing/driver_process.h"

namespace {

using nlohmann::json;

class Driver : public platform::testing::DriverFixture<::testing::Test> {
protected:
    // The fixed seed goes to the driver's command line, so its random numbers are the same in each
    // run.
    Driver() : DriverFixture("driver", {"--seed", "7"}) {}
    // Reads one described field of the panel by name. Without a panel it gives a null value, so
    // the comparison in the test fails instead of the lookup.
    json field(const std::string& name) {
        json panel = component("DemoPanel");
        return panel.is_null() ? json() : panel["fields"][name];
    }
};

TEST_F(Driver, ClickRunsTheHandlerAndItsTaskWakesOnTheGameClock) {
    EXPECT_EQ(ok({{"cmd", "load"}, {"screen", "Demo"}})["screen"], "Demo");
    // The path names the label inside the button, yet the hit reported is the button, its parent.
    EXPECT_EQ(ok({{"cmd", "click"}, {"path", "Demo/Canvas/Press/Label"}})["hit"], "Demo/Canvas/Press");
    EXPECT_EQ(field("clicks"), 1);
    EXPECT_EQ(ok({{"cmd", "get"}, {"path", "Demo/Canvas/Status"}})["object"]["text"], "Working");
    // A little more than the panel's default wait of 1 second, so the task is due.
    ok({{"cmd", "advance"}, {"seconds", 1.1}});
    EXPECT_EQ(ok({{"cmd", "get"}, {"path", "Demo/Canvas/Status"}})["object"]["text"], "Done");
    auto lines = ok({{"cmd", "log"}})["lines"];
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["text"], "Pressed 1");
    // Reading the log empties it: a second read finds nothing.
    EXPECT_TRUE(ok({{"cmd", "log"}})["lines"].empty());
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
    ok({{"cmd", "load"}, {"screen", "Demo"}});
    ok({{"cmd", "load"}, {"screen", "Start"}});
    ok({{"cmd", "frames"}, {"n", 3}});
    const pid_t pid = driver->pid();
    // Checked in the same process before and after the ranking screen, so the later match shows
    // that this screen brought the library in.
    EXPECT_FALSE(maps(pid, "libcurl.so"));
    EXPECT_FALSE(maps(pid, "libssl.so"));
    ok({{"cmd", "load"}, {"screen", "Ranking"}});
    ok({{"cmd", "idle"}});
    EXPECT_TRUE(maps(pid, "libcurl.so"));
    const json lines = ok({{"cmd", "log"}})["lines"];
    // One matching line anywhere is enough, since the log may hold other messages.
    bool failed = false;
    for (const json& line : lines) failed = failed || line["text"].get<std::string>().find("request has error") != std::string::npos;
    EXPECT_TRUE(failed) << "the request went out, and found no server there: " << lines.dump();
}

TEST_F(Driver, TogglesTextInputKeysAndPreferences) {
    ok({{"cmd", "load"}, {"screen", "Demo"}});
    ok({{"cmd", "click"}, {"path", "Demo/Canvas/Choices/Hard"}});
    EXPECT_EQ(field("choice"), "hard");
    json tree = ok({{"cmd", "tree"}})["objects"];
    // The choices exclude one another, so after the click just one toggle in the whole tree may be
    // on.
    int on = 0;
    for (const auto& o : tree)
        if (o.contains("isOn") && o["isOn"].get<bool>()) ++on;
    EXPECT_EQ(on, 1);
    // The cut counts characters, not bytes: the 16 that remain take 17 bytes in UTF-8, because "í"
    // takes two.
    EXPECT_EQ(ok({{"cmd", "type"}, {"path", "Demo/Canvas/Name"}, {"text", "Ana Luísa, a very long name"}})["text"],
              "Ana Luísa, a ver");  // cut to the field's 16 characters
    ok({{"cmd", "key"}, {"key", "enter"}});
    // The panel copies the text in named(), so this shows that Enter ran it.
    EXPECT_EQ(field("playerName"), "Ana Luísa, a ver");

    ok({{"cmd", "setpref"}, {"key", "Chances"}, {"value", 2}});
    ok({{"cmd", "setpref"}, {"key", "Language"}, {"value", "PT"}});
    // Compares the whole store, so a stray key would fail as well, and so would the number 2
    // coming back as a text.
    EXPECT_EQ(ok({{"cmd", "prefs"}})["prefs"], (json{{"Chances", 2}, {"Language", "PT"}}));
    ok({{"cmd", "delpref"}, {"key", "Chances"}});
    EXPECT_EQ(ok({{"cmd", "prefs"}})["prefs"], (json{{"Language", "PT"}}));
}

TEST_F(Driver, ScreenshotIsAPngOfTheReferenceCanvas) {
    ok({{"cmd", "load"}, {"screen", "Demo"}});
    std::string file = (folder / "demo.png").string();
    ok({{"cmd", "screenshot"}, {"file", file}});
    std::ifstream in(file, std::ios::binary);
    // A PNG starts with 8 signature bytes, then the length and type of the header chunk, 4 bytes
    // each. The width therefore starts at byte 16 and the height at byte 20, which makes 24 bytes
    // enough.
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    // A file shorter than 24 bytes fails here too, as the read then falls short.
    ASSERT_TRUE(in) << "no picture written";
    // Skips the signature's first byte, which is not a letter.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(header) + 1, 3), "PNG");
    // PNG stores numbers with the highest byte first: 00 00 02 D0 gives 2 * 256 + 208 = 720.
    auto be32 = [&](int at) { return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3]; };
    EXPECT_EQ(be32(16), 720);
    EXPECT_EQ(be32(20), 1280);
}

TEST_F(Driver, BadCommandsAnswerNotOkAndTheDriverGoesOn) {
    // Each pair holds a raw line and a part of the error it must bring. All go to one driver
    // process, so each also shows that the line before it did no lasting harm.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"not json", "not a JSON line"},
        {R"({"nocmd":1})", "a command is an object"},
        {R"({"cmd":"fly"})", "unknown command \"fly\""},
        {R"({"cmd":"click"})", "missing \"path\""},
        {R"({"cmd":"click","path":"Demo/Nowhere"})", "no object at \"Demo/Nowhere\""},
        {R"({"cmd":"frames","n":"ten"})", "\"n\" must be a number"},
        {R"({"cmd":"load","screen":"Atlantis"})", "no screen \"Atlantis\""},
        {R"({"cmd":"key","key":"hyper"})", "unknown key \"hyper\""},
        {R"({"cmd":"setpref","key":"x","value":[1]})", "whole number or a text"},
    };
    for (const auto& [line, error] : cases) {
        json reply = driver->sendLine(line);
        // The default is the failing answer: a reply without "ok" counts as accepted here, and as
        // refused in the checks below.
        EXPECT_FALSE(reply.value("ok", true)) << line;
        EXPECT_NE(reply.value("error", "").find(error), std::string::npos) << line << " -> " << reply.dump();
    }
    EXPECT_TRUE(driver->send({{"cmd", "frames"}, {"n", 3}}).value("ok", false));
    for (const char* cmd : {"screen", "played", "shared", "opened", "vibrated", "idle"})
        EXPECT_TRUE(driver->send({{"cmd", cmd}}).value("ok", false)) << cmd;
    EXPECT_TRUE(driver->send({{"cmd", "quit"}}).value("ok", false));
    // After quit the driver leaves its loop and main returns 0.
    EXPECT_EQ(driver->finish(), 0);
}

}  // namespace
