#include "menus/url_button.h"

#include <stdexcept>

#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "platform/services/settings.h"

namespace menus {

void UrlButton::start() {
    if (!object().button) throw std::runtime_error("UrlButton on " + object().path() + " has no button");
    object().button->onClick.add([this] { engine().device().openUrl(address()); });
}

// The leaderboard page is what the ranking server serves at its root.
std::string UrlButton::address() const {
    if (!rankingBoard) return url;
    std::string base = platform::settings().rankingUrl;
    return !base.empty() && base.back() == '/' ? base : base + "/";
}

}  // namespace menus
