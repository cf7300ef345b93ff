/*
 * Keeps a tree in which a parent owns its children and a child points back without owning. Calls
 * that add or detach an object keep the parent links, and adding also hands the parent's screen to
 * the whole subtree. Lookups climb the parent pointers or go down depth first through
 * forEachObject. Destroying an object first empties the component lists of its subtree and only
 * then frees the children.
 */
#include "platform/scene/game_object.h"

#include "platform/scene/component.h"
#include "platform/scene/screen.h"

namespace platform {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
    destroyComponents();
    children_.clear();
}

void GameObject::destroyComponents() {
    // Listed first: a destructor may still change the tree.
    std::vector<GameObject*> objects;
    forEachObject(*this, [&](GameObject& o) {
        if (!o.components_.empty()) objects.push_back(&o);
    });
    for (GameObject* o : objects) {
        // The list is emptied before `gone` frees the components at the end of the pass, so a
        // destructor that asks this object for its components finds an empty list.
        auto gone = std::move(o->components_);
        o->components_.clear();
    }
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

GameObject& GameObject::addChild(std::unique_ptr<GameObject> child) {
    child->parent_ = this;
    forEachObject(*child, [this](GameObject& o) { o.screen_ = screen_; });
    children_.push_back(std::move(child));
    return *children_.back();
}

std::unique_ptr<GameObject> GameObject::detachChild(GameObject& child) {
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if (it->get() == &child) {
            // Ownership is taken out first; erasing the slot while it still held the child would
            // destroy it.
            auto owned = std::move(*it);
            children_.erase(it);
            owned->parent_ = nullptr;
            return owned;
        }
    }
    return nullptr;
}

GameObject* GameObject::child(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

// Takes one name per pass: "Card/Face" looks up "Card" here, then "Face" below it. An empty path
// gives this object, and of siblings with the same name the first is taken.
GameObject* GameObject::find(std::string_view path) {
    GameObject* current = this;
    while (!path.empty() && current) {
        auto slash = path.find('/');
        auto part = path.substr(0, slash);
        current = current->child(part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return current;
}

std::string GameObject::path() const {
    std::string out = name_;
    for (const GameObject* o = parent_; o; o = o->parent_) out = o->name_ + "/" + out;
    return out;
}

void GameObject::bindWidgets() {
    if (button) button->owner = this;
    if (toggle) toggle->owner = this;
    if (textInput) textInput->owner = this;
}

Screen* GameObject::screen() const { return screen_; }

Component& GameObject::addComponent(std::unique_ptr<Component> component) {
    component->attach(*this);
    components_.push_back(std::move(component));
    // The component itself stays where it is on the heap, so this reference remains valid when the
    // list grows.
    return *components_.back();
}

Component* GameObject::getComponent(std::string_view typeName) const {
    for (const auto& c : components_)
        if (c->typeName() == typeName) return c.get();
    return nullptr;
}

GameObject* firstLabelObject(GameObject& object) {
    if (object.label) return &object;
    for (const auto& c : object.children())
        if (auto* found = firstLabelObject(*c)) return found;
    return nullptr;
}

Label* firstLabel(GameObject& object) {
    GameObject* o = firstLabelObject(object);
    return o ? o->label.get() : nullptr;
}

std::vector<Image*> imagesInParents(GameObject& object) {
    std::vector<Image*> out;
    for (GameObject* o = &object; o; o = o->parent())
        if (o->image) out.push_back(o->image.get());
    return out;
}

std::vector<Image*> imagesInChildren(GameObject& object, bool includeHidden) {
    std::vector<Image*> out;
    forEachObject(object, [&](GameObject& o) {
        if (o.image && (includeHidden || o.activeInHierarchy())) out.push_back(o.image.get());
    });
    return out;
}

// An object is visited before its list of children is read, so `visit` may change that list, but
// not the list of an ancestor, which is being iterated.
void forEachObject(GameObject& root, const std::function<void(GameObject&)>& visit) {
    visit(root);
    for (const auto& c : root.children()) forEachObject(*c, visit);
}

GameObject* imageObject(Screen* screen, const Image* image) {
    if (!screen || !image) return nullptr;
    GameObject* found = nullptr;
    for (const auto& root : screen->roots)
        forEachObject(*root, [&](GameObject& o) {
            if (!found && o.image.get() == image) found = &o;
        });
    return found;
}

}  // namespace platform
