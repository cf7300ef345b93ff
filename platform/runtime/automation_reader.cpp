#include "platform/runtime/automation_reader.h"

#include "platform/services/log.h"

namespace platform {

using nlohmann::json;

namespace {

const char* alignName(HAlign a) { return a == HAlign::Left ? "left" : a == HAlign::Right ? "right" : "center"; }

template <class W>
json widgetPath(const ScreenManager& screens, W* widget, std::unique_ptr<W> GameObject::*member) {
    if (!widget) return nullptr;
    for (Screen* s : screens.screens())
        for (const auto& root : s->roots) {
            json found;
            forEachObject(*root, [&](GameObject& o) {
                if (found.is_null() && (o.*member).get() == widget) found = screens.pathOf(o);
            });
            if (!found.is_null()) return found;
        }
    return "(gone)";
}

class Reader : public Fields {
public:
    Reader(const ScreenManager& screens, std::string typeName) : screens_(screens), typeName_(std::move(typeName)) {}
    json values = json::object();
    json operations = json::array();

protected:
    void visitField(std::string_view name, FieldRef ref) override {
        values[std::string(name)] = std::visit([this](auto* v) { return read(v); }, ref);
    }
    // A reader is game code: one that throws is logged and shows null, and the rest still show.
    void visitReadOnly(std::string_view name, FieldReader reader) override {
        json& value = values[std::string(name)];
        try {
            value = reader();
        } catch (const std::exception& e) {
            log::error("Exception in " + typeName_ + "." + std::string(name) + ": " + e.what());
        } catch (...) {
            log::error("Unknown exception in " + typeName_ + "." + std::string(name));
        }
    }
    void visitOperation(std::string_view name, Operation) override { operations.push_back(std::string(name)); }

private:
    json read(bool* v) { return *v; }
    json read(std::int32_t* v) { return *v; }
    json read(float* v) { return *v; }
    json read(std::string* v) { return *v; }
    json read(Color* v) { return toHex(*v); }
    json read(Sprite* v) { return *v ? json((*v)->name) : json(); }
    json read(SoundClip* v) { return v->name; }
    json read(GameObject** v) { return *v ? json(screens_.pathOf(**v)) : json(); }
    json read(Image** v) { return widgetPath(screens_, *v, &GameObject::image); }
    json read(TextureImage** v) { return widgetPath(screens_, *v, &GameObject::textureImage); }
    json read(Label** v) { return widgetPath(screens_, *v, &GameObject::label); }
    json read(Button** v) { return widgetPath(screens_, *v, &GameObject::button); }
    json read(Toggle** v) { return widgetPath(screens_, *v, &GameObject::toggle); }
    json read(TextInput** v) { return widgetPath(screens_, *v, &GameObject::textInput); }
    json read(SoundPlayer** v) { return widgetPath(screens_, *v, &GameObject::soundPlayer); }
    template <class T>
    json read(std::vector<T>* v) {
        json out = json::array();
        for (auto& e : *v) out.push_back(read(&e));
        return out;
    }

    const ScreenManager& screens_;
    std::string typeName_;
};

}  // namespace

json readBindings(const Event& event) {
    json out = json::array();
    for (const auto& b : event.bindings())
        out.push_back({{"object", b.object}, {"component", b.component}, {"call", b.call}, {"arg", b.arg}});
    return out;
}

json readObject(const ScreenManager& screens, GameObject& o) {
    json j = {{"path", screens.pathOf(o)},
              {"active", o.activeSelf()},
              {"visible", o.activeInHierarchy()},
              {"rect", {o.worldRect.x, o.worldRect.y, o.worldRect.w, o.worldRect.h}},
              {"scale", {o.scaleX, o.scaleY}},
              {"rotation", o.rotation}};
    if (o.image) {
        j["color"] = toHex(o.image->color);
        j["sprite"] = o.image->sprite ? json(o.image->sprite->name) : json();
        j["keepAspect"] = o.image->keepAspect;
    }
    if (o.textureImage) j["texture"] = o.textureImage->texture != nullptr;
    if (o.label) {
        j["text"] = o.label->text;
        j["textColor"] = toHex(o.label->color);
        j["align"] = alignName(o.label->align);
    }
    if (o.button) {
        j["interactable"] = o.button->interactable;
        j["bindings"] = readBindings(o.button->onClick);
        j["handlers"] = o.button->onClick.handlerCount();
    }
    if (o.toggle) {
        j["isOn"] = o.toggle->isOn;
        j["interactable"] = o.toggle->interactable;
        j["group"] = o.toggle->group;
        j["bindings"] = readBindings(o.toggle->onValueChanged);
        j["handlers"] = o.toggle->onValueChanged.handlerCount();
    }
    if (o.textInput) {
        j["inputText"] = o.textInput->text;
        j["placeholder"] = o.textInput->placeholder;
        j["interactable"] = o.textInput->interactable;
        j["focused"] = o.textInput->focused;
    }
    if (!o.components().empty()) {
        json types = json::array();
        for (const auto& c : o.components()) types.push_back(c->typeName());
        j["components"] = types;
    }
    return j;
}

json readComponent(const ScreenManager& screens, Component& component) {
    Reader reader(screens, component.typeName());
    component.describe(reader);
    return {{"type", component.typeName()},
            {"path", screens.pathOf(component.object())},
            {"fields", reader.values},
            {"operations", reader.operations}};
}

}  // namespace platform
