// What the controls do when clicked, typed into or set by code.
#include "platform/scene/game_object.h"
#include "platform/scene/screen.h"
#include "core/text/utf8.h"

namespace platform {

void Button::click() {
    if (owner) onClick.invoke(*owner);
}

namespace {
constexpr float fadedAlpha = 0.4f;
}

// Without an owner only the flag changes. Otherwise the alpha of images and labels in the whole
// subtree is overwritten, not scaled: one that was 0.2 comes back as 1.
void Button::setInteractable(bool on) {
    interactable = on;
    if (!owner) return;
    float alpha = on ? 1.0f : fadedAlpha;
    forEachObject(*owner, [alpha](GameObject& o) {
        if (o.image) o.image->color.a = alpha;
        if (o.label) o.label->color.a = alpha;
    });
}

namespace {
// The other toggles of the same group on the whole screen; none when the group name is empty or
// the toggle is on no screen.
std::vector<Toggle*> groupMates(const Toggle& toggle) {
    std::vector<Toggle*> out;
    if (toggle.group.empty() || !toggle.owner || !toggle.owner->screen()) return out;
    for (const auto& root : toggle.owner->screen()->roots)
        forEachObject(*root, [&](GameObject& o) {
            if (o.toggle && o.toggle.get() != &toggle && o.toggle->group == toggle.group) out.push_back(o.toggle.get());
        });
    return out;
}
}  // namespace

void Toggle::setIsOn(bool value) {
    if (value == isOn) return;
    // The mates go off first, so their events fire while this toggle still reads as off. The
    // recursion ends there, as switching off doesn't enter this branch.
    if (value)
        for (Toggle* other : groupMates(*this)) other->setIsOn(false);
    isOn = value;
    if (checkmark) checkmark->setActive(value);
    if (owner) onValueChanged.invoke(*owner, value);
}

void Toggle::click() {
    // The lit toggle of a group ignores a click unless allowSwitchOff is set, so a click can't
    // leave the group empty.
    if (isOn && !group.empty() && !allowSwitchOff) return;
    setIsOn(!isOn);
}

void TextInput::setText(std::string value) {
    // A maxLength of zero or less means no limit.
    if (maxLength > 0) value = core::truncateCodePoints(value, static_cast<std::size_t>(maxLength));
    if (value == text) return;
    text = std::move(value);
    if (owner) onValueChanged.invoke(*owner, text);
}

void TextInput::typeText(const std::string& typed) { setText(text + core::sanitizeUtf8(typed)); }

void TextInput::backspace() { setText(core::removeLastCodePoint(text)); }

}  // namespace platform
