#pragma once
// What the start flow's components share: applying a language code and waiting for the
// localization manager before the title screen opens.
#include <string>

#include "platform/runtime/task.h"

namespace platform {
class Component;
class Engine;
}  // namespace platform

namespace localization {
class LocalizationManager;
}

namespace menus {

// The one manager of the run; an exception with a clear text when the game did not start
// on "PreLoad".
localization::LocalizationManager& localizationManager();

// Stores "Database" for the code, then "Language", then loads the code's localization file.
// A code the game has no texts for is logged and changes nothing (false).
bool chooseLanguage(platform::Engine& engine, const std::string& code);

// Requests "Start" as soon as the manager is ready, checking at once and then once a
// frame. The task belongs to `owner` and ends with it.
platform::Task waitForLocalization(platform::Component& owner);

}  // namespace menus
