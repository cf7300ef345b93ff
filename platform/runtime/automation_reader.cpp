/*
 * Turns scene objects, components and event bindings into JSON by letting each widget or component
 * describe itself to a visitor. The visitor gathers values and operation names while `describe`
 * runs, and the two readers then build their reply from what it gathered. References are written
 * as scene paths, which is why the visitor carries the screen manager: a pointer is only compared
 * with addresses found in the loaded screens, so a stale one can still be reported.
 */
#include "platform/runtime/automation_reader.h"

#include "platform/scene/references.h"
#include "platform/services/log.h"

namespace platform {

using nlohmann::json;

namespace {

const char* alignName(HAlign a) { return a == HAlign::Left ? "left" : a == HAlign::Right ? "right" : "center"; }
const char* valignName(VAlign a) { return a == VAlign::Top ? "top" : a == VAlign::Bottom ? "bottom" : "middle"; }

// The path of the loaded object a reference points at, found by looking, never by following
// the pointer: "(gone)" when no loaded object is or carries it.
template <class Target>
json referencePath(const ScreenManager& screens, Target* target) {
    // An unset reference reads as JSON null, which keeps it apart from "(gone)", a pointer that is
    // set but matches nothing loaded.
    if (!target) return nullptr;
    for (Screen* s : screens.screens())
        for (const auto& root : s->roots) {
            json found;
            forEachObject(*root, [&](GameObject& o) {
                // The walk goes on after a match, so this makes the remaining visits do nothing
                // and the first match stands.
                if (!found.is_null()) return;
                if constexpr (std::is_same_v<Target, GameObject>) {
                    if (&o == target) found = screens.pathOf(o);
                } else if (widgetOf<Target>(o) == target) {
                    found = screens.pathOf(o);
                }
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
    void visitField(std::string_view name, FieldRef ref, FieldUse) override {
        // The variant holds a typed pointer to the field, and its type picks the `read` overload.
        // A new field type therefore needs an overload here before this compiles.
        values[std::string(name)] = std::visit([this](auto* v) { return read(v); }, ref);
    }
    // A reader is game code: one that throws is logged and shows null, and the rest still show.
    void visitReadOnly(std::string_view name, FieldReader reader) override {
        // Indexing creates the entry as null before the reader runs, so a throw still leaves the
        // name in the reply.
        json& value = values[std::string(name)];
        try {
            value = reader();
        } catch (const std::exception& e) {
            log::error("Exception in " + typeName_ + "." + std::string(name) + ": " + e.what());
        } catch (...) {
            log::error("Unknown exception in " + typeName_ + "." + std::string(name));
        }
    }
    // Only the name is kept; describing a component runs none of its operations.
    void visitOperation(std::string_view name, Operation) override { operations.push_back(std::string(name)); }

private:
    json read(bool* v) { return *v; }
    json read(std::int32_t* v) { return *v; }
    json read(float* v) { return *v; }
    json read(std::string* v) { return *v; }
    json read(Color* v) { return toHex(*v); }
    json read(Sprite* v) { return *v ? json((*v)->name) : json(); }
    json read(SoundClip* v) { return v->name; }
    json read(Event* v) { return readBindings(*v); }
    json read(HAlign* v) { return alignName(*v); }
    json read(VAlign* v) { return valignName(*v); }
    template <class T>
        requires std::is_class_v<T>
    json read(T** v) {
        return referencePath(screens_, *v);
    }
    template <class T>
    json read(std::vector<T>* v) {
        json out = json::array();
        // Elements go through the same overloads as single fields, so a list of references becomes
        // a list of paths, with null or "(gone)" where an element has no loaded target.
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

// The object's own values, then each widget's described fields as a block under its layout
// key; the first widget that names a field also shows it at the top ("text", "isOn", "color").
json readObject(const ScreenManager& screens, GameObject& o) {
    json j = {{"path", screens.pathOf(o)},
              {"active", o.activeSelf()},
              {"visible", o.activeInHierarchy()},
              {"rect", {o.worldRect.x, o.worldRect.y, o.worldRect.w, o.worldRect.h}},
              {"scale", {o.scaleX, o.scaleY}},
              {"rotation", o.rotation}};
    describeWidgets(o, [&](const char* key, auto& widget) {
        Reader reader(screens, key);
        widget.describe(reader);
        // Names already present are kept, so a widget field called "rect" can't replace the
        // object's own. The copying has to come before the block below is moved out of the reader.
        for (const auto& [name, value] : reader.values.items())
            if (!j.contains(name)) j[name] = value;
        j[key] = std::move(reader.values);
    });
    if (!o.components().empty()) {
        json types = json::array();
        for (const auto& c : o.components()) types.push_back(c->typeName());
        j["components"] = types;
    }
    return j;
}

json readComponent(const ScreenManager& screens, Component& component) {
    // The type name serves as the prefix when a throwing reader is logged, as in "Leaver.broken".
    Reader reader(screens, component.typeName());
    component.describe(reader);
    return {{"type", component.typeName()},
            {"path", screens.pathOf(component.object())},
            {"fields", reader.values},
            {"operations", reader.operations}};
}

}  // namespace platform
