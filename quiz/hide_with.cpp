/*
 * Sets the target's active flag to the opposite of the watched object's, at start and again on
 * every update.
 */
#include "quiz/hide_with.h"

#include "platform/scene/game_object.h"

namespace quiz {

void HideWith::describe(platform::Fields& f) {
    f.field("target", target);
    f.field("watched", watched);
}

void HideWith::apply() {
    // With either object unset nothing is changed.
    if (target && watched) target->setActive(!watched->activeSelf());
}

}  // namespace quiz
