// The automation protocol in process: bad arguments answer "ok": false and the driver goes
// on, and no reply reads an object that the frames it ran took away.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/runtime/automation.h"
#include "platform/testing/test_engine.h"

namespace platform {
namespace {

using nlohmann::json;
using testing::TestEngine;
using testing::TestEngineOptions;

// Leaves for the other screen as soon as its input has the focus.
class Leaver : public Component {
public:
    std::string typeName() const override { return "Leaver"; }
    // "broken" comes before "fine" so that a throw which ended the description would also lose the
    // later fields. "close" destroys the panel that holds the very button bound to it.
    void describe(Fields& f) override {
        f.readOnly("broken", []() -> json { throw std::runtime_error("no value"); });
        f.readOnly("fine", [] { return json(7); });
        f.field("input", input);
        f.operation("close", [this] { engine().screens().destroy(*object().find("Panel")); });
    }
    void update(float) override {
        // Reads through the pointer on each update, so whatever `input` points at must outlive the
        // frames run while it is set.
        if (input && input->focused) engine().screens().loadScene("Other");
    }
    // Null by default, which keeps the component on its screen until a test picks the input to
    // watch.
    TextInput* input = nullptr;
};

// Rects are x, y, width, height on a 720 by 1280 canvas. UnderCover spans 920 to 980 vertically
// and lies wholly inside Cover, 900 to 1000, which comes later among the children and so takes the
// pointer. The list is 200 high and its rows 150 each: Row1 fits, while Row3 starts at 300, which
// is 100 below the list's lower edge.
json formLayout() {
    json close = {{"name", "Close"},
                  {"rect", {0, 0, 200, 100}},
                  {"button", {{"onClick", {{{"object", "Canvas"}, {"component", "Leaver"}, {"call", "close"}}}}}}};
    return {{"root",
             {{"name", "Canvas"},
              {"rect", {0, 0, 720, 1280}},
              {"children",
               {{{"name", "Panel"}, {"rect", {0, 0, 720, 400}}, {"children", {close}}},
                {{"name", "Name"}, {"rect", {0, 600, 720, 100}}, {"input", json::object()}},
                {{"name", "Free"}, {"rect", {0, 800, 720, 100}}, {"input", json::object()}},
                {{"name", "UnderCover"}, {"rect", {0, 920, 300, 60}}, {"button", json::object()}},
                {{"name", "Cover"}, {"rect", {0, 900, 300, 100}}, {"image", {{"color", "#000000"}}}},
                {{"name", "List"},
                 {"rect", {0, 1020, 720, 200}},
                 {"arrange", "vertical"},
                 {"scroll", true},
                 {"children",
                  {{{"name", "Row1"}, {"rect", {0, 0, 0, 150}}, {"button", json::object()}},
                   {{"name", "Row2"}, {"rect", {0, 0, 0, 150}}, {"button", json::object()}},
                   {{"name", "Row3"}, {"rect", {0, 0, 0, 150}}, {"button", json::object()}}}}}}},
              {"components", {{{"type", "Leaver"}}}}}}};
}

// Gives each test its own engine with the Form screen started. The automation holds references to
// the engine and log inside `game`, so it is declared after it and destroyed before it.
class AutomationTest : public ::testing::Test {
protected:
    AutomationTest() {
        // The type has to be registered before the start command loads the Form layout, whose
        // canvas names "Leaver" as a component.
        registry.add<Leaver>();
        game = std::make_unique<TestEngine>(registry, testing::withScreens({"Form", "Other"}));
        game->writeLayout("Form", formLayout());
        game->writeLayout("Other", {{"root", {{"name", "Canvas"},
                                              {"rect", {0, 0, 720, 1280}},
                                              {"children", {{{"name", "Back"}, {"rect", {0, 0, 200, 100}},
                                                             {"button", json::object()}}}}}}});
        // The remaining parts keep their defaults, so a frame is 1/60 s.
        automation = std::make_unique<Automation>(
            AutomationParts{game->engine(), game->log(), &game->device(), &game->sound()});
        EXPECT_TRUE(run({{"cmd", "start"}})["ok"]);
    }
    json run(const json& command) { return automation->handle(command); }

    ComponentRegistry registry;
    std::unique_ptr<TestEngine> game;
    std::unique_ptr<Automation> automation;
};

TEST_F(AutomationTest, BadArgumentsAnswerNotOkAndTheDriverGoesOn) {
    struct Case {
        json command;
        std::string error;  // a part of the error text
    };
    // Each row breaks one rule. 2.5 is not whole, while 1e12 is whole but too large for a frame
    // count. 4294967296 is 2 to the power 32, which would become 0 if cut to 32 bits, and
    // -3000000000 lies below the least 32-bit integer, -2147483648. The last rows are well-formed
    // commands that fail for the state they meet.
    const std::vector<Case> cases = {
        {{{"cmd", "frames"}, {"n", 2.5}}, "\"n\" must be a whole number"},
        {{{"cmd", "frames"}, {"n", -1}}, "\"n\" must be a whole number"},
        {{{"cmd", "frames"}, {"n", 1e12}}, "\"n\" must be a whole number"},
        {{{"cmd", "advance"}, {"seconds", -1}}, "\"seconds\" out of range"},
        {{{"cmd", "idle"}, {"timeout", -1}}, "\"timeout\" out of range"},
        {{{"cmd", "idle"}, {"timeout", 1e30}}, "\"timeout\" out of range"},
        {{{"cmd", "idle"}, {"timeout", "soon"}}, "\"timeout\" must be a number"},
        {{{"cmd", "setpref"}, {"key", "Chances"}, {"value", 4294967296LL}}, "\"value\" must be a whole number"},
        {{{"cmd", "setpref"}, {"key", "Chances"}, {"value", -3000000000LL}}, "\"value\" must be a whole number"},
        {{{"cmd", "setpref"}, {"key", 5}, {"value", 1}}, "\"key\" must be a text"},
        {{{"cmd", "type"}, {"path", "Form/Canvas/Panel"}, {"text", "x"}}, "is no text input"},
        {{{"cmd", "type"}, {"path", "Form/Canvas/Free"}, {"text", 5}}, "\"text\" must be a text"},
        {{{"cmd", "get"}}, "missing \"path\""},
        {{{"cmd", "start"}}, "already started"},
        {{{"cmd", "screenshot"}, {"file", "never.png"}}, "could not save the screenshot"},
    };
    for (const auto& c : cases) {
        json reply = run(c.command);
        EXPECT_EQ(reply["ok"], false) << c.command.dump();
        // A reply without "error" yields an empty text here and fails the search, and the command
        // is printed to tell which row it was.
        EXPECT_NE(reply.value("error", "").find(c.error), std::string::npos) << c.command.dump() << " -> " << reply.dump();
    }
    // The refused setpref commands must not have stored anything, not even a truncated value.
    EXPECT_TRUE(game->prefs().all().empty());
    // Exactly two more frames after the whole table shows that the driver still works and counts
    // correctly.
    std::uint64_t before = game->engine().time().frameCount;
    EXPECT_EQ(run({{"cmd", "frames"}, {"n", 2}})["frame"], before + 2);
    // Zero is the lowest timeout accepted, in contrast to the -1 above; nothing is in flight, so
    // there is nothing to wait for.
    EXPECT_EQ(run({{"cmd", "idle"}, {"timeout", 0}})["ok"], true);
}

TEST_F(AutomationTest, AFieldThatCannotBeReadIsLoggedAndTheOthersStillShow) {
    json reply = run({{"cmd", "components"}});
    ASSERT_EQ(reply["ok"], true) << reply.dump();
    // The canvas carries the only component on the form, so index 0 below is the Leaver.
    ASSERT_EQ(reply["components"].size(), 1u);
    const json& fields = reply["components"][0]["fields"];
    EXPECT_TRUE(fields["broken"].is_null());
    EXPECT_EQ(fields["fine"], 7);
    // The logged text joins the type name, the field name and the exception's message.
    EXPECT_TRUE(game->logged("Exception in Leaver.broken: no value"));
}

TEST_F(AutomationTest, AnObjectShowsWhatEachOfItsWidgetsDescribes) {
    json close = run({{"cmd", "get"}, {"path", "Form/Canvas/Panel/Close"}});
    ASSERT_EQ(close["ok"], true) << close.dump();
    const json& button = close["object"]["button"];
    EXPECT_EQ(button["interactable"], true);
    // Asserted rather than expected, because the next line indexes the first binding.
    ASSERT_EQ(button["onClick"].size(), 1u) << button.dump();
    EXPECT_EQ(button["onClick"][0]["call"], "close");
    EXPECT_EQ(close["object"]["interactable"], true);  // the first widget's fields also show at the top
    json name = run({{"cmd", "get"}, {"path", "Form/Canvas/Name"}});
    EXPECT_EQ(name["object"]["input"]["maxLength"], 0) << name.dump();
    EXPECT_EQ(name["object"]["input"]["focused"], false);
    // Only widgets the object carries get a block, so an input without a label shows no "label"
    // key.
    EXPECT_FALSE(name["object"].contains("label"));
}

// The driver looks a reference up among the loaded objects instead of following it.
TEST_F(AutomationTest, AReferenceToNoLoadedObjectReadsGone) {
    // This object belongs to no screen, so the search can't find its input although the pointer is
    // valid. It stays alive for as long as the Leaver points at it.
    GameObject elsewhere("Elsewhere");
    elsewhere.textInput = std::make_unique<TextInput>();
    auto* leaver = game->object("Form/Canvas").getComponent<Leaver>();
    leaver->input = elsewhere.textInput.get();
    EXPECT_EQ(run({{"cmd", "components"}})["components"][0]["fields"]["input"], "(gone)");
    // The same field now points at a widget on the form, and the reply names the object that
    // carries it.
    leaver->input = game->object("Form/Canvas/Free").textInput.get();
    EXPECT_EQ(run({{"cmd", "components"}})["components"][0]["fields"]["input"], "Form/Canvas/Free");
    leaver->input = nullptr;
}

TEST_F(AutomationTest, AClickThatDestroysWhatWasHitStillNamesIt) {
    json reply = run({{"cmd", "click"}, {"path", "Form/Canvas/Panel/Close"}});
    EXPECT_EQ(reply["ok"], true) << reply.dump();
    // The click runs the "close" operation, which destroys the panel and the button with it. The
    // reply must therefore hold the path as taken before the button went, not read it afterwards.
    EXPECT_EQ(reply["hit"], "Form/Canvas/Panel/Close");
    EXPECT_EQ(game->engine().screens().find("Form/Canvas/Panel"), nullptr);
}

TEST_F(AutomationTest, TypingIntoAnInputWhoseScreenGoesAnswersNotOk) {
    automation->handle({{"cmd", "frames"}});
    // From here on, focusing Name makes the Leaver ask for the Other screen. Typing has to focus
    // the input first, so the screen goes while the command is still at work.
    game->object("Form/Canvas").getComponent<Leaver>()->input = game->object("Form/Canvas/Name").textInput.get();
    json reply = run({{"cmd", "type"}, {"path", "Form/Canvas/Name"}, {"text", "Ana"}});
    EXPECT_EQ(reply["ok"], false) << reply.dump();
    // The change itself went through; only the typing failed, since its input left with the form.
    EXPECT_EQ(game->engine().screens().activeName(), "Other");
    // The driver still answers afterwards, and refuses this one because the canvas of Other has no
    // text input.
    EXPECT_EQ(run({{"cmd", "type"}, {"path", "Other/Canvas"}, {"text", "x"}})["ok"], false);
}

TEST_F(AutomationTest, AClickOnWhatThePointerCannotReachIsRefusedNamingWhatItWouldHit) {
    int pressed = 0;
    // All rows share one counter, so a press that lands on the wrong row shows up as well as one
    // that is missing.
    for (const char* row : {"Row1", "Row2", "Row3"})
        game->object(std::string("Form/Canvas/List/") + row).button->onClick.add([&] { ++pressed; });
    struct Case {
        const char* path;
        const char* wouldHit;  // nullptr: the click goes through
    };
    // The three rows cover a visible target, one hidden by a later sibling, and one outside its
    // list's view. The expected path is written with its quotes, so it matches as a whole and not
    // as the beginning of a longer one.
    const Case cases[] = {
        {"Form/Canvas/List/Row1", nullptr},
        {"Form/Canvas/UnderCover", "\"Form/Canvas/Cover\""},
        {"Form/Canvas/List/Row3", "would hit nothing"},  // scrolled out of view, below the list's end
    };
    for (const auto& c : cases) {
        json reply = run({{"cmd", "click"}, {"path", c.path}});
        if (!c.wouldHit) {
            EXPECT_EQ(reply["ok"], true) << c.path << " " << reply.dump();
            EXPECT_EQ(reply["hit"], c.path);
            continue;
        }
        EXPECT_EQ(reply["ok"], false) << c.path;
        EXPECT_NE(reply.value("error", "").find(c.wouldHit), std::string::npos) << reply.dump();
    }
    // Row1 alone was pressed: a refused click must not send the pointer to what covers the target.
    EXPECT_EQ(pressed, 1);
    // Scrolled into view, the same row takes the click.
    EXPECT_EQ(run({{"cmd", "scroll"}, {"path", "Form/Canvas/List"}, {"amount", -5}})["ok"], true);
    EXPECT_EQ(run({{"cmd", "click"}, {"path", "Form/Canvas/List/Row3"}})["hit"], "Form/Canvas/List/Row3");
    // Three rows of 150 overhang the 200-high list by 250, so dragging down by 300 asks for more
    // than there is to scroll back, and the offset has to stop at 0.
    EXPECT_EQ(run({{"cmd", "drag"}, {"path", "Form/Canvas/List"}, {"dy", 300}})["ok"], true);
    EXPECT_EQ(game->object("Form/Canvas/List").scrollOffset, 0);
    EXPECT_EQ(pressed, 2);  // the drag pressed nothing
}

TEST_F(AutomationTest, AClickMeetsTheScreenAQueuedChangeBrings) {
    // This only queues the change; the engine applies it at the start of its next frame. The click
    // must let that frame run before it looks up the path, or Other would not be loaded yet.
    game->engine().screens().loadScene("Other");
    json reply = run({{"cmd", "click"}, {"path", "Other/Canvas/Back"}});
    EXPECT_EQ(reply["ok"], true) << reply.dump();
    EXPECT_EQ(reply["hit"], "Other/Canvas/Back");
}

TEST_F(AutomationTest, KeysWithModifiersMoveTheFocus) {
    // Nothing has the focus yet, so going backwards starts from the end of the order.
    EXPECT_EQ(run({{"cmd", "key"}, {"key", "shift+tab"}})["ok"], true);
    json focus = run({{"cmd", "focus"}});
    EXPECT_EQ(focus["path"], "Form/Canvas/Free");  // the last control; the rows have no handler
    EXPECT_EQ(focus["order"].front(), "Form/Canvas/Panel/Close");
    // The first has a known key behind an unknown modifier, and the other two are not key names
    // the driver accepts.
    for (const char* bad : {"hyper+tab", "f13", "keypad"})
        EXPECT_EQ(run({{"cmd", "key"}, {"key", bad}})["ok"], false) << bad;
}


// A real server on loopback: "/slow" answers after `kSlowReply`, "/held" only when the test
// is over.
class SlowServer {
public:
    SlowServer() {
        server_.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(kSlowReply);
            res.set_content("late", "text/plain");
        });
        server_.Get("/held", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            // The condition is checked under the lock before waiting and after each wake-up, so
            // neither a spurious wake-up nor a release that came first can go wrong.
            released_.wait(lock, [this] { return release_; });
            res.set_content("never read", "text/plain");
        });
        // Binding happens on the test's thread, before the server thread starts, so the port is
        // known by the time `url` is called.
        port_ = server_.bind_to_any_port(kLoopback);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Waits for the server thread to begin serving, so the first request finds it ready; the
        // five seconds keep a failed start from hanging the test run.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!server_.is_running() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // The held handler has to be released first. The server waits for its running handlers before
    // `listen_after_bind` returns, so joining the thread with one still blocked would never end.
    ~SlowServer() {
        {
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }
    std::string url(const std::string& path) const {
        return "http://" + std::string(kLoopback) + ":" + std::to_string(port_) + path;
    }

    // The `/slow` row of the idle test expects a wait of 0.4 s, so the two have to change
    // together.
    static constexpr auto kSlowReply = std::chrono::milliseconds(400);
    static constexpr const char* kLoopback = "127.0.0.1";

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
};

// The driver over the real HTTP client, on an empty screen; the clock is the game's.
class IdleTest : public ::testing::Test {
protected:
    IdleTest() {
        TestEngineOptions options = testing::withScreens({"Blank"});
        // Requests go over real sockets, so a reply takes wall-clock time that running frames
        // faster can't shorten.
        options.realHttp = true;
        game = std::make_unique<TestEngine>(registry, options);
        game->writeLayout("Blank", {{"root", {{"name", "Canvas"}, {"rect", {0, 0, 720, 1280}}}}});
        automation = std::make_unique<Automation>(
            AutomationParts{game->engine(), game->log(), &game->device(), &game->sound()});
        EXPECT_TRUE(automation->handle({{"cmd", "start"}})["ok"]);
    }

    // Runs "idle" after sending a GET of `path`; says how long it took on the wall clock and
    // how far the game clock moved.
    json idle(const std::string& path, double timeout) {
        HttpRequest request;
        request.url = server.url(path);
        // The response is kept in the fixture so that the test can look at it after the command
        // has returned. It is filled in while the engine's frames pump the client.
        response = game->engine().http().send(request);
        const double gameStart = game->engine().time().time;
        // A steady clock, so an adjustment of the system time can't distort the measured wait.
        const auto started = std::chrono::steady_clock::now();
        json reply = automation->handle({{"cmd", "idle"}, {"timeout", timeout}});
        waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        played = game->engine().time().time - gameStart;
        return reply;
    }

    static constexpr double kFrame = 1.0 / 60.0;
    // Declared first and so destroyed last: the engine goes while `/held` is still unanswered, and
    // only then does the server's destructor release that handler.
    SlowServer server;
    ComponentRegistry registry;
    std::unique_ptr<TestEngine> game;
    std::unique_ptr<Automation> automation;
    std::shared_ptr<const HttpResponse> response;
    double waited = 0;
    double played = 0;
};

TEST_F(IdleTest, ReturnsOnlyOnceTheReplyIsInOrTheBoundHasPassedOnTheWallClock) {
    // The order matters, because both rows share one engine. `/held` stays in flight after its
    // row, so putting it first would make the `/slow` row count a request too many.
    const struct {
        const char* path;
        double bound;
        int inFlight;
        double leastWait;  // seconds on the wall clock
        const char* body;
    } cases[] = {
        // Five seconds of game time run in a few milliseconds of empty frames; the reply takes
        // 0.4 s.
        {"/slow", 5, 0, 0.4, "late"},
        // No reply comes: the bound ends the wait on the wall clock too.
        {"/held", 0.3, 1, 0.3, ""},
    };
    for (const auto& c : cases) {
        json reply = idle(c.path, c.bound);
        ASSERT_EQ(reply["ok"], true) << reply.dump();
        EXPECT_EQ(reply["inFlight"], c.inFlight) << c.path;
        // The reply is complete exactly when nothing is left in flight, so running into the bound
        // must leave the response unfinished and its body empty.
        EXPECT_EQ(response->done, c.inFlight == 0) << c.path;
        EXPECT_EQ(response->body, c.body) << c.path;
        EXPECT_GE(waited, c.leastWait) << c.path;
        // The game clock stood while the transfer went on: at most one frame past the bound
        // brought the reply in.
        EXPECT_LE(played, c.bound + 2 * kFrame) << c.path;
    }
}

}  // namespace
}  // namespace platform
