/*
 * Checks the rectangle arithmetic and the frame comparison against numbers worked out by hand.
 * Most expected sizes are 2 larger than the fill, one pixel of margin on each side.
 */
#include "platform/backend/draw_list.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

const PixelRect canvas{0, 0, 720, 1280};

DrawCommand fill(float x, float y, float w, float h, std::uint32_t color = 0xFF0000FFu) {
    DrawCommand c;
    c.x = x, c.y = y, c.w = w, c.h = h;
    c.color = color;
    return c;
}

TEST(DrawList, BoundsReachAPixelPastTheRectangleAndStayInTheClip) {
    EXPECT_EQ(fill(10, 20, 30, 40).bounds(), (PixelRect{9, 19, 32, 42}));
    // The right edge 40.5 rounds up to 41 and gains a pixel, so the width is 42 - 9 = 33.
    EXPECT_EQ(fill(10.5f, 20.25f, 30, 40).bounds(), (PixelRect{9, 19, 33, 43}));
    DrawCommand clipped = fill(10, 20, 30, 40);
    clipped.clipped = true;
    clipped.clip = {0, 0, 25, 25};
    // Unclipped it spans 9 to 41 by 19 to 61; the clip ends both at 25, leaving 16 by 6.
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
    // Only the serial differs, which must be enough to count as a change.
    otherTexture.serial = 7;
    struct Case {
        const char* what;
        DrawList after;
        PixelRect expected;
    };
    // The moved case unites 99, 99 to 151, 151 with 119, 499 to 171, 551, hence 72 by 452. In the
    // last case the background's margin reaches past the canvas and is cut back to it.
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

TEST(DrawList, RectanglesUniteAndIntersect) {
    EXPECT_EQ(unite({}, {1, 2, 3, 4}), (PixelRect{1, 2, 3, 4}));
    EXPECT_EQ(unite({0, 0, 2, 2}, {5, 5, 1, 1}), (PixelRect{0, 0, 6, 6}));
    EXPECT_TRUE(intersect({0, 0, 2, 2}, {5, 5, 1, 1}).empty());
    // The second rectangle starts above the first, so only its lower half, y 0 to 5, overlaps.
    EXPECT_EQ(intersect({0, 0, 10, 10}, {5, -5, 10, 10}), (PixelRect{5, 0, 5, 5}));
}

}  // namespace
}  // namespace platform
