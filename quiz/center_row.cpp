/*
 * Recomputes the row's left padding at start and on every update, from the widths of the active
 * children and the gaps between them.
 */
#include "quiz/center_row.h"

#include <algorithm>

#include "platform/scene/game_object.h"

namespace quiz {

void CenterRow::centre() {
    platform::GameObject& row = object();
    float width = 0.0f;
    int shown = 0;
    for (const auto& child : row.children()) {
        if (!child->activeSelf()) continue;
        width += child->rect.w;
        ++shown;
    }
    // Three shown children of width 100 with spacing 10 take 320, so a row 400 wide gets a left
    // padding of 40; a row too narrow gets 0.
    if (shown > 1) width += row.arrangement.spacing * static_cast<float>(shown - 1);
    row.arrangement.padding.left = std::max(0.0f, (row.rect.w - width) / 2.0f);
}

}  // namespace quiz
