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

// Places an answer button's text: across the button for a text answer, in a corner badge
// when the button shows an answer picture (the quiz shows pictures with their aspect kept).
class AnswerFace : public platform::Component {
public:
    std::string typeName() const override { return "AnswerFace"; }
    void describe(platform::Fields& f) override;
    void start() override { fit(); }
    void update(float) override { fit(); }

    platform::GameObject* label = nullptr;
    platform::GameObject* badge = nullptr;
    std::vector<std::int32_t> textRect;     // [x, y, w, h] in the button
    std::vector<std::int32_t> pictureRect;  // [x, y, w, h] in the button

private:
    void fit();
};

}  // namespace quiz
