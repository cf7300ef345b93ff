// The game clock and the fixed-step clock over long runs of float frame times.
#include <gtest/gtest.h>

#include "platform/testing/test_engine.h"

namespace platform {
namespace {

TEST(EngineClock, KeepsNoSummedErrorOverLongRuns) {
    struct Case {
        float dt;
        int frames;
        float fixedTime;  // exactly
        float time;       // within a millisecond
    };
    const Case cases[] = {
        {1.0f / 60.0f, 114, 1.9f, 1.9f},  // a float sum is a step behind here already
        {1.0f / 60.0f, 2252, 37.52f, 37.5333f},
        {0.02f, 5, 0.1f, 0.1f},
        {0.04f, 25, 1.0f, 1.0f},  // each float step is a little short of 0.04
        {1.0f / 60.0f, 36000, 600.0f, 600.0f},
    };
    for (const auto& c : cases) {
        ComponentRegistry registry;
        testing::TestEngine game(registry);
        game.frames(c.frames, c.dt);
        EXPECT_EQ(game.engine().time().fixedTime, c.fixedTime) << c.frames << " frames of " << c.dt;
        EXPECT_NEAR(game.engine().time().time, c.time, 1e-3f) << c.frames << " frames of " << c.dt;
    }
}

}  // namespace
}  // namespace platform
