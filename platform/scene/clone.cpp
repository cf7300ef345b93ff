// Copying a subtree from a template, as the setup screen does for its group toggles.
#include <map>

#include "platform/scene/layout_loader.h"
#include "platform/scene/references.h"

namespace platform {

namespace {

// Where each object of the template went in the copy; a reference outside the template
// keeps its target.
struct CloneMap {
    std::map<const GameObject*, GameObject*> objects;

    GameObject* operator()(GameObject* o) const {
        auto it = objects.find(o);
        return it == objects.end() ? o : it->second;
    }
    template <class W>
    W* operator()(W* w) const {
        for (const auto& [from, to] : objects)
            if (widgetOf<W>(*from) == w) return widgetOf<W>(*to);
        return w;
    }
};

// Handlers added by code belong to the template's owner; the copy keeps only the layout's.
class HandlerDropper : public Fields {
protected:
    void visitField(std::string_view, FieldRef ref, FieldUse) override {
        if (auto* event = std::get_if<Event*>(&ref)) (*event)->removeAllHandlers();
    }
};

std::unique_ptr<GameObject> copyTree(const GameObject& s, CloneMap& map) {
    auto o = std::make_unique<GameObject>(s.name());
    map.objects[&s] = o.get();
    o->rect = s.rect;
    o->fill = s.fill;
    o->scaleX = s.scaleX;
    o->scaleY = s.scaleY;
    o->rotation = s.rotation;
    o->arrangement = s.arrangement;
    o->focusOrder = s.focusOrder;
    o->setActive(s.activeSelf());
    HandlerDropper dropper;
    forEachWidgetKind([&](const char*, const char*, auto member) {
        if (const auto& widget = s.*member) {
            (*o).*member = std::make_unique<typename std::remove_cvref_t<decltype(*widget)>>(*widget);
            ((*o).*member)->describe(dropper);
        }
    });
    o->bindWidgets();
    o->setScreen(s.screen());
    for (const auto& c : s.children()) o->addChild(copyTree(*c, map));
    return o;
}

// The values of the template's component, which the copy's same fields take over.
class Collector : public Fields {
public:
    std::map<std::string, FieldRef, std::less<>> refs;

protected:
    void visitField(std::string_view name, FieldRef ref, FieldUse) override { refs.emplace(std::string(name), ref); }
};

class Copier : public Fields {
public:
    explicit Copier(const Collector& source) : source_(source) {}

protected:
    void visitField(std::string_view name, FieldRef ref, FieldUse) override {
        auto it = source_.refs.find(name);
        if (it == source_.refs.end() || it->second.index() != ref.index()) return;
        std::visit([&](auto* to) { *to = *std::get<std::remove_reference_t<decltype(to)>>(it->second); }, ref);
    }

private:
    const Collector& source_;
};

void copyComponents(const GameObject& s, GameObject& o, const ComponentRegistry& registry,
                    std::vector<Component*>& created) {
    for (const auto& c : s.components()) {
        auto copy = registry.create(c->typeName());
        if (!copy) continue;
        Collector collector;
        c->describe(collector);
        Copier copier(collector);
        copy->describe(copier);
        HandlerDropper dropper;
        copy->describe(dropper);
        created.push_back(&o.addComponent(std::move(copy)));
    }
    for (std::size_t i = 0; i < s.children().size(); ++i)
        copyComponents(*s.children()[i], *o.children()[i], registry, created);
}

}  // namespace

std::unique_ptr<GameObject> cloneObject(const GameObject& source, const ComponentRegistry& registry,
                                        std::vector<Component*>& created) {
    CloneMap map;
    auto copy = copyTree(source, map);
    copyComponents(source, *copy, registry, created);
    // References into the template now point into the copy.
    forEachObject(*copy, [&](GameObject& o) { rewriteReferences(o, map); });
    return copy;
}

}  // namespace platform
