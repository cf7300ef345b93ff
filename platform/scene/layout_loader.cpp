/*
 * Turns a JSON layout into the object tree of a screen, in two passes. The first walks the nodes,
 * makes the objects with empty widgets and components, and queues the JSON values meant for them.
 * The second assigns those values once the tree is complete, so a reference may point forward,
 * backward or into another branch. Assignment runs through describe(): the widget or component
 * offers its fields, and a visitor fills them from the JSON. Event bindings met on the way are
 * collected and checked last. Mistakes are thrown as LayoutError with file and path, but a picture
 * that is not found is only logged.
 */
#include "platform/scene/layout_loader.h"

#include <map>
#include <set>

#include "platform/scene/layout_values.h"
#include "platform/services/log.h"
#include "platform/services/pictures.h"

namespace platform {

using nlohmann::json;

// An empty path stands for the layout as a whole. A message reads like "file: Canvas/Card:
// children is a list".
LayoutError::LayoutError(const std::string& file, const std::string& path, const std::string& reason)
    : std::runtime_error(file + ": " + (path.empty() ? "(layout)" : path) + ": " + reason) {}

namespace {

// The widget keys here must match those of forEachWidgetKind: a new widget kind needs its key in
// both places, or node() refuses the block as unknown. "comment" is accepted and not read.
const std::set<std::string> nodeKeys = {"name",  "rect",    "fill",   "active",   "scale",    "rotation",
                                        "image", "texture", "label",  "button",   "toggle",   "input",
                                        "sound", "arrange", "spacing", "padding", "scroll",   "children",
                                        "components", "comment", "focusOrder"};

const std::set<std::string> layoutKeys = {"screen", "root", "roots", "comment"};
const std::set<std::string> componentKeys = {"type", "fields"};
const std::set<std::string> bindingKeys = {"object", "component", "call", "arg"};

// Roots have depth 0, so 64 is the deepest child level allowed. One object level takes two JSON
// levels, the "children" list and the node in it, which is why the JSON limit below is 2 * 64 + 16
// = 144.
constexpr int maxNesting = 64;
// Room for that many objects with their widgets and fields; a deeper value would run the
// stack out where the loader copies or prints it.
constexpr std::size_t maxJsonDepth = 2 * maxNesting + 16;

// A component waiting for its values. Its object owns it, and the pointer stays good while the
// tree is put together because only owning pointers are moved.
struct PendingComponent {
    Component* component;
    std::string path;
    json fields;
};

// A widget's block, assigned once the whole tree is there: a widget may name an object below
// its own (a toggle's check mark).
struct PendingWidget {
    GameObject* object;
    std::string path;
    std::string key;
    json values;
};

// Holds the state of one load. Call node() for the roots and put them into the screen, then call
// resolve() once: it looks references up in the screen, so a root not yet added there would not be
// found.
class Builder {
public:
    Builder(Screen& screen, LayoutContext& context) : screen_(screen), context_(context) {}

    std::unique_ptr<GameObject> node(const json& n, const std::string& parentPath, int depth = 0);
    void resolve();
    // The order is that of queueing: node() finishes the children before it adds an object's own
    // components, so a child's component comes before its parent's.
    std::vector<Component*> components() const {
        std::vector<Component*> out;
        for (const auto& p : pending_) out.push_back(p.component);
        return out;
    }

    // Being [[noreturn]], it lets functions with a result, such as hAlign(), end in a call to it
    // without a return.
    [[noreturn]] void fail(const std::string& path, const std::string& reason) const {
        throw LayoutError(context_.file, path, reason);
    }

    // A path within the screen, or below `base` when one is given.
    GameObject* object(const std::string& fromPath, const json& ref, GameObject* base = nullptr) const {
        if (!ref.is_string()) fail(fromPath, "an object reference must be a path text, got " + ref.dump());
        // With a base of "Canvas/Sound", the reference "Check" means "Canvas/Sound/Check"; without
        // a base the same object has to be written out from the root.
        auto* found = base ? base->find(ref.get<std::string>()) : screen_.find(ref.get<std::string>());
        if (!found) {
            fail(fromPath, "no object at path \"" + ref.get<std::string>() + "\"" + (base ? " below it" : ""));
        }
        return found;
    }

    Color color(const std::string& path, const json& v) const;
    Sprite sprite(const std::string& path, const json& v) const;
    std::int32_t whole(const std::string& path, const json& v, const std::string& what = {}) const;
    Screen& screen() const { return screen_; }
    LayoutContext& context() const { return context_; }

    std::vector<EventBinding> bindings(const std::string& path, const json& list);
    // Refuses a key of `values` outside `known`.
    void onlyKeys(const std::string& path, const json& values, const std::set<std::string>& known,
                  const std::string& what) const;

private:
    void widgets(GameObject& o, const json& n, const std::string& path);
    // Assigns `values` through the described fields; an unknown key or a required field left
    // out is an error naming `what` ("component Cards", "label").
    template <class Described>
    void assign(Described& target, const std::string& path, const json& values, GameObject* base,
                const std::string& what);

    Screen& screen_;
    LayoutContext& context_;
    std::vector<PendingComponent> pending_;
    std::vector<PendingWidget> widgets_;
    std::vector<std::pair<std::string, EventBinding>> allBindings_;
};

// A text that does not parse falls through to the error at the end. Channels of a list are stored
// as written, and a list of three leaves alpha at the default of Color.
Color Builder::color(const std::string& path, const json& v) const {
    if (v.is_string()) {
        if (auto c = parseHexColor(v.get<std::string>())) return *c;
    } else if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        Color c;
        float* channels[] = {&c.r, &c.g, &c.b, &c.a};
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) fail(path, "a colour channel must be a number");
            *channels[i] = v[i].get<float>();
        }
        return c;
    }
    fail(path, "a colour is \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a], got " + v.dump());
}

Sprite Builder::sprite(const std::string& path, const json& v) const {
    if (v.is_null()) return nullptr;
    if (!v.is_string()) fail(path, "a picture is named by a text, got " + v.dump());
    auto found = context_.pictures.get(v.get<std::string>());
    // A missing picture does not stop the load: it is logged and the field gets the empty result,
    // the same as for null.
    if (!found) log::error(context_.file + ": " + path + ": no picture named \"" + v.get<std::string>() + "\"");
    return found;
}

// Every whole number of the engine is 32 bits; a layout may write 16 or 16.0, but a number
// out of range or with a fraction is an error, not a value cut to fit.
std::int32_t Builder::whole(const std::string& path, const json& v, const std::string& what) const {
    if (auto n = wholeNumber(v)) return *n;
    fail(path, (what.empty() ? std::string("expected a whole number") : what + " must be a whole number") + ", got " +
                   v.dump());
}

std::vector<EventBinding> Builder::bindings(const std::string& path, const json& list) {
    std::vector<EventBinding> out;
    if (!list.is_array()) fail(path, "an event is a list of bindings");
    for (const auto& b : list) {
        if (!b.is_object() || !b.contains("object") || !b.contains("component") || !b.contains("call"))
            fail(path, "a binding needs \"object\", \"component\" and \"call\"");
        onlyKeys(path, b, bindingKeys, "a binding");
        EventBinding binding{b["object"].get<std::string>(), b["component"].get<std::string>(),
                             b["call"].get<std::string>(), b.value("arg", json())};
        // Copied before the move below takes the contents away. The event keeps one binding and
        // this list keeps the other, because the target can only be checked when the tree and the
        // components are complete.
        allBindings_.emplace_back(path, binding);
        out.push_back(std::move(binding));
    }
    return out;
}

void Builder::onlyKeys(const std::string& path, const json& values, const std::set<std::string>& known,
                       const std::string& what) const {
    for (const auto& [key, value] : values.items())
        if (!known.count(key)) fail(path, what + " has no key \"" + key + "\"");
}

HAlign hAlign(const Builder& b, const std::string& path, const std::string& s) {
    if (s == "left") return HAlign::Left;
    if (s == "center") return HAlign::Center;
    if (s == "right") return HAlign::Right;
    b.fail(path, "align is left, center or right, got \"" + s + "\"");
}

VAlign vAlign(const Builder& b, const std::string& path, const std::string& s) {
    if (s == "top") return VAlign::Top;
    if (s == "middle") return VAlign::Middle;
    if (s == "bottom") return VAlign::Bottom;
    b.fail(path, "valign is top, middle or bottom, got \"" + s + "\"");
}

// A single number counts for the four sides: 8 gives {8, 8, 8, 8}. An entry of the list that is
// not a number raises a JSON exception, which node() turns into a LayoutError.
Margins margins(const Builder& b, const std::string& path, const json& v) {
    if (v.is_number()) {
        float m = v.get<float>();
        return {m, m, m, m};
    }
    if (v.is_array() && v.size() == 4)
        return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
    b.fail(path, "margins are a number or [left, top, right, bottom]");
}

void Builder::widgets(GameObject& o, const json& n, const std::string& path) {
    forEachWidgetKind([&](const char* key, const char* kind, auto member) {
        // Checked first because reading an absent key of a const JSON object is undefined. The
        // widget is created now, still with its defaults, so that fields assigned later can
        // already point to it.
        if (!n.contains(key)) return;
        const json& block = n[key];
        if (!block.is_object()) fail(path, std::string("the ") + kind + " is an object of its properties");
        (o.*member) = std::make_unique<typename std::remove_reference_t<decltype(o.*member)>::element_type>();
        widgets_.push_back({&o, path, key, block});
    });
}

// Builds one object and, by recursion, what is below it. Errors go under the parent's path until
// the name is known; then the path grows by it, so "Corner" below "Canvas/Card" becomes
// "Canvas/Card/Corner".
std::unique_ptr<GameObject> Builder::node(const json& n, const std::string& parentPath, int depth) {
    // Far deeper than any screen, and far short of what would run the stack out.
    if (depth > maxNesting) fail(parentPath, "objects nest more than " + std::to_string(maxNesting) + " deep");
    if (!n.is_object()) fail(parentPath, "an object node must be a JSON object");
    if (!n.contains("name") || !n["name"].is_string()) fail(parentPath, "an object node needs a \"name\"");
    auto o = std::make_unique<GameObject>(n["name"].get<std::string>());
    std::string path = parentPath.empty() ? o->name() : parentPath + "/" + o->name();
    for (const auto& [key, value] : n.items())
        if (!nodeKeys.count(key)) fail(path, "unknown key \"" + key + "\"");
    // The conversions inside throw JSON exceptions that do not know the object's path, so they are
    // thrown again with it. A LayoutError from fail() is no JSON exception and passes through
    // unchanged.
    try {
        if (n.contains("rect")) {
            const auto& r = n["rect"];
            if (!r.is_array() || r.size() != 4) fail(path, "rect is [x, y, w, h]");
            o->rect = {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
        }
        // false is the same as leaving the key out, true stretches with zero margins, and a number
        // or a list gives the margins: 10 leaves 10 units free on each side.
        if (n.contains("fill") && n["fill"] != false)
            o->fill = n["fill"].is_boolean() ? Margins{} : margins(*this, path, n["fill"]);
        o->setActive(n.value("active", true));
        if (n.contains("scale")) {
            const auto& s = n["scale"];
            if (s.is_number()) o->scaleX = o->scaleY = s.get<float>();
            else if (s.is_array() && s.size() == 2) o->scaleX = s[0].get<float>(), o->scaleY = s[1].get<float>();
            else fail(path, "scale is a number or [x, y]");
        }
        o->rotation = n.value("rotation", 0.0f);
        if (n.contains("arrange")) {
            auto a = n["arrange"].get<std::string>();
            if (a == "vertical") o->arrangement.direction = Arrange::Vertical;
            else if (a == "horizontal") o->arrangement.direction = Arrange::Horizontal;
            else fail(path, "arrange is vertical or horizontal, got \"" + a + "\"");
        }
        o->arrangement.spacing = n.value("spacing", 0.0f);
        if (n.contains("padding")) o->arrangement.padding = margins(*this, path, n["padding"]);
        o->arrangement.scroll = n.value("scroll", false);
        if (n.contains("focusOrder")) {
            if (!n["focusOrder"].is_number_integer()) fail(path, "focusOrder is a whole number");
            o->focusOrder = n["focusOrder"].get<int>();
        }
        widgets(*o, n, path);
        // Must follow widgets(): it sets the owner only on controls that exist by then.
        o->bindWidgets();
    } catch (const json::exception& e) {
        fail(path, std::string("wrong value type: ") + e.what());
    }
    // Set before the children are added, since addChild() overwrites the screen of the child's
    // whole subtree with the one found here.
    o->setScreen(&screen_);
    if (n.contains("children")) {
        if (!n["children"].is_array()) fail(path, "children is a list");
        for (const auto& c : n["children"]) {
            auto child = node(c, path, depth + 1);
            o->addChild(std::move(child));
        }
    }
    if (n.contains("components")) {
        if (!n["components"].is_array()) fail(path, "components is a list");
        for (const auto& c : n["components"]) {
            if (!c.is_object() || !c.contains("type")) fail(path, "a component needs a \"type\"");
            if (!c["type"].is_string()) fail(path, "a component's \"type\" is a text, got " + c["type"].dump());
            onlyKeys(path, c, componentKeys, "a component");
            auto type = c["type"].get<std::string>();
            auto component = context_.registry.create(type);
            if (!component) fail(path, "unknown component type \"" + type + "\"");
            auto& added = o->addComponent(std::move(component));
            // A component without "fields" is queued with an empty object, not skipped, so that
            // resolve() still reports the required fields it lacks.
            pending_.push_back({&added, path, c.value("fields", json::object())});
        }
    }
    return o;
}

// Assigns the layout's values to the fields a component or a widget declares.
class Assigner : public Fields {
public:
    // A widget names objects below its own object, `base`; a component names them in the screen.
    Assigner(Builder& builder, const std::string& path, const json& values, GameObject* base)
        : b_(builder), path_(path), values_(values), base_(base) {}

    // Keys of the layout that matched a described field; Builder::assign() treats the remaining
    // ones as mistakes.
    std::set<std::string> used;
    std::vector<std::string> missing;  // required, and not in the layout

protected:
    void visitField(std::string_view name, FieldRef ref, FieldUse use) override {
        auto key = std::string(name);
        // An optional field left out is not touched and keeps the value its owner gave it.
        if (!values_.contains(key)) {
            if (use == FieldUse::Required) missing.push_back(key);
            return;
        }
        used.insert(key);
        key_ = key;
        const json& v = values_[key];
        // A component's field is named in the path; a widget's is its object's own.
        std::string where = base_ ? path_ : path_ + " field " + key;
        try {
            // The type of the pointer picks the assign() overload. A type added to FieldRef needs
            // an overload here too, or this call does not compile.
            std::visit([&](auto* target) { assign(where, target, v); }, ref);
        } catch (const json::exception& e) {
            b_.fail(where, std::string("wrong value type: ") + e.what());
        }
    }

private:
    // Finds the object at the path and returns the widget it carries. The pointer does not own:
    // the widget lives as long as its object keeps it.
    template <class W>
    W* widget(const std::string& where, const json& v, std::unique_ptr<W> GameObject::*member, const char* kind) const {
        GameObject* o = b_.object(where, v);
        if (!((*o).*member)) b_.fail(where, "object \"" + v.get<std::string>() + "\" has no " + kind);
        return ((*o).*member).get();
    }

    void assign(const std::string&, bool* t, const json& v) { *t = v.get<bool>(); }
    // The path of a widget's error does not name the field, so the key is passed along to be named
    // in the message. A component's path already ends in "field" and the key.
    void assign(const std::string& w, std::int32_t* t, const json& v) { *t = b_.whole(w, v, base_ ? key_ : ""); }
    void assign(const std::string&, float* t, const json& v) { *t = v.get<float>(); }
    void assign(const std::string&, std::string* t, const json& v) { *t = v.get<std::string>(); }
    void assign(const std::string& w, Color* t, const json& v) { *t = b_.color(w, v); }
    void assign(const std::string& w, Sprite* t, const json& v) { *t = b_.sprite(w, v); }
    void assign(const std::string&, SoundClip* t, const json& v) { t->name = v.get<std::string>(); }
    void assign(const std::string& w, GameObject** t, const json& v) { *t = b_.object(w, v, base_); }
    void assign(const std::string& w, Event* t, const json& v) { t->setBindings(b_.bindings(w, v)); }
    void assign(const std::string& w, HAlign* t, const json& v) { *t = hAlign(b_, w, v.get<std::string>()); }
    void assign(const std::string& w, VAlign* t, const json& v) { *t = vAlign(b_, w, v.get<std::string>()); }
    void assign(const std::string& w, Image** t, const json& v) { *t = widget(w, v, &GameObject::image, "image"); }
    void assign(const std::string& w, TextureImage** t, const json& v) {
        *t = widget(w, v, &GameObject::textureImage, "texture image");
    }
    void assign(const std::string& w, Label** t, const json& v) { *t = widget(w, v, &GameObject::label, "label"); }
    void assign(const std::string& w, Button** t, const json& v) { *t = widget(w, v, &GameObject::button, "button"); }
    void assign(const std::string& w, Toggle** t, const json& v) { *t = widget(w, v, &GameObject::toggle, "toggle"); }
    void assign(const std::string& w, TextInput** t, const json& v) {
        *t = widget(w, v, &GameObject::textInput, "text input");
    }
    void assign(const std::string& w, SoundPlayer** t, const json& v) {
        *t = widget(w, v, &GameObject::soundPlayer, "sound player");
    }
    // The layout's list replaces the defaults instead of adding to them. `each` converts one
    // entry, and an entry it refuses ends the load.
    template <class T, class F>
    void list(const std::string& w, std::vector<T>* t, const json& v, F each) {
        if (!v.is_array()) b_.fail(w, "expected a list");
        t->clear();
        for (const auto& e : v) t->push_back(each(e));
    }
    void assign(const std::string& w, std::vector<GameObject*>* t, const json& v) {
        list(w, t, v, [&](const json& e) { return b_.object(w, e); });
    }
    void assign(const std::string& w, std::vector<Button*>* t, const json& v) {
        list(w, t, v, [&](const json& e) { return widget(w, e, &GameObject::button, "button"); });
    }
    void assign(const std::string& w, std::vector<Toggle*>* t, const json& v) {
        list(w, t, v, [&](const json& e) { return widget(w, e, &GameObject::toggle, "toggle"); });
    }
    void assign(const std::string& w, std::vector<Label*>* t, const json& v) {
        list(w, t, v, [&](const json& e) { return widget(w, e, &GameObject::label, "label"); });
    }
    void assign(const std::string& w, std::vector<std::int32_t>* t, const json& v) {
        list(w, t, v, [&](const json& e) { return b_.whole(w, e); });
    }
    void assign(const std::string& w, std::vector<std::string>* t, const json& v) {
        list(w, t, v, [](const json& e) { return e.get<std::string>(); });
    }
    void assign(const std::string& w, std::vector<Sprite>* t, const json& v) {
        // A picture that is not found still takes its place as an empty entry, so the later ones
        // keep their index.
        list(w, t, v, [&](const json& e) { return b_.sprite(w, e); });
    }

    Builder& b_;
    // Path and values are borrowed from Builder::assign(), so an Assigner must not outlive that
    // call.
    const std::string& path_;
    const json& values_;
    // Null for a component. Besides resolving references, it decides how the place of an error is
    // worded.
    GameObject* base_;
    std::string key_;
};

}  // namespace

// Defined down here because it needs the complete Assigner. Keys are compared in both directions
// after describe() has run: those in the layout that no field took, then required fields that the
// layout lacks.
template <class Described>
void Builder::assign(Described& target, const std::string& path, const json& values, GameObject* base,
                     const std::string& what) {
    if (!values.is_object()) fail(path, "the fields of " + what + " are an object");
    Assigner assigner(*this, path, values, base);
    target.describe(assigner);
    // The Assigner records only fields, so a layout that tries to set a read-only value or an
    // operation by name is refused here as well.
    for (const auto& [key, value] : values.items())
        if (!assigner.used.count(key)) fail(path, what + " has no field \"" + key + "\"");
    for (const auto& key : assigner.missing) fail(path, what + " needs the field \"" + key + "\"");
}

// Works through the queues in a fixed order: widgets, check marks, components, bindings. Bindings
// have to come last because assigning the event fields of widgets and components is what fills
// their list.
void Builder::resolve() {
    for (const auto& w : widgets_) {
        // The walk visits each widget the object carries, and the key picks the one this block
        // belongs to; an object with an image and a label has two blocks in the queue.
        describeWidgets(*w.object, [&](const char* key, auto& widget) {
            if (w.key == key) assign(widget, w.path, w.values, w.object, std::string("the ") + key);
        });
        // The layout names the picture; code that changes it later sets only the picture.
        if (w.key == "image" && w.values.contains("sprite")) w.object->image->spriteName = argString(w.values["sprite"]);
    }
    // The check mark follows the toggle's isOn, whatever "active" says on its own node: a toggle
    // that is off hides it.
    for (const auto& w : widgets_) {
        Toggle* toggle = w.object->toggle.get();
        if (w.key == "toggle" && toggle->checkmark) toggle->checkmark->setActive(toggle->isOn);
    }
    for (auto& p : pending_) assign(*p.component, p.path, p.fields, nullptr, "component " + p.component->typeName());
    // Object, component and operation are looked up now, so a misspelt name stops the load instead
    // of showing when the control is used. Of several components of one type on the object, the
    // first is the one checked.
    for (const auto& [path, binding] : allBindings_) {
        GameObject* target = screen_.find(binding.object);
        if (!target) fail(path, "binding names no object at \"" + binding.object + "\"");
        Component* component = target->getComponent(binding.component);
        if (!component) fail(path, "binding: object \"" + binding.object + "\" has no " + binding.component);
        auto names = operationNames(*component);
        if (std::find(names.begin(), names.end(), binding.call) == names.end())
            fail(path, "binding: " + binding.component + " has no operation \"" + binding.call + "\"");
    }
}

// Depth is checked before the values are copied or printed. A layout may have both "root" and
// "roots"; the single root then comes first. If a later step throws, roots already added stay in
// the screen.
std::vector<Component*> loadLayout(const json& layout, Screen& screen, LayoutContext& context) {
    Builder builder(screen, context);
    if (nestsDeeperThan(layout, maxJsonDepth)) builder.fail("", "values nest more than " + std::to_string(maxJsonDepth) + " deep");
    if (!layout.is_object() || (!layout.contains("root") && !layout.contains("roots")))
        builder.fail("", "a layout needs a \"root\" object or a \"roots\" list");
    builder.onlyKeys("", layout, layoutKeys, "a layout");
    if (layout.contains("root")) screen.roots.push_back(builder.node(layout["root"], ""));
    if (layout.contains("roots")) {
        if (!layout["roots"].is_array()) builder.fail("", "\"roots\" is a list of objects");
        for (const auto& root : layout["roots"]) screen.roots.push_back(builder.node(root, ""));
    }
    builder.resolve();
    // The pointers belong to the objects of the screen and are valid only as long as those keep
    // their components.
    return builder.components();
}

}  // namespace platform
