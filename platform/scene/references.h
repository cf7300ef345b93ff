#pragma once
// References between objects: the fields of components and widgets that point at objects or
// widgets, found through describe(). The copier points them into a copy, and the sweep after
// a destruction clears every one that points into what went.
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/fields.h"
#include "platform/scene/game_object.h"

namespace platform {

// The widget of kind W an object carries, or nullptr.
template <class W>
W* widgetOf(const GameObject& object) {
    W* found = nullptr;
    forEachWidgetKind([&](const char*, const char*, auto member) {
        using Held = typename std::remove_reference_t<decltype(object.*member)>::element_type;
        if constexpr (std::is_same_v<Held, W>) found = (object.*member).get();
    });
    return found;
}

// Rewrites every reference field a describe() declares through `map`: map(target) gives the
// new target, nullptr to clear it; a list drops the entries that map to nullptr.
template <class Map>
class ReferenceRewriter : public Fields {
public:
    explicit ReferenceRewriter(Map& map) : map_(map) {}

protected:
    void visitField(std::string_view, FieldRef ref, FieldUse) override {
        std::visit([this](auto* field) { rewrite(field); }, ref);
    }

private:
    template <class T>
    void rewrite(T*) {}
    template <class T>
        requires std::is_class_v<T>
    void rewrite(T** target) {
        if (*target) *target = map_(*target);
    }
    template <class T>
        requires std::is_class_v<T>
    void rewrite(std::vector<T*>* list) {
        std::vector<T*> kept;
        for (T* each : *list)
            if (T* mapped = each ? map_(each) : nullptr) kept.push_back(mapped);
        *list = std::move(kept);
    }

    Map& map_;
};

// Rewrites the references of an object's widgets and components (not of its children).
template <class Map>
void rewriteReferences(GameObject& object, Map& map) {
    ReferenceRewriter<Map> rewriter(map);
    describeWidgets(object, [&](const char*, auto& widget) { widget.describe(rewriter); });
    for (const auto& component : object.components()) component->describe(rewriter);
}

// What a destruction takes away at once: the objects of the doomed subtrees and their widgets.
class DestroyedSet {
public:
    void add(GameObject& root);
    bool empty() const { return gone_.empty(); }
    bool contains(const void* target) const { return gone_.count(target) != 0; }

    template <class T>
    T* operator()(T* target) const {
        return contains(target) ? nullptr : target;
    }

private:
    std::unordered_set<const void*> gone_;
};

}  // namespace platform
