#pragma once
// A node of a screen's scene tree: a name, a shown/hidden flag, a rectangle in its parent,
// scale and rotation, optional widgets, components and children.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/widgets.h"

namespace platform {

class Component;
struct Screen;

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
    bool contains(float px, float py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    bool operator==(const Rect&) const = default;
};

struct Margins {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

enum class Arrange { None, Vertical, Horizontal };

struct Arrangement {
    Arrange direction = Arrange::None;
    float spacing = 0.0f;
    Margins padding;
    bool scroll = false;  // content taller (wider) than the container scrolls
};

class GameObject {
public:
    explicit GameObject(std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    bool activeSelf() const { return active_; }
    // Shown only when it and every ancestor are active.
    bool activeInHierarchy() const;
    void setActive(bool active) { active_ = active; }

    Rect rect;                    // in the parent, reference-canvas units
    std::optional<Margins> fill;  // stretch to the parent minus these margins
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float rotation = 0.0f;  // degrees, clockwise
    Arrangement arrangement;
    float scrollOffset = 0.0f;
    // Where a control comes in the keyboard's focus order: lower first, then reading order.
    int focusOrder = 0;

    std::unique_ptr<Image> image;
    std::unique_ptr<TextureImage> textureImage;
    std::unique_ptr<Label> label;
    std::unique_ptr<Button> button;
    std::unique_ptr<Toggle> toggle;
    std::unique_ptr<TextInput> textInput;
    std::unique_ptr<SoundPlayer> soundPlayer;
    // Points the controls at this object; call after giving it a button, toggle or input.
    void bindWidgets();

    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    GameObject& addChild(std::unique_ptr<GameObject> child);
    std::unique_ptr<GameObject> detachChild(GameObject& child);
    GameObject* child(std::string_view name) const;
    // Path below this object, "A/B/C"; nothing when absent.
    GameObject* find(std::string_view path);
    // Names from the screen root down to this object, "Canvas/Answers/A".
    std::string path() const;

    Screen* screen() const;
    void setScreen(Screen* screen) { screen_ = screen; }

    Component& addComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
        return nullptr;
    }
    Component* getComponent(std::string_view typeName) const;
    // Destroys the components of this object and of every object below it, before any of the
    // objects goes: a component's destructor may still look at every object of the subtree.
    void destroyComponents();

    // Marked for destruction at the end of the frame.
    bool pendingDestroy() const { return pendingDestroy_; }
    void markDestroyed() { pendingDestroy_ = true; }

    // Rectangle on the reference canvas, as the last layout pass placed it.
    Rect worldRect;
    Rect clipRect;              // what of it shows: a scrolling list clips its content
    float contentExtent = 0.0f; // length of an arranged container's content
    float scrollScale = 1.0f;   // canvas units per unit of scrollOffset

private:
    std::string name_;
    bool active_ = true;
    bool pendingDestroy_ = false;
    GameObject* parent_ = nullptr;
    Screen* screen_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Every widget kind in one list: the key of its block in a layout, the name messages give
// it, and where an object keeps it. Calls visit(key, kindName, member) once per kind.
template <class Visit>
void forEachWidgetKind(Visit&& visit) {
    visit("image", "image", &GameObject::image);
    visit("texture", "texture image", &GameObject::textureImage);
    visit("label", "label", &GameObject::label);
    visit("button", "button", &GameObject::button);
    visit("toggle", "toggle", &GameObject::toggle);
    visit("input", "text input", &GameObject::textInput);
    visit("sound", "sound player", &GameObject::soundPlayer);
}

// Calls describe() of each widget the object carries, with the widget's layout key.
template <class Visit>
void describeWidgets(GameObject& object, Visit&& visit) {
    forEachWidgetKind([&](const char* key, const char*, auto member) {
        if (auto& widget = object.*member) visit(key, *widget);
    });
}

// The first label on the object or below it, depth first.
Label* firstLabel(GameObject& object);
GameObject* firstLabelObject(GameObject& object);
// The images of the object and its ancestors, its own first.
std::vector<Image*> imagesInParents(GameObject& object);
// The images of the object and its descendants in layout order (depth first, own first).
std::vector<Image*> imagesInChildren(GameObject& object, bool includeHidden = true);
// Every object of a subtree, depth first, the root first.
void forEachObject(GameObject& root, const std::function<void(GameObject&)>& visit);
// The object of a screen that carries this image, or nullptr.
GameObject* imageObject(Screen* screen, const Image* image);

}  // namespace platform
