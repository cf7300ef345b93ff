// The headless renderer draws real pixels: what is shown has its colour where it stands,
// and what is hidden or scrolled out of a clipped list leaves what lies under it.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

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

json labelled(const std::string& name, json rect, const std::string& text) {
    return {{"name", name}, {"rect", std::move(rect)}, {"label", {{"text", text}, {"size", 40}, {"color", "#FFFFFF"}}}};
}

json changesLayout() {
    return {{"root",
             {{"name", "Canvas"},
              {"rect", {0, 0, 720, 1280}},
              {"children",
               {fill("Backdrop", {0, 0, 720, 720}, "#16324F"), labelled("Clock", {400, 1150, 280, 80}, "14:59"),
                fill("Card", {20, 200, 680, 400}, "#F5F1EA"),
                labelled("Question", {40, 240, 640, 120}, "Which planet has rings?"),
                fill("Badge", {60, 700, 100, 100}, "#F2A541"), fill("Veil", {0, 900, 720, 200}, "#00000080")}}}}};
}

// The fonts of the build, in a test's own assets folder.
void copyFonts(testing::TestEngine& game) {
    for (const char* font : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
        std::ifstream in(testing::builtAssetsFolder() + "/fonts/" + font, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        game.writeAsset(std::string("fonts/") + font, bytes.str());
    }
}

// A frame that changes a little draws only that little again, and its pixels are those of a
// renderer that draws the same scene from nothing.
TEST(HeadlessRenderer, AFrameDrawnInPartIsTheFrameDrawnWhole) {
    using Change = std::function<void(testing::TestEngine&)>;
    struct Step {
        const char* what;
        Change change;
        bool partial;
    };
    const Step steps[] = {
        {"the clock ticks over nothing", [](auto& g) { g.object("Paint/Canvas/Clock").label->text = "3:07"; }, true},
        {"the card under the question turns green",
         [](auto& g) { g.object("Paint/Canvas/Card").image->color = Color{0.2f, 0.7f, 0.3f, 1.0f}; }, true},
        {"the badge moves under the veil", [](auto& g) { g.object("Paint/Canvas/Badge").rect.y = 950; }, true},
        {"the question goes", [](auto& g) { g.object("Paint/Canvas/Question").setActive(false); }, true},
        {"the backdrop changes", [](auto& g) { g.object("Paint/Canvas/Backdrop").image->color = Color{0, 0, 0, 1}; },
         false},
    };
    auto make = [] {
        ComponentRegistry registry;
        auto options = testing::withScreens({"Paint"});
        options.render = true;
        auto game = std::make_unique<testing::TestEngine>(registry, options);
        copyFonts(*game);
        game->writeLayout("Paint", changesLayout());
        return game;
    };
    auto played = make();
    played->open("Paint");
    std::vector<Change> done;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(*played);
        played->frames(1);
        done.push_back(step.change);
        auto* renderer = dynamic_cast<SdlRenderer*>(played->engine().renderer());
        ASSERT_NE(renderer, nullptr);
        const PixelRect drawn = renderer->lastDrawn();
        EXPECT_FALSE(drawn.empty());
        EXPECT_EQ(drawn.w * drawn.h < 720 * 1280 / 2, step.partial) << drawn.w << " x " << drawn.h;

        auto fresh = make();
        fresh->open("Paint");
        for (const Change& change : done) change(*fresh);
        dynamic_cast<SdlRenderer&>(*fresh->engine().renderer()).redrawAll();
        fresh->frames(1);
        Picture expected = fresh->engine().renderer()->readPixels();
        Picture got = played->engine().renderer()->readPixels();
        ASSERT_EQ(got.rgba.size(), expected.rgba.size());
        std::size_t differing = 0;
        for (std::size_t i = 0; i < got.rgba.size(); ++i) differing += got.rgba[i] != expected.rgba[i];
        EXPECT_EQ(differing, 0u);
    }
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST(HeadlessRenderer, TheFocusRingFollowsTheKeyboardAndLeavesNoTrace) {
    ComponentRegistry registry;
    auto options = testing::withScreens({"Ring"});
    options.render = true;
    testing::TestEngine game(registry, options);
    json one = fill("One", {100, 100, 200, 100}, "#FF0000"), two = fill("Two", {100, 400, 200, 100}, "#FF0000");
    for (json* b : {&one, &two}) (*b)["button"] = json::object();
    game.writeLayout("Ring", {{"root", {{"name", "Canvas"}, {"rect", {0, 0, 720, 1280}}, {"image", {{"color", "#000080"}}},
                                        {"children", {one, two}}}}});
    game.open("Ring");
    for (const char* b : {"Ring/Canvas/One", "Ring/Canvas/Two"}) game.object(b).button->onClick.add([] {});
    const Rgba navy{0, 0, 128, 255}, gold{255, 210, 63, 255};
    // The light band runs 2 to 7 units outside the control.
    auto band = [&](int top) { return pixel(game.engine().renderer()->readPixels(), 200, top - 4); };
    EXPECT_EQ(band(100), navy);
    game.key(Key::Tab);
    EXPECT_EQ(band(100), gold);
    EXPECT_EQ(band(400), navy);
    game.key(Key::Tab);
    EXPECT_EQ(band(100), navy);
    EXPECT_EQ(band(400), gold);
    game.click("Ring/Canvas/One");  // a pointer press hides it
    EXPECT_EQ(band(400), navy);
}

// A field's text, however long, keeps off both rounded ends of the pill it is written in.
TEST(HeadlessRenderer, AFieldsTextKeepsOffItsRoundedEnds) {
    ComponentRegistry registry;
    auto options = testing::withScreens({"Form"});
    options.render = true;
    testing::TestEngine game(registry, options);
    copyFonts(game);
    json field = {{"name", "School"},
                  {"rect", {100, 100, 300, 60}},
                  {"input", {{"text", "Escola Numero 1 of the long name"}}},
                  {"label", {{"size", 30}, {"color", "#FFFFFF"}}}};
    game.writeLayout("Form", {{"root", {{"name", "Canvas"}, {"rect", {0, 0, 720, 1280}}, {"image", {{"color", "#000080"}}},
                                        {"children", {field}}}}});
    game.open("Form");
    Picture p = game.engine().renderer()->readPixels();
    const Rgba navy{0, 0, 128, 255};
    int inked = 0;
    for (int y = 100; y < 160; ++y)
        for (int x = 100; x < 400; ++x) {
            bool end = x < 130 || x >= 370;
            if (pixel(p, x, y) == navy) continue;
            if (end) ADD_FAILURE() << "text at " << x << ", " << y << ", within the rounded end";
            else ++inked;
        }
    EXPECT_GT(inked, 0) << "the text is drawn at all";
}

TEST(WindowSize, TheLargest9By16WithinNinetyPercentOfTheDisplay) {
    struct Case {
        int displayW, displayH, w, h;
    };
    const Case cases[] = {
        {1920, 1080, 546, 972},  // a landscape monitor: the height decides
        {1080, 1920, 972, 1728}, // standing on its side: the height still fits the width
        {800, 600, 303, 540},
        {300, 2000, 270, 480},   // a narrow display: the width decides
    };
    for (const auto& c : cases) {
        WindowSize s = fittedWindowSize(c.displayW, c.displayH);
        EXPECT_EQ(s.width, c.w) << c.displayW << "x" << c.displayH;
        EXPECT_EQ(s.height, c.h) << c.displayW << "x" << c.displayH;
    }
}

}  // namespace
}  // namespace platform
