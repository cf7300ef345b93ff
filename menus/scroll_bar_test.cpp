// The scroll bar beside a list: the thumb's length is the share in view, its place the
// share scrolled, and it goes when everything fits.
#include <gtest/gtest.h>

#include "menus/scroll_bar.h"
#include "platform/scene/game_object.h"
#include "platform/testing/test_engine.h"

namespace menus {
namespace {

using nlohmann::json;

TEST(ScrollBar, ShowsTheShareInViewAndWhereAndGoesWhenAllFits) {
    platform::ComponentRegistry registry;
    registry.add<ScrollBar>();
    platform::testing::TestEngine game(registry, platform::testing::withScreens({"Bar"}));
    json rows = json::array();
    for (int i = 0; i < 4; ++i) rows.push_back({{"name", "R" + std::to_string(i)}, {"rect", {0, 0, 0, 100}}});
    game.writeLayout("Bar", {{"root", {{"name", "Canvas"}, {"rect", {0, 0, 720, 1280}},
        {"children", {{{"name", "List"}, {"rect", {0, 0, 600, 200}}, {"arrange", "vertical"}, {"scroll", true}, {"children", rows}},
                      {{"name", "Track"}, {"rect", {600, 0, 8, 200}}, {"image", json::object()},
                       {"children", {{{"name", "Thumb"}, {"rect", {0, 0, 8, 10}}, {"image", json::object()}}}},
                       {"components", {{{"type", "ScrollBar"}, {"fields", {{"list", "Canvas/List"}, {"thumb", "Canvas/Track/Thumb"}}}}}}}}}}}});
    game.open("Bar");
    game.frames(1);
    platform::GameObject& list = game.object("Bar/Canvas/List");
    platform::GameObject& thumb = game.object("Bar/Canvas/Track/Thumb");
    EXPECT_TRUE(thumb.activeSelf());
    EXPECT_FLOAT_EQ(thumb.rect.h, 100.0f);  // half of the list in view
    EXPECT_FLOAT_EQ(thumb.rect.y, 0.0f);
    list.scrollOffset = 200;  // at the end
    game.frames(1);
    EXPECT_FLOAT_EQ(thumb.rect.y, 100.0f);
    for (int i = 2; i < 4; ++i) game.object("Bar/Canvas/List/R" + std::to_string(i)).setActive(false);
    game.frames(2);
    EXPECT_FALSE(thumb.activeSelf());  // all fits: no bar
    EXPECT_EQ(game.object("Bar/Canvas/Track").image->color.a, 0.0f);
}

}  // namespace
}  // namespace menus
