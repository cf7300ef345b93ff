/*
 * Counts presses, shows a timed status for them, and keeps the chosen option and the typed name.
 * describe ties the fields and three operations to names, through which a layout can reach them.
 * Each widget pointer is tested before use, so the state still changes when a label is null.
 */
#include "app/demo_panel.h"

#include "platform/runtime/engine.h"
#include "platform/services/log.h"

namespace app {

void DemoPanel::describe(platform::Fields& f) {
    f.field("counter", counter);
    f.field("status", status);
    f.field("chosen", chosen);
    f.field("nameInput", nameInput);
    f.field("clicks", clicks);
    f.field("choice", choice);
    f.field("playerName", playerName);
    f.field("settleSeconds", settleSeconds);
    f.operation("press", [this] { press(); });
    f.operation("choose", [this](const nlohmann::json& arg) { choose(platform::argString(arg)); });
    f.operation("named", [this] { named(); });
}

void DemoPanel::start() {
    if (counter) counter->text = "0";
    if (status) status->text = "Ready";
}

void DemoPanel::press() {
    ++clicks;
    if (counter) counter->text = std::to_string(clicks);
    platform::log::info("Pressed " + std::to_string(clicks));
    settle();
}

platform::Task DemoPanel::settle() {
    if (status) status->text = "Working";
    // Suspends only this task; with 1 second, "Working" gives way to "Done" once that much game
    // time has passed.
    co_await platform::seconds(settleSeconds);
    if (status) status->text = "Done";
}

void DemoPanel::choose(const std::string& option) {
    choice = option;
    if (chosen) chosen->text = option;
}

void DemoPanel::named() {
    if (nameInput) playerName = nameInput->text;
}

}  // namespace app
