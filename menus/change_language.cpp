/*
 * Lets a layout button switch the language by its code; a refused code leaves the current screen
 * open.
 */
#include "menus/change_language.h"

#include "menus/language_choice.h"

namespace menus {

void ChangeLanguage::describe(platform::Fields& f) {
    f.operation("button", [this](const nlohmann::json& arg) { button(platform::argString(arg)); });
}

void ChangeLanguage::button(const std::string& loc) {
    if (chooseLanguage(engine(), loc)) waitForLocalization(*this);
}

}  // namespace menus
