// Copying a subtree from a template, as the setup screen does for its group toggles.
#include <map>

#include "platform/scene/layout_loader.h"

namespace platform {

namespace {

// Where each object of the template went in the copy.
struct CloneMap {
    std::map<const GameObject*, GameObject*> objects;

    GameObject* object(GameObject* o) const {
        auto it = objects.find(o);
        return it == objects.end() ? o : it->second;
    }
    template <class W>
    W* widget(W* w, std::unique_ptr<W> GameObject::*member) const {
        if (!w) return nullptr;
        for (const auto& [from, to] : objects)
            if ((from->*member).get() == w) return (to->*member).get();
        return w;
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
    o->setActive(s.activeSelf());
    if (s.image) o->image = std::make_unique<Image>(*s.image);
    if (s.textureImage) o->textureImage = std::make_unique<TextureImage>(*s.textureImage);
    if (s.label) o->label = std::make_unique<Label>(*s.label);
    // Handlers added by code belong to the template's owner; the copy keeps only the layout's.
    if (s.button) {
        o->button = std::make_unique<Button>(*s.button);
        o->button->onClick.removeAllHandlers();
    }
    if (s.toggle) {
        o->toggle = std::make_unique<Toggle>(*s.toggle);
        o->toggle->onValueChanged.removeAllHandlers();
    }
    if (s.textInput) {
        o->textInput = std::make_unique<TextInput>(*s.textInput);
        o->textInput->onValueChanged.removeAllHandlers();
        o->textInput->onEndEdit.removeAllHandlers();
    }
    if (s.soundPlayer) o->soundPlayer = std::make_unique<SoundPlayer>(*s.soundPlayer);
    o->bindWidgets();
    o->setScreen(s.screen());
    for (const auto& c : s.children()) o->addChild(copyTree(*c, map));
    return o;
}

class Collector : public Fields {
public:
    std::map<std::string, FieldRef, std::less<>> refs;

protected:
    void visitField(std::string_view name, FieldRef ref) override { refs.emplace(std::string(name), ref); }
};

class Copier : public Fields {
public:
    Copier(const Collector& source, const CloneMap& map) : source_(source), map_(map) {}

protected:
    void visitField(std::string_view name, FieldRef ref) override {
        auto it = source_.refs.find(name);
        if (it == source_.refs.end() || it->second.index() != ref.index()) return;
        std::visit([&](auto* to) { copy(to, std::get<std::remove_reference_t<decltype(to)>>(it->second)); }, ref);
    }

private:
    template <class T>
    void copy(T* to, T* from) {
        *to = *from;
    }
    void copy(GameObject** to, GameObject** from) { *to = map_.object(*from); }
    void copy(Image** to, Image** from) { *to = map_.widget(*from, &GameObject::image); }
    void copy(Label** to, Label** from) { *to = map_.widget(*from, &GameObject::label); }
    void copy(Button** to, Button** from) { *to = map_.widget(*from, &GameObject::button); }
    void copy(Toggle** to, Toggle** from) { *to = map_.widget(*from, &GameObject::toggle); }
    void copy(TextureImage** to, TextureImage** from) { *to = map_.widget(*from, &GameObject::textureImage); }
    void copy(TextInput** to, TextInput** from) { *to = map_.widget(*from, &GameObject::textInput); }
    void copy(SoundPlayer** to, SoundPlayer** from) { *to = map_.widget(*from, &GameObject::soundPlayer); }
    // A list of references is remapped one by one, like a single one.
    template <class T>
    void copy(std::vector<T*>* to, std::vector<T*>* from) {
        to->clear();
        for (T* each : *from) {
            T* mapped = each;
            copy(&mapped, &each);
            to->push_back(mapped);
        }
    }

    const Collector& source_;
    const CloneMap& map_;
};

void copyComponents(const GameObject& s, GameObject& o, const ComponentRegistry& registry, const CloneMap& map,
                    std::vector<Component*>& created) {
    for (const auto& c : s.components()) {
        auto copy = registry.create(c->typeName());
        if (!copy) continue;
        Collector collector;
        c->describe(collector);
        Copier copier(collector, map);
        copy->describe(copier);
        created.push_back(&o.addComponent(std::move(copy)));
    }
    for (std::size_t i = 0; i < s.children().size(); ++i)
        copyComponents(*s.children()[i], *o.children()[i], registry, map, created);
}

}  // namespace

std::unique_ptr<GameObject> cloneObject(const GameObject& source, const ComponentRegistry& registry,
                                        std::vector<Component*>& created) {
    CloneMap map;
    auto copy = copyTree(source, map);
    forEachObject(*copy, [&](GameObject& o) {
        if (o.toggle) o.toggle->checkmark = map.object(o.toggle->checkmark);
    });
    copyComponents(source, *copy, registry, map, created);
    return copy;
}

}  // namespace platform
