// The software target skips a frame only when nothing visible changed.
#include <gtest/gtest.h>

#include "platform/testing/test_engine.h"

namespace platform {
namespace {

using nlohmann::json;

// Rows follow each other with no padding, four bytes to a pixel: in a picture 720 wide, (120, 120)
// starts at byte (120 * 720 + 120) * 4 = 346080. x and y must lie inside the picture.
std::array<std::uint8_t, 4> pixelAt(const Picture& p, int x, int y) {
    const std::uint8_t* px = &p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4];
    return {px[0], px[1], px[2], px[3]};
}

TEST(KeptFrames, AnUnchangedSceneIsNotDrawnAgainAndAnyChangeIs) {
    ComponentRegistry registry;
    auto options = testing::withScreens({"Still"});
    options.render = true;
    testing::TestEngine game(registry, options);
    game.writeLayout("Still", {{"root",
                                {{"name", "Canvas"},
                                 {"rect", {0, 0, 720, 1280}},
                                 {"image", {{"color", "#000000"}}},
                                 {"children", {{{"name", "Box"}, {"rect", {100, 100, 50, 50}}, {"image", {{"color", "#FF0000"}}}}}}}}});
    game.open("Still");
    auto* renderer = dynamic_cast<SdlRenderer*>(game.engine().renderer());
    ASSERT_NE(renderer, nullptr);
    // Counted from here, so frames kept while the screen opened don't matter.
    auto kept = renderer->keptFrames();
    game.frames(5);
    EXPECT_EQ(renderer->keptFrames(), kept + 5);
    EXPECT_EQ(pixelAt(renderer->readPixels(), 120, 120), (std::array<std::uint8_t, 4>{255, 0, 0, 255}));

    struct Change {
        const char* what;
        std::function<void(GameObject&)> apply;
        std::array<std::uint8_t, 4> at120;
    };
    // The changes build on one another, so their order matters. The box covers x 100 to 150, so
    // moving it to 300 uncovers the black canvas at 120. "hidden" first moves it back, so only its
    // being inactive explains the black, and "shown" expects the blue left by the first change.
    const std::vector<Change> changes = {
        {"colour", [](GameObject& b) { b.image->color = Color{0, 0, 1, 1}; }, {0, 0, 255, 255}},
        {"place", [](GameObject& b) { b.rect.x = 300; }, {0, 0, 0, 255}},
        {"hidden", [](GameObject& b) { b.rect.x = 100, b.setActive(false); }, {0, 0, 0, 255}},
        {"shown", [](GameObject& b) { b.setActive(true); }, {0, 0, 255, 255}},
    };
    for (const auto& c : changes) {
        c.apply(game.object("Still/Canvas/Box"));
        // Read after the change but before the frame, so an equal count means that frame was
        // drawn.
        kept = renderer->keptFrames();
        game.frames(1);
        EXPECT_EQ(renderer->keptFrames(), kept) << c.what;
        EXPECT_EQ(pixelAt(renderer->readPixels(), 120, 120), c.at120) << c.what;
    }
}

}  // namespace
}  // namespace platform
