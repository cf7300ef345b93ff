#pragma once
// A navigation button: it opens a named screen, or opens and closes the overlay
// "Cadastro", and on every press drops the working copy of the question bank so that the
// next screen copies it afresh.
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/widgets.h"

namespace platform {
class Engine;
}

namespace menus {

// What a navigation button does for the target `nomeCena`: drops the question bank's
// working copy, then opens the overlay, closes it, or opens the screen.
void navigate(platform::Engine& engine, const std::string& nomeCena);

class SceneButton : public platform::Component {
public:
    std::string typeName() const override { return "SceneButton"; }
    void describe(platform::Fields& f) override;
    // Takes the button over: whatever the layout bound to it is dropped.
    void start() override;

    void Back();

    platform::Button* BotaoBack = nullptr;
    std::string nomeCena;
};

}  // namespace menus
