// The headless renderer draws real pixels: what is shown has its colour where it stands,
// and what is hidden or scrolled out of a clipped list leaves what lies under it.
#include <gtest/gtest.h>

#include "platform/testing/test_engine.h"

namespace platform {
namespace {

using nlohmann::json;

struct Rgba {
    int r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

Rgba pixel(const Picture& p, int x, int y) {
    const std::uint8_t* at = p.rgba.data() + (static_cast<std::size_t>(y) * p.width + x) * 4;
    return {at[0], at[1], at[2], at[3]};
}

json fill(const std::string& name, json rect, const std::string& color) {
    return {{"name", name}, {"rect", std::move(rect)}, {"image", {{"color", color}}}};
}

json paintLayout() {
    json hidden = fill("Hidden", {400, 100, 200, 100}, "#00FF00");
    hidden["active"] = false;
    json shut = {{"name", "Shut"}, {"rect", {100, 300, 200, 100}}, {"active", false}, {"children", {fill("Inside", {0, 0, 200, 100}, "#00FF00")}}};
    json list = {{"name", "List"},
                 {"rect", {400, 300, 200, 100}},
                 {"arrange", "vertical"},
                 {"scroll", true},
                 {"children", {fill("Shown", {0, 0, 0, 100}, "#FFFF00"), fill("Below", {0, 0, 0, 100}, "#FF00FF")}}};
    return {{"root",
             {{"name", "Canvas"},
              {"rect", {0, 0, 720, 1280}},
              {"image", {{"color", "#000080"}}},
              {"children", {fill("Red", {100, 100, 200, 100}, "#FF0000"), hidden, shut, list}}}}};
}

TEST(HeadlessRenderer, ShownImagesHaveTheirColourAndHiddenOnesLeaveNoTrace) {
    ComponentRegistry registry;
    auto options = testing::withScreens({"Paint"});
    options.render = true;
    testing::TestEngine game(registry, options);
    game.writeLayout("Paint", paintLayout());
    game.open("Paint");
    ASSERT_NE(game.engine().renderer(), nullptr);
    Picture p = game.engine().renderer()->readPixels();
    ASSERT_EQ(p.width, 720);
    ASSERT_EQ(p.height, 1280);
    const Rgba red{255, 0, 0, 255}, navy{0, 0, 128, 255}, yellow{255, 255, 0, 255};
    struct Case {
        const char* what;
        int x, y;
        Rgba expected;
    };
    const Case cases[] = {
        {"inside the red image", 200, 150, red},
        {"its top left pixel", 100, 100, red},
        {"just past its right edge", 300, 150, navy},
        {"a hidden image", 500, 150, navy},
        {"an image below a hidden parent", 200, 350, navy},
        {"the list item in view", 500, 350, yellow},
        {"below the clipped list, where its second item lies", 500, 450, navy},
    };
    for (const auto& c : cases) EXPECT_EQ(pixel(p, c.x, c.y), c.expected) << c.what;

    game.object("Paint/Canvas/Hidden").setActive(true);
    game.frames(1);
    EXPECT_EQ(pixel(game.engine().renderer()->readPixels(), 500, 150), (Rgba{0, 255, 0, 255}));
}

}  // namespace
}  // namespace platform
