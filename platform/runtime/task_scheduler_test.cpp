// When tasks wake within the frame, and that they never outlive what they belong to.
#include <gtest/gtest.h>

#include "platform/runtime/task.h"
#include "platform/testing/test_engine.h"

namespace platform {
namespace {

using testing::TestEngine;

// Starts a task from each of its callbacks and notes the frame in which each step ran.
class Stepper : public Component {
public:
    std::string typeName() const override { return "Stepper"; }
    void start() override { waitAFrame("start"); }
    void update(float) override {
        if (!updated) waitAFrame("update");
        updated = true;
    }
    Task waitAFrame(std::string from) {
        std::uint64_t began = engine().time().frameCount;
        co_await nextFrame();
        woke.push_back(from + " " + std::to_string(engine().time().frameCount - began));
    }
    std::vector<std::string> woke;
    bool updated = false;
};

// A task that is no member of a component and is handed none: it belongs to the component
// whose callback started it.
Task blink(Label& label, int times) {
    for (int i = 0; i < times; ++i) {
        co_await seconds(0.5f);
        label.text = label.text == "on" ? "off" : "on";
    }
}

class Blinker : public Component {
public:
    std::string typeName() const override { return "Blinker"; }
    void describe(Fields& f) override {
        f.field("label", label);
        f.operation("again", [this] { blink(*label, 1); });
    }
    void start() override { blink(*label, 100); }
    Label* label = nullptr;
};

// A task that keeps an object of its own, with a waiting component, alive while it waits:
// cancelling it destroys that component, which cancels its task in turn.
class Nester : public Component {
public:
    std::string typeName() const override { return "Nester"; }
    void start() override { holdAndWait(); }
    Task holdAndWait() {
        auto held = std::make_unique<GameObject>("Held");
        for (int i = 0; i < 3; ++i) static_cast<Stepper&>(held->addComponent(std::make_unique<Stepper>())).waitAFrame("held");
        co_await seconds(10.0f);
    }
};

class TaskSchedulerTest : public ::testing::Test {
protected:
    TaskSchedulerTest() {
        registry.add<Stepper>();
        registry.add<Blinker>();
        registry.add<Nester>();
        game = std::make_unique<TestEngine>(registry, testing::withScreens({"Steps", "Blink", "Empty", "Nest"}));
        game->writeLayout("Nest", {{"root", {{"name", "Canvas"}, {"components", {{{"type", "Nester"}}}}}}});
        game->writeLayout("Steps", {{"root", {{"name", "Canvas"}, {"components", {{{"type", "Stepper"}}}}}}});
        nlohmann::json bound = {{"object", "Canvas"}, {"component", "Blinker"}, {"call", "again"}};
        game->writeLayout("Blink", {{"root",
                                     {{"name", "Canvas"},
                                      {"rect", {0, 0, 720, 1280}},
                                      {"label", {{"text", "on"}}},
                                      {"button", {{"onClick", {bound}}}},
                                      {"components", {{{"type", "Blinker"}, {"fields", {{"label", "Canvas"}}}}}}}}});
        game->writeLayout("Empty", {{"root", {{"name", "Canvas"}}}});
    }
    Stepper& stepper() { return *game->object("Steps/Canvas").getComponent<Stepper>(); }

    ComponentRegistry registry;
    std::unique_ptr<TestEngine> game;
};

TEST_F(TaskSchedulerTest, NextFrameWakesInTheFollowingFrameWhereverTheTaskStarted) {
    game->frames(3);  // not the engine's first frame
    game->open("Steps");
    EXPECT_TRUE(stepper().woke.empty());  // started in this frame's start and update: not yet
    stepper().waitAFrame("between frames");
    game->frames(1);
    EXPECT_EQ(stepper().woke, (std::vector<std::string>{"start 1", "update 1", "between frames 0"}));
}

TEST_F(TaskSchedulerTest, ATaskStartedFromAComponentsCallbackDiesWithTheComponent) {
    game->open("Blink");
    game->click("Blink/Canvas");  // a second one, from the operation the click calls
    ASSERT_EQ(game->engine().tasks().pending(), 2u);
    game->advance(0.6f);
    EXPECT_EQ(game->object("Blink/Canvas").label->text, "on");  // both switched it once
    game->open("Empty");
    EXPECT_EQ(game->engine().tasks().pending(), 0u);
    game->advance(2.0f);  // nothing writes into the label that went with its screen

    Label own;
    blink(own, 1);  // started by no component: the engine's own, which outlives screens
    game->open("Blink");
    EXPECT_EQ(game->engine().tasks().pending(), 2u);
    game->advance(0.6f);
    EXPECT_EQ(own.text, "on");
}

TEST_F(TaskSchedulerTest, CancellingATaskMayCancelOthersOnTheWay) {
    game->open("Nest");
    ASSERT_EQ(game->engine().tasks().pending(), 4u);
    game->open("Empty");
    EXPECT_EQ(game->engine().tasks().pending(), 0u);
    game->open("Nest");
    game->engine().tasks().cancelAll();
    EXPECT_EQ(game->engine().tasks().pending(), 0u);
}

}  // namespace
}  // namespace platform
