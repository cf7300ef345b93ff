#pragma once
// Gives the question statement the whole card when the question has no picture, and the
// part above the picture when it has one: the picture frame's shown flag decides.
#include <cstdint>
#include <vector>

#include "platform/scene/component.h"

namespace quiz {

class StatementFit : public platform::Component {
public:
    std::string typeName() const override { return "StatementFit"; }
    void describe(platform::Fields& f) override;
    void start() override { fit(); }
    void update(float) override { fit(); }

    platform::GameObject* statement = nullptr;
    platform::GameObject* frame = nullptr;
    std::vector<std::int32_t> withPicture;     // [x, y, w, h] in the card
    std::vector<std::int32_t> withoutPicture;  // [x, y, w, h] in the card

private:
    void fit();
};

// Places an answer button's text: across the button for a text answer, under the picture
// when the button shows an answer picture, or nowhere then: in a match a caption under a
// picture would tell what the picture is meant to show.
class AnswerFace : public platform::Component {
public:
    std::string typeName() const override { return "AnswerFace"; }
    void describe(platform::Fields& f) override;
    void start() override { fit(); }
    void update(float) override { fit(); }

    platform::GameObject* label = nullptr;
    platform::GameObject* badge = nullptr;
    // The button's picture child; without one, a button image that keeps its aspect is a picture.
    platform::GameObject* picture = nullptr;
    std::vector<std::int32_t> textRect;     // [x, y, w, h] in the button
    std::vector<std::int32_t> pictureRect;  // [x, y, w, h] in the button
    bool captionWithPicture = true;

private:
    void fit();
};

}  // namespace quiz
