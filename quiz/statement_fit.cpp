/*
 * Both components write rectangles from their layout into scene objects on start and again on each
 * update, so a picture shown or hidden between two updates moves the text without a call from
 * outside. A list of the wrong length throws only when its own case comes up, not while the layout
 * is read.
 */
#include "quiz/statement_fit.h"

#include <stdexcept>

#include "platform/scene/game_object.h"

namespace quiz {

namespace {
constexpr std::size_t rectValues = 4;

platform::Rect toRect(const std::vector<std::int32_t>& v, const char* field) {
    if (v.size() != rectValues) throw std::runtime_error(std::string(field) + " must be [x, y, w, h]");
    return {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]), static_cast<float>(v[3])};
}
}  // namespace

void StatementFit::describe(platform::Fields& f) {
    f.field("statement", statement);
    f.field("frame", frame);
    f.field("withPicture", withPicture);
    f.field("withoutPicture", withoutPicture);
}

void StatementFit::fit() {
    if (!statement || !frame) return;
    statement->rect = frame->activeSelf() ? toRect(withPicture, "withPicture") : toRect(withoutPicture, "withoutPicture");
}

void AnswerFace::describe(platform::Fields& f) {
    f.field("label", label);
    f.field("badge", badge);
    f.field("picture", picture);
    f.field("textRect", textRect);
    f.field("pictureRect", pictureRect);
    f.field("captionWithPicture", captionWithPicture);
}

void AnswerFace::fit() {
    if (!label) return;
    // A picture child, when set, decides alone: while it is hidden, the button counts as text even
    // if its own image keeps its aspect.
    bool pictured = picture ? picture->activeSelf() : object().image && object().image->keepAspect;
    label->rect = pictured ? toRect(pictureRect, "pictureRect") : toRect(textRect, "textRect");
    label->setActive(!pictured || captionWithPicture);
    if (badge) badge->setActive(pictured && captionWithPicture);
}

}  // namespace quiz
