// What a layout may set on each widget, and what the driver shows of it.
#include "platform/scene/widgets.h"

namespace platform {

// The layout's key for blocksPointer is "blocks". spriteName is not declared, so a layout cannot
// set it by itself.
void Image::describe(Fields& f) {
    f.field("sprite", sprite);
    f.field("color", color);
    f.field("keepAspect", keepAspect);
    f.field("blocks", blocksPointer);
    f.field("slice", slice);
}

// The texture is only reported, as present or not; a layout cannot supply one.
void TextureImage::describe(Fields& f) {
    f.field("color", color);
    f.field("keepAspect", keepAspect);
    f.readOnly("texture", [this] { return texture != nullptr; });
}

// The key "fit" stands for shrinkToFit; the others match their members.
void Label::describe(Fields& f) {
    f.field("text", text);
    f.field("size", size);
    f.field("color", color);
    f.field("align", align);
    f.field("valign", valign);
    f.field("wrap", wrap);
    f.field("bold", bold);
    f.field("fit", shrinkToFit);
    f.field("minSize", minSize);
    f.field("ellipsis", ellipsis);
}

void Button::describe(Fields& f) {
    f.field("interactable", interactable);
    f.field("onClick", onClick);
}

// Declaring checkmark lets a ReferenceRewriter redirect or clear it. The owner pointer is not
// declared, so that pass leaves it as it is.
void Toggle::describe(Fields& f) {
    f.field("isOn", isOn);
    f.field("interactable", interactable);
    f.field("group", group);
    f.field("allowSwitchOff", allowSwitchOff);
    f.field("checkmark", checkmark);
    f.field("onValueChanged", onValueChanged);
}

void TextInput::describe(Fields& f) {
    f.field("text", text);
    f.field("placeholder", placeholder);
    f.field("maxLength", maxLength);
    f.field("interactable", interactable);
    f.field("onValueChanged", onValueChanged);
    f.field("onEndEdit", onEndEdit);
    // Readable but not settable: a layout that gives "focused" is refused as having an unknown
    // field.
    f.readOnly("focused", [this] { return focused; });
}

void SoundPlayer::describe(Fields& f) { f.field("volume", volume); }

}  // namespace platform
