/*
 * Sets the text or picture of an object for the current language when its component starts. The
 * text comes from the live manager's table, the picture from the stored language code. Both are
 * read once, so a screen already open does not follow a later change.
 */
#include "localization/localized_text.h"

#include "gamedata/preference_keys.h"
#include "localization/localization_manager.h"
#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"

namespace localization {

void LocalizedText::start() {
    platform::Label* label = object().label.get();
    if (!label) throw std::runtime_error("LocalizedText on " + object().path() + " has no label");
    label->text = localized(key);
}

void LocalizedImage::describe(platform::Fields& f) {
    f.field("texEN", texEN);
    f.field("texPT", texPT);
    f.field("texSP", texSP);
}

void LocalizedImage::start() {
    std::string code = engine().preferences().getString(gamedata::keys::Language, gamedata::imageLanguageDefault);
    const platform::Sprite* chosen = code == "EN" ? &texEN : code == "PT" ? &texPT : code == "SP" ? &texSP : nullptr;
    // An unknown code leaves the picture the layout gave.
    if (!chosen) return;
    // The layout may give the object an image or a texture display; either shows the picture.
    if (object().textureImage) object().textureImage->texture = *chosen;
    else if (object().image) object().image->sprite = *chosen;
}

}  // namespace localization
