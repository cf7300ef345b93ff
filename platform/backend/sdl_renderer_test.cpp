// The headless renderer draws real pixels: what is shown has its colour where it stands,
// and what is hidden or scrolled out of a clipped list leaves what lies under it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/backend/sdl_renderer.h"
#include "platform/services/pictures.h"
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

// A file of the build's assets ("fonts/DejaVuSans.ttf"), in a test's own assets folder.
void copyAsset(testing::TestEngine& game, const std::string& file) {
    std::ifstream in(testing::builtAssetsFolder() + "/" + file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    game.writeAsset(file, bytes.str());
}

void copyFonts(testing::TestEngine& game) {
    for (const char* font : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) copyAsset(game, std::string("fonts/") + font);
}

// A picture the game ships ("ui_panel").
void copyPicture(testing::TestEngine& game, const std::string& name) { copyAsset(game, "pictures/" + name + ".png"); }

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

// A panel stretched the plain way: each of its nine pieces scaled into one picture of the
// drawn size, corners as they are, sides one way, the middle both.
Picture stretchedWhole(const Picture& from, int w, int h, int slice) {
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, from.width, from.height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < from.height; ++y)
        std::memcpy(static_cast<std::uint8_t*>(src->pixels) + y * src->pitch, from.rgba.data() + y * from.width * 4,
                    static_cast<std::size_t>(from.width) * 4);
    // The picture's corner is all in the corner piece, however small the slice.
    const int s = std::min({std::max(slice, roundedCorner(from)), from.width / 2, from.height / 2});
    const int d = std::min({slice, w / 2, h / 2});
    const int sx[] = {0, s, from.width - s, from.width}, sy[] = {0, s, from.height - s, from.height};
    const int dx[] = {0, d, w - d, w}, dy[] = {0, d, h - d, h};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            SDL_Rect a{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
            SDL_Rect b{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
            if (a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0) SDL_SoftStretchLinear(src, &a, dst, &b);
        }
    Picture out{"whole", w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
    for (int y = 0; y < h; ++y)
        std::memcpy(out.rgba.data() + y * w * 4, static_cast<std::uint8_t*>(dst->pixels) + y * dst->pitch,
                    static_cast<std::size_t>(w) * 4);
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);
    return out;
}

// The software target draws a panel from its pieces, strips of like lines repeated: the
// pixels are those of the same panel stretched whole and drawn at its own size.
TEST(HeadlessRenderer, APanelDrawnFromItsPiecesIsThePanelStretchedWhole) {
    struct Case {
        const char* sprite;
        int slice, w, h;
        const char* tint;
    };
    const Case cases[] = {
        {"ui_panel", 40, 672, 540, "#F7F4EC"},      // the result panel's kind: much larger than its picture
        {"ui_panel", 30, 624, 60, "#1F406866"},     // a thin bar, tinted and see-through
        {"quiz_answer_frame", 32, 332, 258, "#FFFFFF"},
        {"ui_button", 28, 61, 47, "#2DB38A"},       // smaller than twice the slice: the corners shrink
        {"quiz_badge", 19, 300, 38, "#FFFFFFE6"},   // as high as its picture
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite);
        ComponentRegistry registry;
        auto options = testing::withScreens({"Paint"});
        options.render = true;
        testing::TestEngine game(registry, options);
        const std::string shipped = testing::builtAssetsFolder() + "/pictures/" + c.sprite + ".png";
        copyPicture(game, c.sprite);
        Sprite picture = loadPictureFile(shipped, c.sprite);
        ASSERT_NE(picture, nullptr);
        ASSERT_TRUE(savePng(stretchedWhole(*picture, c.w, c.h, c.slice), game.assetsFolder() + "/pictures/whole.png"));
        auto image = [&](const char* name, int y, json look) {
            look["color"] = c.tint;
            return json{{"name", name}, {"rect", {20, y, c.w, c.h}}, {"image", look}};
        };
        json canvas = {{"name", "Canvas"}, {"rect", {0, 0, 720, 1280}}, {"image", {{"color", "#3A5A7A"}}}};
        canvas["children"] = {image("Pieces", 20, {{"sprite", c.sprite}, {"slice", c.slice}}),
                              image("Whole", 640, {{"sprite", "whole"}})};
        game.writeLayout("Paint", {{"root", canvas}});
        game.open("Paint");
        Picture shown = game.engine().renderer()->readPixels();
        ASSERT_EQ(shown.width, 720);
        std::size_t differing = 0, ink = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const Rgba pieces = pixel(shown, 20 + x, 20 + y), whole = pixel(shown, 20 + x, 640 + y);
                differing += !(pieces == whole);
                ink += !(whole == (Rgba{0x3A, 0x5A, 0x7A, 255}));
            }
        EXPECT_EQ(differing, 0u);
        EXPECT_GT(ink, static_cast<std::size_t>(c.w) * c.h / 2) << "the panel is drawn at all";
    }
}

// A slice smaller than the picture's rounded corner (a field's 20 on a button rounded by 28)
// scales the whole corner down: the straight edges between the corners are the field's colour
// from end to end, with no strip of the curve stretched along them, and the corners stay clear.
TEST(HeadlessRenderer, ASliceSmallerThanThePicturesCornerLeavesNoStripsAlongTheEdges) {
    struct Case {
        const char* sprite;
        int slice, w, h;
    };
    const Case cases[] = {{"ui_button", 20, 300, 60}, {"ui_button", 16, 632, 52}, {"ui_panel", 30, 624, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sprite) + " " + std::to_string(c.slice));
        ComponentRegistry registry;
        auto options = testing::withScreens({"Paint"});
        options.render = true;
        testing::TestEngine game(registry, options);
        copyPicture(game, c.sprite);
        json field = {{"name", "Field"},
                      {"rect", {40, 100, c.w, c.h}},
                      {"image", {{"sprite", c.sprite}, {"slice", c.slice}, {"color", "#FFFFFF"}}}};
        game.writeLayout("Paint", {{"root", {{"name", "Canvas"}, {"rect", {0, 0, 720, 1280}},
                                             {"image", {{"color", "#000080"}}}, {"children", {field}}}}});
        game.open("Paint");
        Picture p = game.engine().renderer()->readPixels();
        const Rgba white{255, 255, 255, 255}, navy{0, 0, 128, 255};
        int strips = 0;
        for (int x = 40 + c.slice; x < 40 + c.w - c.slice; ++x)
            for (int y : {100, 100 + c.h - 1}) strips += !(pixel(p, x, y) == white);
        for (int y = 100 + c.slice; y < 100 + c.h - c.slice; ++y)
            for (int x : {40, 40 + c.w - 1}) strips += !(pixel(p, x, y) == white);
        EXPECT_EQ(strips, 0) << "edge pixels not of the field's colour";
        for (int x : {40, 40 + c.w - 1})
            for (int y : {100, 100 + c.h - 1}) EXPECT_EQ(pixel(p, x, y), navy) << "a corner at " << x << ", " << y;
    }
}

// Going to another screen lets the renderer drop what it kept for the last one; coming back,
// everything is made again and the screen looks as it did the first time.
TEST(HeadlessRenderer, AScreenShownAgainAfterAnotherIsDrawnAsBefore) {
    ComponentRegistry registry;
    auto options = testing::withScreens({"Paint", "Other"});
    options.render = true;
    testing::TestEngine game(registry, options);
    copyFonts(game);
    for (const char* picture : {"ui_panel", "quiz_answer_frame"}) copyPicture(game, picture);
    auto panel = [](const char* name, const char* sprite, json rect, const char* tint) {
        return json{{"name", name}, {"rect", std::move(rect)}, {"image", {{"sprite", sprite}, {"slice", 32}, {"color", tint}}}};
    };
    json paint = {{"name", "Canvas"}, {"rect", {0, 0, 720, 1280}}, {"image", {{"color", "#16324F"}}}};
    paint["children"] = {panel("Card", "ui_panel", {20, 100, 680, 500}, "#F7F4EC"),
                         panel("Answer", "quiz_answer_frame", {20, 700, 330, 250}, "#2DB38A"),
                         labelled("Question", {40, 240, 640, 120}, "Which planet has rings?")};
    json other = {{"name", "Canvas"}, {"rect", {0, 0, 720, 1280}}, {"image", {{"color", "#000000"}}}};
    other["children"] = {panel("Frame", "quiz_answer_frame", {100, 100, 500, 900}, "#FFFFFF"),
                         labelled("Title", {40, 40, 640, 80}, "Somewhere else")};
    game.writeLayout("Paint", {{"root", paint}});
    game.writeLayout("Other", {{"root", other}});
    game.open("Paint");
    game.frames(2);
    const Picture first = game.engine().renderer()->readPixels();
    game.open("Other");
    game.frames(2);
    const Picture elsewhere = game.engine().renderer()->readPixels();
    game.open("Paint");
    game.frames(2);
    const Picture again = game.engine().renderer()->readPixels();
    ASSERT_EQ(again.rgba.size(), first.rgba.size());
    EXPECT_TRUE(again.rgba == first.rgba);
    EXPECT_FALSE(elsewhere.rgba == first.rgba) << "the other screen was shown in between";
}

// A window on SDL's software renderer scales the canvas to its own size: a panel drawn there
// shows its flat middle as one colour, with no seam where its pieces meet.
TEST(WindowRenderer, APanelScaledToTheWindowShowsNoSeams) {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    ComponentRegistry registry;
    testing::TestEngine game(registry, testing::withScreens({"Paint"}));
    copyPicture(game, "ui_panel");
    json canvas = {{"name", "Canvas"}, {"rect", {0, 0, 720, 1280}}, {"image", {{"color", "#000000"}}}};
    canvas["children"] = {{{"name", "Panel"},
                           {"rect", {60, 200, 600, 700}},
                           {"image", {{"sprite", "ui_panel"}, {"slice", 40}, {"color", "#F2A541"}}}}};
    game.writeLayout("Paint", {{"root", canvas}});
    game.open("Paint");
    // Whatever size the window takes, the canvas's pixels do not fall on the window's.
    auto window = SdlRenderer::window("seams", game.assetsFolder() + "/fonts", {500, 889});
    if (!window) GTEST_SKIP() << "SDL offers no window without a display here";
    window->draw(game.engine().screens().screens(), 0, 0);
    Picture shown = window->readPixels();
    SDL_setenv("SDL_VIDEODRIVER", "", 1);
    ASSERT_GT(shown.width, 0);
    // The canvas is letter-boxed into the window: its scale, and where it starts.
    const double scale = std::min(shown.width / 720.0, shown.height / 1280.0);
    ASSERT_NE(scale, 1.0);
    const double ox = (shown.width - 720 * scale) / 2, oy = (shown.height - 1280 * scale) / 2;
    auto at = [&](double canvas, double offset) { return static_cast<int>(canvas * scale + offset); };
    // Across the middle of the panel, and down it, from half a slice inside its edges.
    const int left = at(60 + 20, ox) + 1, right = at(660 - 20, ox) - 1;
    const int top = at(200 + 20, oy) + 1, bottom = at(900 - 20, oy) - 1;
    const int midX = at(360, ox), midY = at(550, oy);
    const Rgba middle = pixel(shown, midX, midY);
    ASSERT_GT(middle.r, 200) << "the panel is drawn: " << middle;
    auto near = [](const Rgba& a, const Rgba& b) {
        return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
    };
    int seams = 0;
    for (int x = left; x <= right; ++x) seams += !near(pixel(shown, x, midY), middle);
    for (int y = top; y <= bottom; ++y) seams += !near(pixel(shown, midX, y), middle);
    EXPECT_EQ(seams, 0);
}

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

// A line too long for its place stays readable: a label with a minimum size and an ellipsis,
// and a one-line field, show one line at that size, cut, and draw nothing past their rectangle.
TEST(HeadlessRenderer, ALineTooLongIsCutOnOneLineAtItsMinimumSize) {
    const std::string longName = "Maria Fernanda dos Santos Oliveira, Escola Estadual Professor Joaquim Nabuco";
    struct Case {
        const char* what;
        json object;
        int minInk, maxInk;  // the height of the ink: letters of the minimum size, on one line
    };
    json row = {{"name", "Row"},
                {"rect", {100, 100, 316, 30}},
                {"label", {{"text", longName}, {"size", 26}, {"minSize", 20}, {"ellipsis", true}, {"wrap", false},
                           {"color", "#FFFFFF"}, {"align", "left"}}}};
    json field = {{"name", "Row"},
                  {"rect", {100, 100, 300, 60}},
                  {"input", {{"text", longName}}},
                  {"label", {{"size", 30}, {"color", "#FFFFFF"}}}};
    const Case cases[] = {{"a board row", row, 13, 30}, {"a one-line field", field, 20, 36}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ComponentRegistry registry;
        auto options = testing::withScreens({"Cut"});
        options.render = true;
        testing::TestEngine game(registry, options);
        copyFonts(game);
        game.writeLayout("Cut", {{"root", {{"name", "Canvas"}, {"rect", {0, 0, 720, 1280}}, {"image", {{"color", "#000080"}}},
                                           {"children", {c.object}}}}});
        game.open("Cut");
        Picture p = game.engine().renderer()->readPixels();
        const Rgba navy{0, 0, 128, 255};
        const int x0 = c.object["rect"][0], y0 = c.object["rect"][1], w = c.object["rect"][2], h = c.object["rect"][3];
        int top = 1280, bottom = -1, right = -1, outside = 0;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 720; ++x) {
                if (pixel(p, x, y) == navy) continue;
                if (x < x0 || x >= x0 + w || y < y0 || y >= y0 + h) ++outside;
                top = std::min(top, y), bottom = std::max(bottom, y), right = std::max(right, x);
            }
        EXPECT_EQ(outside, 0) << "nothing is drawn past the rectangle";
        EXPECT_GE(bottom - top + 1, c.minInk) << "the letters keep their size";
        EXPECT_LE(bottom - top + 1, c.maxInk) << "one line";
        EXPECT_GT(right, x0 + w * 3 / 4) << "the line runs to the end of its place";
    }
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

TEST(WindowSize, ARememberedSizeOpensOnlyWhereItFitsAndCanBePlayed) {
    struct Case {
        WindowSize remembered;
        int displayW, displayH;
        WindowSize opened;
    };
    const Case cases[] = {
        {{600, 1000}, 1920, 1080, {600, 1000}},  // a size the player chose
        {{1, 1}, 1920, 1080, {546, 972}},        // too small to play in
        {{179, 900}, 1920, 1080, {546, 972}},
        {{180, 320}, 1920, 1080, {180, 320}},    // the smallest
        {{2000, 1000}, 1920, 1080, {546, 972}},  // wider than the display
        {{0, 0}, 800, 600, {303, 540}},          // nothing remembered
        {{120, 190}, 150, 200, {120, 190}},      // a display smaller than the smallest window
        {{100, 150}, 150, 200, {101, 180}},
    };
    for (const auto& c : cases) {
        WindowSize s = openingWindowSize(c.remembered, c.displayW, c.displayH);
        EXPECT_EQ(s.width, c.opened.width) << c.remembered.width << "x" << c.remembered.height;
        EXPECT_EQ(s.height, c.opened.height) << c.remembered.width << "x" << c.remembered.height;
    }
}

}  // namespace
}  // namespace platform
