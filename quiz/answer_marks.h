#pragma once
// How an answer button shows a verdict: the colour of its own image and of its answer frame
// (the next image up from the button), and beside the colour a check mark or a cross on the
// button's mark child. The quiz and the match review mark answers alike.
#include <string>

#include "platform/scene/color.h"
#include "platform/scene/widgets.h"

namespace quiz {

void colourAnswer(platform::Button* button, const platform::Color& colour);
// Shows `mark` on the child named `markName`; nothing when either is missing.
void markAnswer(platform::Button* button, const std::string& markName, const platform::Sprite& mark);
void clearMark(platform::Button* button, const std::string& markName);

}  // namespace quiz
