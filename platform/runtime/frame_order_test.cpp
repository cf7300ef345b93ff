// One frame runs its steps in the design's order: screen requests (awake), start, input,
// update, due tasks, drawing, end-of-frame tasks and captures, then the clocks move.
#include <gtest/gtest.h>

#include "platform/runtime/task.h"
#include "platform/testing/test_engine.h"

namespace platform {
namespace {

using nlohmann::json;

// One list shared by the component, the renderer and the capture callback, since only a common
// list shows their order. It lives as long as the program, so a test clears it before the frame it
// checks.
std::vector<std::string>& steps() {
    static std::vector<std::string> list;
    return list;
}

// Notes each callback with the number of the frame it ran in.
class Recorder : public Component {
public:
    std::string typeName() const override { return "Recorder"; }
    void describe(Fields& f) override { f.operation("press", [this] { note("input"); }); }
    void awake() override { note("awake"); }
    void start() override { note("start"); }
    void update(float) override { note("update"); }
    void note(const std::string& step) { steps().push_back(step + " " + std::to_string(engine().time().frameCount)); }
    Task waitThenEndOfFrame() {
        // A zero wait still suspends: the task goes on at the due-task step of the next frame, not
        // inside the call.
        co_await seconds(0.0f);
        note("task");
        co_await endOfFrame();
        note("end of frame");
    }
};

class NotingRenderer : public Renderer {
public:
    explicit NotingRenderer(Engine& engine) : engine_(engine) {}
    void draw(const std::vector<Screen*>&, float, float) override {
        steps().push_back("render " + std::to_string(engine_.time().frameCount));
    }
    Picture readPixels() override { return {}; }

private:
    Engine& engine_;
};

TEST(FrameOrder, StepsRunInTheDesignedOrder) {
    ComponentRegistry registry;
    registry.add<Recorder>();
    testing::TestEngine game(registry, testing::withScreens({"Main", "Extra"}));
    json press = {{"object", "Canvas"}, {"component", "Recorder"}, {"call", "press"}};
    game.writeLayout("Main", {{"root",
                               {{"name", "Canvas"},
                                {"rect", {0, 0, 720, 1280}},
                                {"button", {{"onClick", {press}}}},
                                {"components", {{{"type", "Recorder"}}}}}}});
    game.writeLayout("Extra", {{"root", {{"name", "Extra"}, {"components", {{{"type", "Recorder"}}}}}}});
    NotingRenderer renderer(game.engine());
    game.engine().setRenderer(&renderer);
    game.open("Main");
    game.object("Main/Canvas").getComponent<Recorder>()->waitThenEndOfFrame();
    game.engine().screens().loadAdditive("Extra");
    game.engine().captureNextFrame("frame.png", [&](bool) { steps().push_back("capture"); });
    // Drops the notes of frame 0, which open() ran. The task, the additive load and the capture
    // are by now waiting for the one frame that click() runs.
    steps().clear();
    float before = game.engine().time().time;
    game.click("Main/Canvas");
    // Only Extra wakes and starts in this frame, as Main did so in frame 0; the two updates are
    // one for each screen's Recorder. The capture note has no number because its callback adds
    // plain text.
    EXPECT_EQ(steps(), (std::vector<std::string>{"awake 1", "start 1", "input 1", "update 1", "update 1", "task 1",
                                                 "render 1", "end of frame 1", "capture"}));
    EXPECT_GT(game.engine().time().time, before);  // the clocks moved last, after all of it
    // renderer is declared after game and so is destroyed first; the engine must let go of it
    // before that.
    game.engine().setRenderer(nullptr);
}

}  // namespace
}  // namespace platform
