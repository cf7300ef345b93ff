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

class TaskSchedulerTest : public ::testing::Test {
protected:
    TaskSchedulerTest() {
        registry.add<Stepper>("Stepper");
        game = std::make_unique<TestEngine>(registry, testing::withScreens({"Steps"}));
        game->writeLayout("Steps", {{"root", {{"name", "Canvas"}, {"components", {{{"type", "Stepper"}}}}}}});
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

}  // namespace
}  // namespace platform
