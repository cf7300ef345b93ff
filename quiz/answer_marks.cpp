/*
 * Changes how one answer button looks: its colours, its mark child, and its picture or plain face.
 * The functions that change a button accept a null one, or one without an owner, and then do
 * nothing. No state is kept here: showsAnswerPicture reads back from the scene objects what
 * showAnswerPicture left there, so the two must agree on which child and which flag tell a
 * picture.
 */
#include "quiz/answer_marks.h"

#include "platform/scene/game_object.h"

namespace quiz {

namespace {
constexpr std::size_t answerFrameImage = 1;  // the second image from the button upwards

// Writes the three fields together so that the name and aspect never belong to an earlier sprite;
// a null sprite gets an empty name.
void showSprite(platform::Image& image, const platform::Sprite& sprite, bool keepAspect) {
    image.sprite = sprite;
    image.spriteName = sprite ? sprite->name : "";
    image.keepAspect = keepAspect;
}
}  // namespace

void colourAnswer(platform::Button* button, const platform::Color& colour) {
    if (!button || !button->owner) return;
    auto images = platform::imagesInParents(*button->owner);
    if (!images.empty()) images.front()->color = colour;
    // Checked apart from the first image, so a button with no frame above it still gets its face
    // coloured.
    if (images.size() > answerFrameImage) images[answerFrameImage]->color = colour;
}

void markAnswer(platform::Button* button, const std::string& markName, const platform::Sprite& mark) {
    platform::GameObject* markObject = button && button->owner ? button->owner->child(markName) : nullptr;
    // Returns before any change, so a mark already showing stays as it was.
    if (!markObject || !markObject->image || !mark) return;
    markObject->image->sprite = mark;
    markObject->image->spriteName = mark->name;
    markObject->setActive(true);
}

// Only hides the child; its sprite stays until markAnswer sets another.
void clearMark(platform::Button* button, const std::string& markName) {
    if (button && button->owner)
        if (platform::GameObject* markObject = button->owner->child(markName)) markObject->setActive(false);
}

void showAnswerPicture(platform::Button* button, const std::string& pictureName, const platform::Sprite& picture,
                       const platform::Sprite& face) {
    platform::GameObject* owner = button ? button->owner : nullptr;
    if (!owner || !owner->image) return;
    platform::GameObject* child = owner->child(pictureName);
    // A child without an image counts as no child, here and in showsAnswerPicture.
    if (!child || !child->image) {
        // keepAspect is true only for a picture, which is how showsAnswerPicture later tells it
        // from a plain face.
        showSprite(*owner->image, picture ? picture : face, picture != nullptr);
        return;
    }
    showSprite(*owner->image, face, false);
    child->setActive(picture != nullptr);
    // For a text answer the hidden child keeps its old sprite, so its sprite alone does not tell
    // whether a picture shows.
    if (!picture) return;
    showSprite(*child->image, picture, true);
    child->image->color = platform::Color::white();  // the picture in its own colours
}

bool showsAnswerPicture(const platform::GameObject& button, const std::string& pictureName) {
    if (platform::GameObject* child = button.child(pictureName); child && child->image) return child->activeSelf();
    return button.image && button.image->keepAspect;
}

}  // namespace quiz
