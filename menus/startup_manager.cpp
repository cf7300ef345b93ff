/*
 * Leaves the whole wait to waitForLocalization, which StartScreen uses too.
 */
#include "menus/startup_manager.h"

#include "menus/language_choice.h"

namespace menus {

void StartupManager::start() { waitForLocalization(*this); }

}  // namespace menus
