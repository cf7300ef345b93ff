/*
 * Checks the rectangle arithmetic behind partial redraws with hand-computed numbers. fill() and
 * copy() build the commands; the tests then go from a single command's bounds and cover to whole
 * lists, where changedRegion() and firstShown() combine them.
 */
#include "platform/backend/draw_list.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Its address also serves copy() as a non-null texture pointer.
const PixelRect canvas{0, 0, 720, 1280};

// The default colour has alpha 255 in its low byte, and blend keeps its default of true, so a
// plain fill() is opaque though blended.
DrawCommand fill(float x, float y, float w, float h, std::uint32_t color = 0xFF0000FFu) {
    DrawCommand c;
    c.x = x, c.y = y, c.w = w, c.h = h;
    c.color = color;
    return c;
}

TEST(DrawList, BoundsReachAPixelPastTheRectangleAndStayInTheClip) {
    EXPECT_EQ(fill(10, 20, 30, 40).bounds(), (PixelRect{9, 19, 32, 42}));
    // Vertically, 20.25 to 60.25 rounds out to 20 and 61, and the margin makes it 19 to 62, a
    // height of 43.
    EXPECT_EQ(fill(10.5f, 20.25f, 30, 40).bounds(), (PixelRect{9, 19, 33, 43}));
    DrawCommand clipped = fill(10, 20, 30, 40);
    clipped.clipped = true;
    clipped.clip = {0, 0, 25, 25};
    // The unclipped bounds {9, 19, 32, 42} are cut at 25 on both axes, leaving 25 - 9 = 16 by 25 -
    // 19 = 6.
    EXPECT_EQ(clipped.bounds(), (PixelRect{9, 19, 16, 6}));
    DrawCommand turned = fill(0, 0, 30, 40);
    turned.rotation = 45;
    EXPECT_EQ(turned.bounds(), (PixelRect{-11, -6, 52, 52}));  // the circle of radius 25 about (15, 20)
}

TEST(DrawList, TheChangedRegionCoversWhatDiffersAndNothingElse) {
    const DrawList background{fill(0, 0, 720, 1280), fill(100, 100, 50, 50), fill(300, 300, 50, 50)};
    DrawCommand recoloured = fill(100, 100, 50, 50, 0x00FF00FFu);
    DrawCommand moved = fill(120, 500, 50, 50);
    DrawCommand otherTexture = fill(300, 300, 50, 50);
    // Only the serial differs, as when a new texture gets a freed one's address; comparing
    // pointers alone would miss it.
    otherTexture.serial = 7;
    struct Case {
        const char* what;
        DrawList after;
        PixelRect expected;
    };
    // For the moved command, the old bounds {99, 99, 52, 52} and the new {119, 499, 52, 52} unite
    // to reach 171 and 551, hence 72 by 452. For the removed one, the background matches from the
    // front and the last fill from the back, so only the middle one counts.
    const Case cases[] = {
        {"the same list", background, {}},
        {"one recoloured", {background[0], recoloured, background[2]}, {99, 99, 52, 52}},
        {"one moved: where it was and where it is", {background[0], moved, background[2]}, {99, 99, 72, 452}},
        {"a texture made anew at the same address", {background[0], background[1], otherTexture}, {299, 299, 52, 52}},
        {"one added at the end", {background[0], background[1], background[2], moved}, {119, 499, 52, 52}},
        {"one removed in the middle", {background[0], background[2]}, {99, 99, 52, 52}},
        {"everything gone", {}, canvas},
    };
    for (const Case& c : cases) EXPECT_EQ(changedRegion(background, c.after, canvas), c.expected) << c.what;
}

DrawCommand copy(float x, float y, float w, float h, bool blend) {
    DrawCommand c = fill(x, y, w, h, 0xFFFFFFFFu);
    // The list code only compares this pointer and tests it for null, so it need not point to a
    // real texture.
    c.texture = &canvas;
    c.blend = blend;
    return c;
}

TEST(DrawList, OnlyOpaqueUnturnedCommandsCoverAndFractionalEdgesAPixelLess) {
    EXPECT_EQ(copy(10, 20, 30, 40, false).covers(), (PixelRect{10, 20, 30, 40}));
    EXPECT_EQ(copy(10.5f, 20.25f, 30, 40, false).covers(), (PixelRect{11, 21, 28, 38}));
    // A fractional width alone costs a pixel: 40.5 rounds down to 40, less one is 39, so 29 wide.
    EXPECT_EQ(copy(10, 20, 30.5f, 40, false).covers(), (PixelRect{10, 20, 29, 40}));
    EXPECT_EQ(fill(10, 20, 30, 40).covers(), (PixelRect{10, 20, 30, 40}));  // an opaque fill, even blended
    EXPECT_TRUE(copy(10, 20, 30, 40, true).covers().empty());              // a picture that blends
    EXPECT_TRUE(fill(10, 20, 30, 40, 0xFF000080u).covers().empty());        // a see-through fill
    DrawCommand turned = copy(0, 0, 30, 40, false);
    turned.rotation = 10;
    EXPECT_TRUE(turned.covers().empty());
    DrawCommand clipped = copy(10, 20, 30, 40, false);
    clipped.clipped = true;
    clipped.clip = {0, 0, 25, 25};
    EXPECT_EQ(clipped.covers(), (PixelRect{10, 20, 15, 5}));
}

TEST(DrawList, DrawingStartsAtTheLastCommandThatPaintsAllTheRegion) {
    const DrawCommand background = copy(0, 0, 720, 1280, false);
    const DrawCommand panel = copy(100, 100, 300, 300, false);
    const PixelRect inPanel{150, 150, 50, 50};
    struct Case {
        const char* what;
        DrawList list;
        PixelRect region;
        std::size_t first;
    };
    // In the fractional case the panel ends at 200.5, which counts as 199, while the region
    // reaches 200, so the search falls back to the background at 0. An empty list also gives 0,
    // but there it is the list's size and means that nothing covers.
    const Case cases[] = {
        {"the background", {fill(0, 0, 50, 50), background, panel}, canvas, 1},
        {"nothing paints it all", {copy(0, 0, 720, 1279, false), panel}, canvas, 2},
        {"a panel, for a region inside it", {background, panel, copy(150, 150, 20, 20, true)}, inPanel, 1},
        {"a panel that blends hides nothing", {background, copy(100, 100, 300, 300, true)}, inPanel, 0},
        {"a fractional edge a pixel short", {background, copy(100, 100, 100.5f, 300, false)}, {150, 150, 50, 50}, 0},
        {"an empty list", {}, canvas, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(firstShown(c.list, c.region), c.first) << c.what;
}

TEST(DrawList, RectanglesUniteAndIntersect) {
    EXPECT_EQ(unite({}, {1, 2, 3, 4}), (PixelRect{1, 2, 3, 4}));
    EXPECT_EQ(unite({0, 0, 2, 2}, {5, 5, 1, 1}), (PixelRect{0, 0, 6, 6}));
    EXPECT_TRUE(intersect({0, 0, 2, 2}, {5, 5, 1, 1}).empty());
    // A negative origin is cut like any other: y runs from -5 to 5, of which 0 to 5 is shared.
    EXPECT_EQ(intersect({0, 0, 10, 10}, {5, -5, 10, 10}), (PixelRect{5, 0, 5, 5}));
}

}  // namespace
}  // namespace platform
