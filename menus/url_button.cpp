#include "menus/url_button.h"

#include <stdexcept>

#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"

namespace menus {

void UrlButton::start() {
    if (!object().button) throw std::runtime_error("UrlButton on " + object().path() + " has no button");
    object().button->onClick.add([this] { engine().device().openUrl(url); });
}

}  // namespace menus
