#pragma once
// The widgets an object can carry. Each is a plain record the renderer and the input
// system read; behaviour lives in the game's components. Each declares what a layout may set
// in describe(), like a component: the loader, the copier and the driver go through it.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/scene/color.h"
#include "platform/scene/event.h"
#include "platform/scene/fields.h"
#include "platform/scene/picture.h"

namespace platform {

// A sprite or a plain colour, tinted by `color`.
struct Image {
    Sprite sprite;
    std::string spriteName;  // as set in the layout or by code, for the driver
    Color color = Color::white();
    bool keepAspect = false;
    bool blocksPointer = true;
    std::int32_t slice = 0;  // border in pixels kept unstretched (rounded panels); 0 stretches all

    void describe(Fields& f);
};

// A picture made at run time (a screen capture), drawn like an image.
struct TextureImage {
    Sprite texture;
    Color color = Color::white();
    bool keepAspect = true;

    void describe(Fields& f);
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct Label {
    std::string text;  // UTF-8
    float size = 32.0f;
    Color color = Color::black();
    HAlign align = HAlign::Center;
    VAlign valign = VAlign::Middle;
    bool wrap = true;
    bool bold = false;
    bool shrinkToFit = true;  // lowers the size until the text fits its rectangle
    float minSize = 0.0f;     // shrinking stops here (0: at the renderer's smallest size)
    bool ellipsis = false;    // one line still too long at minSize ends in "…" where it is cut

    void describe(Fields& f);
};

class GameObject;

struct Button {
    GameObject* owner = nullptr;
    Event onClick;
    bool interactable = true;

    void describe(Fields& f);
    void click();
    // Sets `interactable` and shows it: the images and labels of a button that cannot be
    // pressed now are drawn faded (the layout's colours are opaque).
    void setInteractable(bool on);
};

struct Toggle {
    GameObject* owner = nullptr;
    bool isOn = false;
    bool interactable = true;
    std::string group;  // toggles of one screen with the same group are exclusive
    bool allowSwitchOff = false;  // in a group: may the on toggle be switched off by a click
    GameObject* checkmark = nullptr;  // shown while on; a layout names it below the toggle
    Event onValueChanged;

    void describe(Fields& f);

    // Changes the value; on a real change the others of its group are switched off first,
    // then this one's event fires.
    void setIsOn(bool value);
    // A click: switches, unless it is the on toggle of a group that must keep one on.
    void click();
};

struct TextInput {
    GameObject* owner = nullptr;
    std::string text;
    std::string placeholder;
    std::int32_t maxLength = 0;  // code points; 0 = no limit
    bool interactable = true;
    bool focused = false;
    Event onValueChanged;
    Event onEndEdit;

    void describe(Fields& f);

    // Sets the text (cut to maxLength) and fires onValueChanged on a change.
    void setText(std::string value);
    void typeText(const std::string& typed);
    void backspace();
};

struct SoundPlayer {
    float volume = 1.0f;

    void describe(Fields& f);
};

}  // namespace platform
