/*
 * Feeds the Escape key, polled in update(), and a press of the object's button into one exit(),
 * which goes by the active screen's index: 1 quits the device, any other index loads screen 1.
 */
#include "menus/exit.h"

#include "menus/menu_texts.h"
#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"

namespace menus {

void Exit::describe(platform::Fields& f) {
    f.readOnly("exitAllowed", [] { return exitAllowed; });
    f.operation("exit", [this] { exit(); });
}

void Exit::start() {
    if (object().button) object().button->onClick.add([this] { exit(); });
}

void Exit::update(float) {
    if (engine().input().keyDown(platform::Key::Escape)) exit();
}

void Exit::exit() {
    auto& engine = this->engine();
    if (engine.screens().activeIndex() == screens::homeIndex) engine.device().quit();
    else engine.screens().loadScene(screens::homeIndex);
}

}  // namespace menus
