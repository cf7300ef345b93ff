/*
 * Colours an answer button and shows or hides its mark child, doing nothing for parts the layout
 * lacks.
 */
#include "quiz/answer_marks.h"

#include "platform/scene/game_object.h"

namespace quiz {

namespace {
constexpr std::size_t answerFrameImage = 1;  // the second image from the button upwards
}

void colourAnswer(platform::Button* button, const platform::Color& colour) {
    if (!button || !button->owner) return;
    auto images = platform::imagesInParents(*button->owner);
    if (!images.empty()) images.front()->color = colour;
    // A button with a single image up its parents gets only that one coloured.
    if (images.size() > answerFrameImage) images[answerFrameImage]->color = colour;
}

void markAnswer(platform::Button* button, const std::string& markName, const platform::Sprite& mark) {
    platform::GameObject* markObject = button && button->owner ? button->owner->child(markName) : nullptr;
    // Checked before anything changes, so a missing sprite does not bring up a child that still
    // holds an earlier mark.
    if (!markObject || !markObject->image || !mark) return;
    markObject->image->sprite = mark;
    markObject->image->spriteName = mark->name;
    markObject->setActive(true);
}

void clearMark(platform::Button* button, const std::string& markName) {
    if (button && button->owner)
        if (platform::GameObject* markObject = button->owner->child(markName)) markObject->setActive(false);
}

}  // namespace quiz
