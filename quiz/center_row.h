#pragma once
// Centres the shown children of a row arranged from left to right, so that the row stays
// balanced when a button of it is hidden (the result panel hides its gallery button after
// an explosion).
#include "platform/scene/component.h"

namespace quiz {

class CenterRow : public platform::Component {
public:
    std::string typeName() const override { return "CenterRow"; }
    void start() override { centre(); }
    void update(float) override { centre(); }

private:
    void centre();
};

}  // namespace quiz
