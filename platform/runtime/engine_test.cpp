// The engine as game code sees it: screens from layouts, controls, tasks, input, clocks.
#include <gtest/gtest.h>

#include "platform/runtime/task.h"
#include "platform/testing/test_engine.h"

namespace platform {
namespace {

using nlohmann::json;
using testing::TestEngine;

// A component that records what the engine did to it.
class Probe : public Component {
public:
    std::string typeName() const override { return "Probe"; }
    // Ties names in a layout to members. In a layout a pointer field is written as an object path,
    // and the member's type decides what is taken from that object: label takes its label widget,
    // target the object itself, buttons a list of button widgets.
    void describe(Fields& f) override {
        f.field("label", label);
        f.field("target", target);
        f.field("count", count);
        f.field("tint", tint);
        f.field("buttons", buttons);
        f.operation("hit", [this] { ++count; });
        // Receives the binding's own argument or, where it has none, the toggle's value; argString
        // makes both text, so a bool true is kept as "true".
        f.operation("pick", [this](const json& arg) { picked.push_back(argString(arg)); });
        f.operation("boom", [] { throw std::runtime_error("kaboom"); });
    }
    void awake() override { events.push_back("awake"); }
    void start() override { events.push_back("start"); }
    void update(float) override {
        // Counted before the throw, so a failing frame still adds one.
        ++updates;
        if (throwInUpdate) throw std::runtime_error("bad frame");
    }
    // Grows the tree while the engine goes through it, and fails once.
    void applicationPause(bool paused) override {
        events.push_back(paused ? "paused" : "resumed");
        // Adds a child below the very object being visited. The event is already noted and the
        // copy already made when the resume throws, so both can still be checked.
        if (target) engine().instantiate(*target, object());
        if (!paused) throw std::runtime_error("no resume");
    }

    // The body runs inside the call up to the first co_await. The last step includes the clock's
    // reading at the wake-up, so its text varies with the timing.
    Task waitThenMark(float s) {
        steps.push_back("first");
        co_await seconds(s);
        steps.push_back("after " + std::to_string(engine().time().time));
    }
    Task waitFrame() {
        steps.push_back("before frame");
        co_await nextFrame();
        steps.push_back("next frame");
        co_await endOfFrame();
        steps.push_back("end of frame");
    }
    // By the time it throws, the call that started it has returned, so the exception can reach
    // only the engine, which logs it.
    Task failLater() {
        co_await nextFrame();
        throw std::runtime_error("task failed");
    }

    // Pointers into the tree, not owned here; they stay null in a Probe whose layout names no such
    // field.
    Label* label = nullptr;
    GameObject* target = nullptr;
    std::int32_t count = 0;
    Color tint;
    std::vector<Button*> buttons;
    // Not named in describe(), so an instantiated copy starts with these records empty.
    std::vector<std::string> events;
    std::vector<std::string> picked;
    std::vector<std::string> steps;
    int updates = 0;
    bool throwInUpdate = false;
};

json button(const std::string& name, float y, json onClick = json::array()) {
    return {{"name", name},
            {"rect", {100, y, 200, 100}},
            {"image", {{"color", "#336699"}}},
            {"button", {{"onClick", onClick}}},
            {"children", {{{"name", "Text"}, {"fill", true}, {"label", {{"text", name}}}}}}};
}

// Overlaps are chosen by position: Under spans y 550 to 650 beneath Cover's 500 to 700, and Behind
// spans 850 to 950 beneath Glass's 800 to 1000, which does not block. Cover and Glass come later
// in the list and so lie on top. count starts at 5, so one hit reads 6.
json probeLayout() {
    return {{"root",
             {{"name", "Canvas"},
              {"rect", {0, 0, 720, 1280}},
              {"children",
               {button("One", 100, {{{"object", "Canvas"}, {"component", "Probe"}, {"call", "hit"}}}),
                button("Two", 300, {{{"object", "Canvas"}, {"component", "Probe"}, {"call", "boom"}}}),
                button("Under", 550),
                {{"name", "Cover"}, {"rect", {0, 500, 720, 200}}, {"image", {{"color", "#000000"}}}},
                button("Behind", 850),
                {{"name", "Glass"}, {"rect", {0, 800, 720, 200}}, {"image", {{"color", "#00000000"}, {"blocks", false}}}},
                {{"name", "Group"},
                 {"rect", {0, 1000, 720, 200}},
                 {"children",
                  {{{"name", "A"},
                    {"rect", {0, 0, 300, 100}},
                    {"toggle",
                     {{"group", "g"},
                      {"isOn", true},
                      {"onValueChanged",
                       {{{"object", "Canvas"}, {"component", "Probe"}, {"call", "pick"}, {"arg", "A"}}}}}}},
                   {{"name", "B"},
                    {"rect", {400, 0, 300, 100}},
                    {"toggle",
                     {{"group", "g"},
                      {"onValueChanged", {{{"object", "Canvas"}, {"component", "Probe"}, {"call", "pick"}}}}}}}}}}}},
              {"components",
               {{{"type", "Probe"},
                 {"fields",
                  {{"label", "Canvas/One/Text"},
                   {"target", "Canvas/Cover"},
                   {"count", 5},
                   {"tint", {0.5, 0.25, 1, 1}},
                   {"buttons", {"Canvas/One", "Canvas/Two"}}}}}}}}}};
}

// No screen is open when a test starts; each opens what it needs, which lets the clock test count
// from frame zero.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() {
        registry.add<Probe>();
        // The order of the names sets the indices: Main is 0 and Other is 1.
        game = std::make_unique<TestEngine>(registry, testing::withScreens({"Main", "Other"}));
        game->writeLayout("Main", probeLayout());
        game->writeLayout("Other", {{"root", {{"name", "Canvas"}, {"rect", {0, 0, 720, 1280}}}}});
    }
    // Looks the component up anew at each call, so it needs Main open with its Canvas still in
    // place.
    Probe& probe() { return *game->object("Main/Canvas").getComponent<Probe>(); }

    ComponentRegistry registry;
    std::unique_ptr<TestEngine> game;
};

TEST_F(EngineTest, LayoutAssignsFieldsAndComponentsAwakeThenStart) {
    game->open("Main");
    Probe& p = probe();
    EXPECT_EQ(p.events, (std::vector<std::string>{"awake", "start"}));
    EXPECT_EQ(p.label, game->object("Main/Canvas/One/Text").label.get());
    EXPECT_EQ(p.target, &game->object("Main/Canvas/Cover"));
    EXPECT_EQ(p.count, 5);
    EXPECT_EQ(p.tint, (Color{0.5f, 0.25f, 1.0f, 1.0f}));
    ASSERT_EQ(p.buttons.size(), 2u);
    EXPECT_EQ(p.buttons[1], game->object("Main/Canvas/Two").button.get());
    EXPECT_EQ(p.updates, 1);
}

TEST_F(EngineTest, ScreenRequestsApplyAtTheStartOfTheNextFrame) {
    game->open("Main");
    game->engine().screens().loadScene("Other");
    EXPECT_EQ(game->engine().screens().activeName(), "Main");
    game->frames(1);
    EXPECT_EQ(game->engine().screens().activeName(), "Other");
    EXPECT_EQ(game->engine().screens().activeIndex(), 1);
    EXPECT_FALSE(game->engine().screens().isLoaded(0));

    // An additive load leaves the other screen loaded and the active name as it was, whereas the
    // plain load above replaced Main.
    game->engine().screens().loadAdditive("Main");
    game->frames(1);
    EXPECT_TRUE(game->engine().screens().isLoaded(0));
    EXPECT_EQ(game->engine().screens().activeName(), "Other");
    game->engine().screens().unload("Main");
    game->frames(1);
    EXPECT_FALSE(game->engine().screens().isLoaded(0));
}

TEST_F(EngineTest, ClickGoesToTheTopmostControlThroughHitTesting) {
    game->open("Main");
    // click() tells whether the named object itself took the click, which is why it returns false
    // here although One's binding runs.
    EXPECT_TRUE(game->click("Main/Canvas/One/Text") == false);  // the label is not the control
    EXPECT_EQ(probe().count, 6);  // but its button took the click
    EXPECT_FALSE(game->click("Main/Canvas/Under"));  // covered by an image that blocks
    EXPECT_TRUE(game->click("Main/Canvas/Behind"));  // the glass above lets it through
    game->object("Main/Canvas/One").button->interactable = false;
    game->click("Main/Canvas/One");
    EXPECT_EQ(probe().count, 6);
    game->object("Main/Canvas/One").button->interactable = true;
    game->object("Main/Canvas/One").setActive(false);
    EXPECT_FALSE(game->click("Main/Canvas/One"));
    EXPECT_EQ(probe().count, 6);
}

TEST_F(EngineTest, EventsKeepLayoutBindingsAndCodeHandlers) {
    game->open("Main");
    Button& b = *game->object("Main/Canvas/One").button;
    int code = 0;
    HandlerId first = b.onClick.add([&] { ++code; });
    b.onClick.add([&] { code += 10; });
    // click() on the button itself runs the event at once, with no hit test and no frame.
    b.click();
    EXPECT_EQ(code, 11);
    EXPECT_EQ(probe().count, 6);
    b.onClick.remove(first);
    b.click();
    EXPECT_EQ(code, 21);
    // Drops the handlers added in code but keeps the layout's bindings: the count goes from 5 to
    // 6, 7 and 8 over three clicks, while code stays at 21 on the third.
    b.onClick.removeAllHandlers();
    b.click();
    EXPECT_EQ(code, 21);
    EXPECT_EQ(probe().count, 8);
    b.onClick = Event{};  // replacing the event drops the layout's bindings too
    b.click();
    EXPECT_EQ(probe().count, 8);
}

TEST_F(EngineTest, AnEventReplacedWholeRunsOnlyWhatItCarries) {
    game->open("Main");
    Button& b = *game->object("Main/Canvas/One").button;
    int old = 0, replacement = 0;
    b.onClick.add([&] { ++old; });
    Event fresh;
    fresh.add([&] { ++replacement; });
    b.onClick = std::move(fresh);
    EXPECT_TRUE(b.onClick.bindings().empty());
    game->click("Main/Canvas/One");
    EXPECT_EQ(replacement, 1);
    EXPECT_EQ(old, 0);
    EXPECT_EQ(probe().count, 5);  // the layout's binding went with the old event
}

TEST_F(EngineTest, ExclusiveTogglesSwitchOthersOffFirstAndFireOnlyOnChange) {
    game->open("Main");
    Toggle& a = *game->object("Main/Canvas/Group/A").toggle;
    Toggle& b = *game->object("Main/Canvas/Group/B").toggle;
    std::vector<std::string> order;
    a.onValueChanged.add([&] { order.push_back(std::string("A=") + (a.isOn ? "on" : "off")); });
    b.onValueChanged.add([&] { order.push_back(std::string("B=") + (b.isOn ? "on" : "off")); });
    // A starts on in the same group, so it is switched off and reports that before B reports on.
    b.setIsOn(true);
    EXPECT_EQ(order, (std::vector<std::string>{"A=off", "B=on"}));
    // A binding without an argument of its own receives the toggle's value.
    EXPECT_EQ(probe().picked, (std::vector<std::string>{"A", "true"}));
    // B is already on, so nothing fires and the order keeps its two entries.
    b.setIsOn(true);
    EXPECT_EQ(order.size(), 2u);
    game->click("Main/Canvas/Group/B");  // the on toggle of a group stays on
    EXPECT_TRUE(b.isOn);
    game->click("Main/Canvas/Group/A");
    EXPECT_TRUE(a.isOn);
    EXPECT_FALSE(b.isOn);
}

TEST_F(EngineTest, ExceptionsAreLoggedAndTheScreenRunsOn) {
    game->open("Main");
    game->click("Main/Canvas/Two");
    EXPECT_TRUE(game->logged("Exception in Probe.boom: kaboom"));
    probe().throwInUpdate = true;
    game->frames(2);
    EXPECT_TRUE(game->logged("Exception in Probe.update: bad frame"));
    // One update from open(), one from the click's frame and two that threw make 4, so a component
    // that throws is still updated in the next frame.
    EXPECT_EQ(probe().updates, 4);
    probe().failLater();
    game->frames(2);
    EXPECT_TRUE(game->logged("Exception in task of Probe: task failed"));
}

TEST_F(EngineTest, EveryComponentHearsOfAPauseEvenWhenOneAddsObjects) {
    game->open("Main");
    std::size_t before = game->object("Main/Canvas").children().size();
    game->engine().applicationPause(true);
    game->engine().applicationPause(false);
    EXPECT_EQ(probe().events, (std::vector<std::string>{"awake", "start", "paused", "resumed"}));
    // Each of the two calls made one copy of Cover under Canvas, even the one that threw
    // afterwards.
    EXPECT_EQ(game->object("Main/Canvas").children().size(), before + 2);
    EXPECT_TRUE(game->logged("Exception in Probe.applicationPause: no resume"));
}

TEST_F(EngineTest, TasksRunEagerlyAndWakeOnTheGameClock) {
    game->open("Main");
    Probe& p = probe();
    p.waitThenMark(0.5f);
    EXPECT_EQ(p.steps, (std::vector<std::string>{"first"}));  // inside the call
    // 29 frames of 1/60 s come to about 0.483 s, short of the half second; the two further frames
    // take the clock to about 0.517 s.
    game->frames(29, 1.0f / 60.0f);
    EXPECT_EQ(p.steps.size(), 1u);
    game->frames(2, 1.0f / 60.0f);
    ASSERT_EQ(p.steps.size(), 2u);

    p.steps.clear();
    p.waitFrame();
    EXPECT_EQ(p.steps, (std::vector<std::string>{"before frame"}));
    game->frames(1);
    // One frame is enough for both waits: the task wakes in the frame, waits again, and is resumed
    // at that same frame's end.
    EXPECT_EQ(p.steps, (std::vector<std::string>{"before frame", "next frame", "end of frame"}));
}

TEST_F(EngineTest, TasksDieWithTheirScreen) {
    game->open("Main");
    probe().waitThenMark(1.0f);
    EXPECT_EQ(game->engine().tasks().pending(), 1u);
    // The load destroys Main and with it the Probe that owns the task. The wait must be dropped
    // then, as its next step would write to the Probe's steps.
    game->engine().screens().loadScene("Other");
    game->frames(1);
    EXPECT_EQ(game->engine().tasks().pending(), 0u);
    game->advance(2.0f);  // nothing resumes into the destroyed component
}

TEST_F(EngineTest, ClocksCountFromLaunchAndTheFixedStepAdvancesInWholeSteps) {
    game->frames(100, 0.01f);
    const FrameTime& t = game->engine().time();
    EXPECT_NEAR(t.time, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(t.fixedTime, 1.0f);
    EXPECT_EQ(t.frameCount, 100u);
    game->frames(1, 0.015f);
    // The clock reads 1.015, which is short of the next step at 1.02, so the fixed time waits. The
    // following 0.01 makes 1.025: one step is taken and 0.005 is left over.
    EXPECT_FLOAT_EQ(t.fixedTime, 1.0f);
    EXPECT_FLOAT_EQ(t.deltaTime, 0.015f);
    game->frames(1, 0.01f);
    EXPECT_FLOAT_EQ(t.fixedTime, 1.02f);
}

TEST_F(EngineTest, AThrowingCaptureCallbackIsLoggedAndTheFrameEnds) {
    game->open("Main");
    bool later = false;
    game->engine().captureNextFrame("first.png", [](bool) { throw std::runtime_error("no disk"); });
    // later turns true only if this callback ran and was given false, so it shows both that the
    // first one's exception did not stop it and that the capture failed.
    game->engine().captureNextFrame("second.png", [&](bool ok) { later = !ok; });
    std::uint64_t before = game->engine().time().frameCount;
    EXPECT_NO_THROW(game->frames(1));
    EXPECT_EQ(game->engine().time().frameCount, before + 1);
    EXPECT_TRUE(later);  // nothing is rendered: it failed, and was told so
    EXPECT_TRUE(game->logged("Exception after capturing first.png: no disk"));
}

TEST_F(EngineTest, EscapeIsAKeyDownOnlyInItsFrame) {
    game->open("Main");
    InputEvent e;
    e.kind = InputEvent::Kind::KeyDown;
    e.key = Key::Escape;
    game->engine().postInput(e);
    game->frames(1);
    EXPECT_TRUE(game->engine().input().keyDown(Key::Escape));
    game->frames(1);
    EXPECT_FALSE(game->engine().input().keyDown(Key::Escape));
}

TEST_F(EngineTest, KeptObjectsSurviveLoadsAndDestroyedOnesGoAtTheEndOfTheFrame) {
    game->open("Main");
    GameObject& canvas = game->object("Main/Canvas");
    // The object moves to the screen called DontDestroyOnLoad, so its path changes. It must be
    // kept before the frame that applies the load, which would otherwise destroy it with Main.
    game->engine().screens().keep(canvas);
    game->engine().screens().loadScene("Other");
    game->frames(1);
    EXPECT_NE(game->engine().screens().find("DontDestroyOnLoad/Canvas/One"), nullptr);
    GameObject& one = game->object("DontDestroyOnLoad/Canvas/One");
    game->engine().screens().destroy(one);
    // destroy() does not remove the object at once: it is still found until the frame has run,
    // after which the reference one is no longer valid.
    EXPECT_NE(game->engine().screens().find("DontDestroyOnLoad/Canvas/One"), nullptr);
    game->frames(1);
    EXPECT_EQ(game->engine().screens().find("DontDestroyOnLoad/Canvas/One"), nullptr);
}

TEST_F(EngineTest, InstantiateCopiesATemplateWithItsComponents) {
    game->open("Main");
    GameObject& group = game->object("Main/Canvas/Group");
    // Group is itself part of the template, so the copy ends up inside the object it was made
    // from.
    GameObject& copy = game->engine().instantiate(game->object("Main/Canvas"), group);
    Probe* copied = copy.getComponent<Probe>();
    ASSERT_NE(copied, nullptr);
    // awake runs inside instantiate(), while start waits for the next frame.
    EXPECT_EQ(copied->events, (std::vector<std::string>{"awake"}));
    EXPECT_EQ(copied->count, probe().count);
    // References into the template point into the copy.
    EXPECT_EQ(copied->target, copy.find("Cover"));
    EXPECT_EQ(copied->label, copy.find("One/Text")->label.get());
    game->frames(1);
    EXPECT_EQ(copied->events, (std::vector<std::string>{"awake", "start"}));
}

TEST(Engines, OneGoingFirstLeavesTheOtherWorking) {
    ComponentRegistry registry;
    registry.add<Probe>();
    // Held by pointer so that it can be destroyed first; as two plain locals, second would always
    // go before it.
    auto first = std::make_unique<TestEngine>(registry, testing::withScreens({"Main"}));
    TestEngine second(registry, testing::withScreens({"Main"}));
    second.writeLayout("Main", probeLayout());
    second.open("Main");
    first.reset();  // not in the order they were made
    // The engine made last is the current one, and the other's destruction must not take that
    // away.
    EXPECT_EQ(&Engine::current(), &second.engine());
    second.click("Main/Canvas/One");
    EXPECT_EQ(second.object("Main/Canvas").getComponent<Probe>()->count, 6);  // its binding still runs
}

TEST(LayoutErrors, NameFilePathAndReason) {
    ComponentRegistry registry;
    registry.add<Probe>();
    TestEngine game(registry, testing::withScreens({"Bad"}));
    struct Case {
        json layout;
        std::string expected;
    };
    auto canvasWith = [](json child, json components = json::array()) {
        return json{{"root", {{"name", "Canvas"}, {"children", {child}}, {"components", components}}}};
    };
    const std::vector<Case> cases = {
        {canvasWith({{"name", "X"}, {"rekt", {0, 0, 1, 1}}}), "Canvas/X: unknown key \"rekt\""},
        {canvasWith({{"name", "X"}}, {{{"type", "Nope"}}}), "Canvas: unknown component type \"Nope\""},
        {canvasWith({{"name", "X"}}, {{{"type", "Probe"}, {"fields", {{"label", "Canvas/Y"}}}}}),
         "Canvas field label: no object at path \"Canvas/Y\""},
        {canvasWith({{"name", "X"}}, {{{"type", "Probe"}, {"fields", {{"label", "Canvas/X"}}}}}),
         "Canvas field label: object \"Canvas/X\" has no label"},
        {canvasWith({{"name", "X"}}, {{{"type", "Probe"}, {"fields", {{"colour", "#FFFFFF"}}}}}),
         "Canvas: component Probe has no field \"colour\""},
        {canvasWith({{"name", "X"},
                     {"button", {{"onClick", {{{"object", "Canvas"}, {"component", "Probe"}, {"call", "hit"}}}}}}}),
         "Canvas/X: binding: object \"Canvas\" has no Probe"},
        {canvasWith({{"name", "X"},
                     {"button", {{"onClick", {{{"object", "Canvas"}, {"component", "Probe"}, {"call", "nope"}}}}}}},
                    {{{"type", "Probe"}}}),
         "Canvas/X: binding: Probe has no operation \"nope\""},
        {canvasWith({{"name", "X"}, {"label", {{"color", "blue"}}}}), "Canvas/X: a colour is"},
    };
    for (const auto& c : cases) {
        game.log().clear();
        game.writeLayout("Bad", c.layout);
        game.open("Bad");
        auto texts = game.logTexts();
        ASSERT_EQ(texts.size(), 1u) << c.expected;
        EXPECT_NE(texts[0].find("layouts/Bad.json: "), std::string::npos) << texts[0];
        EXPECT_NE(texts[0].find(c.expected), std::string::npos) << texts[0];
        // A layout that fails leaves no Canvas behind, even where the mistake is in a child or a
        // binding.
        EXPECT_EQ(game.engine().screens().find("Bad/Canvas"), nullptr);
    }
    game.log().clear();
    // Written as raw text, since writeLayout() takes a json value and could not produce a broken
    // file.
    game.writeAsset("layouts/Bad.json", "{ not json");
    game.open("Bad");
    ASSERT_EQ(game.logTexts().size(), 1u);
    EXPECT_NE(game.logTexts()[0].find("not valid JSON"), std::string::npos);
}

}  // namespace
}  // namespace platform
