/*
 * Works out which pixels a frame must draw again and which commands can be left out. bounds() errs
 * on the large side and covers() on the small side: too small a bound would leave old pixels
 * behind, and too large a cover would skip something visible. changedRegion() builds on the first,
 * firstShown() on the second.
 */
#include "platform/backend/draw_list.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Linear filtering and fractional edges reach one pixel past a command's rectangle.
constexpr int filterMargin = 1;
}  // namespace

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    int right = std::min(a.x + a.w, b.x + b.w), bottom = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that only touch share no pixel; the result is the zero rectangle, so empty
    // results compare equal.
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

PixelRect unite(const PixelRect& a, const PixelRect& b) {
    // Without these checks an empty rectangle at (0, 0) would stretch the result to the canvas
    // corner.
    if (a.empty()) return b;
    if (b.empty()) return a;
    int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    int right = std::max(a.x + a.w, b.x + b.w), bottom = std::max(a.y + a.h, b.y + b.h);
    return {left, top, right - left, bottom - top};
}

PixelRect DrawCommand::bounds() const {
    float left = x, top = y, right = x + w, bottom = y + h;
    if (rotation != 0.0f) {
        // Turned about its centre, the rectangle stays within the circle through its corners.
        float cx = x + w / 2, cy = y + h / 2, radius = std::hypot(w, h) / 2;
        left = cx - radius, top = cy - radius, right = cx + radius, bottom = cy + radius;
    }
    // Rounds outwards before adding the margin: x 10.5 and w 30 give 9 to 42, a width of 33.
    int x0 = static_cast<int>(std::floor(left)) - filterMargin, y0 = static_cast<int>(std::floor(top)) - filterMargin;
    int x1 = static_cast<int>(std::ceil(right)) + filterMargin, y1 = static_cast<int>(std::ceil(bottom)) + filterMargin;
    PixelRect r{x0, y0, x1 - x0, y1 - y0};
    return clipped ? intersect(r, clip) : r;
}

PixelRect DrawCommand::covers() const {
    // A texture's own alpha is not known here, so only an unblended copy counts; a fill may blend
    // if its alpha byte is 255.
    const bool opaque = texture ? !blend : (!blend || (color & 0xFFu) == 0xFFu);
    if (!opaque || rotation != 0.0f) return {};
    // A rectangle on whole pixels is drawn on exactly those; one with fractional edges may
    // round its start and its size apart, and come short of its end by a pixel.
    auto whole = [](float v) { return v == std::floor(v); };
    int x0 = static_cast<int>(std::ceil(x)), y0 = static_cast<int>(std::ceil(y));
    // x 10.5 and w 30 start at 11 and end at 40 - 1 = 39, a width of 28.
    int x1 = static_cast<int>(std::floor(x + w)) - (whole(x) && whole(w) ? 0 : filterMargin);
    int y1 = static_cast<int>(std::floor(y + h)) - (whole(y) && whole(h) ? 0 : filterMargin);
    PixelRect r{x0, y0, x1 - x0, y1 - y0};
    if (r.empty()) return {};
    return clipped ? intersect(r, clip) : r;
}

bool contains(const PixelRect& outer, const PixelRect& inner) {
    return !outer.empty() && inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

std::size_t firstShown(const DrawList& commands, const PixelRect& region) {
    // Tests before decrementing, so the unsigned index stops at 0 and an empty list is never read.
    for (std::size_t i = commands.size(); i-- > 0;) {
        if (contains(commands[i].covers(), region)) return i;
    }
    return commands.size();
}

PixelRect changedRegion(const DrawList& before, const DrawList& after, const PixelRect& canvas) {
    std::size_t shared = std::min(before.size(), after.size());
    std::size_t head = 0;
    while (head < shared && before[head] == after[head]) ++head;
    // Limited to what the head left over, so no command is matched from both ends.
    std::size_t tail = 0;
    while (tail < shared - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) ++tail;
    PixelRect region;
    for (std::size_t i = head; i < before.size() - tail; ++i) region = unite(region, before[i].bounds());
    for (std::size_t i = head; i < after.size() - tail; ++i) region = unite(region, after[i].bounds());
    return intersect(region, canvas);
}

}  // namespace platform
