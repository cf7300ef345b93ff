/*
 * Each update works the thumb out afresh from the list's height, content extent and scroll offset,
 * so no state is kept between frames.
 */
#include "menus/scroll_bar.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/scene/widgets.h"

namespace menus {

namespace {
constexpr float shortestThumb = 40.0f;
}

void ScrollBar::describe(platform::Fields& f) {
    f.field("list", list);
    f.field("thumb", thumb);
}

void ScrollBar::update(float) {
    if (!list || !thumb) return;
    float view = list->rect.h, content = list->contentExtent, track = object().rect.h;
    // The track stays active (a hidden object would never update again); it goes clear.
    bool scrolls = content > view + 0.5f && track > 0;
    // The half-unit margin also keeps the divisor content - view positive further down.
    thumb->setActive(scrolls);
    if (object().image) object().image->color.a = scrolls ? 1.0f : 0.0f;
    if (!scrolls) return;
    // With 200 of 400 in view, a track of 200 gives a thumb of 100. On a track under 40 the
    // minimum shrinks to the track, as std::clamp needs ordered limits.
    float length = std::clamp(track * view / content, std::min(shortestThumb, track), track);
    float travel = std::clamp(list->scrollOffset / (content - view), 0.0f, 1.0f);
    thumb->rect = {0, (track - length) * travel, object().rect.w, length};
}

}  // namespace menus
