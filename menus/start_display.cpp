/*
 * Writes the fixed reading once, then a task changes only the label's colour between opaque and
 * clear red.
 */
#include "menus/start_display.h"

#include <stdexcept>

#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"

namespace menus {

namespace {
constexpr platform::Color shown{1.0f, 0.0f, 0.0f, 1.0f};
constexpr platform::Color hidden{1.0f, 0.0f, 0.0f, 0.0f};

// Throws with the object's path, so a layout that forgot the label is easy to find.
platform::Label& labelOf(platform::Component& c) {
    if (!c.object().label) throw std::runtime_error("StartDisplay on " + c.object().path() + " has no label");
    return *c.object().label;
}
}  // namespace

void StartDisplay::describe(platform::Fields& f) {
    f.readOnly("text", [this] { return object().label ? nlohmann::json(object().label->text) : nlohmann::json(); });
}

void StartDisplay::start() {
    labelOf(*this).text = reading;
    blink();
}

platform::Task StartDisplay::blink() {
    labelOf(*this).color = shown;
    co_await platform::seconds(blinkSeconds);
    labelOf(*this).color = hidden;
    co_await platform::seconds(blinkSeconds);
    // Starts the next cycle as a new task; a full cycle lasts two seconds.
    blink();
}

}  // namespace menus
