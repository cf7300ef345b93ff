#pragma once
// How an answer button shows its answer and a verdict. A picture answer shows its picture on
// the button's picture child, over the button's plain face, so a verdict never tints the
// picture: the verdict is the colour of the face and of the answer frame (the next image up
// from the button) and, beside the colour, a check mark or a cross on the button's mark
// child. The quiz and the match review show answers alike.
#include <string>

#include "platform/scene/color.h"
#include "platform/scene/widgets.h"

namespace quiz {

void colourAnswer(platform::Button* button, const platform::Color& colour);
// Shows `mark` on the child named `markName`; nothing when either is missing.
void markAnswer(platform::Button* button, const std::string& markName, const platform::Sprite& mark);
void clearMark(platform::Button* button, const std::string& markName);
// Shows `picture` (none: a text answer) on the child named `pictureName` and `face` on the
// button itself. A button without that child shows the picture on its own image instead.
void showAnswerPicture(platform::Button* button, const std::string& pictureName, const platform::Sprite& picture,
                       const platform::Sprite& face);
// Whether the button shows an answer picture.
bool showsAnswerPicture(const platform::GameObject& button, const std::string& pictureName);

}  // namespace quiz
