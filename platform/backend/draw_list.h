#pragma once
// What one frame draws, as a list of plain commands. A target that keeps its pixels compares
// a frame's list with the last one and draws again only the region where they differ: when
// the countdown ticks, the clock's rectangle rather than the whole canvas.
#include <cstdint>
#include <vector>

namespace platform {

// Whole pixels; empty when w or h is not positive.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    bool operator==(const PixelRect&) const = default;
};

PixelRect intersect(const PixelRect& a, const PixelRect& b);
// The smallest rectangle holding both; an empty one adds nothing.
PixelRect unite(const PixelRect& a, const PixelRect& b);

struct DrawCommand {
    const void* texture = nullptr;  // nothing: a fill of `color`
    std::uint64_t serial = 0;       // tells apart textures made at an address another had
    PixelRect source;               // empty: the whole texture
    float x = 0, y = 0, w = 0, h = 0;
    float rotation = 0;             // degrees about the centre
    std::uint32_t color = 0;        // RGBA: the fill, or the texture's colour and alpha factor
    bool blend = true;
    bool clipped = false;
    PixelRect clip;
    bool operator==(const DrawCommand&) const = default;

    // Every pixel the command may touch (a pixel's margin for filtering), within its clip.
    PixelRect bounds() const;
    // Pixels the command surely paints over whatever was there before: an opaque fill or a
    // copy without blending, not turned. Empty for the rest.
    PixelRect covers() const;
};

using DrawList = std::vector<DrawCommand>;

bool contains(const PixelRect& outer, const PixelRect& inner);

// The last command that paints all of `region` over whatever was there, or the list's size
// when none does: what comes before it (and the clear under it) never shows.
std::size_t firstShown(const DrawList& commands, const PixelRect& region);

// The region where drawing `before` and drawing `after` may give different pixels, within
// the canvas: the bounds of every command the two lists do not share. The lists are matched
// from both ends, so a command added, removed or changed in the middle costs only its own
// rectangle and those of the commands between. Empty when the lists are equal.
PixelRect changedRegion(const DrawList& before, const DrawList& after, const PixelRect& canvas);

}  // namespace platform
