// A layout with a wrong value anywhere is refused with the file, the object path and the
// reason, and never crashes the loader or escapes it as anything but a LayoutError.
#include <gtest/gtest.h>

#include "platform/scene/layout_loader.h"
#include "platform/services/log.h"
#include "platform/services/pictures.h"

namespace platform {
namespace {

using nlohmann::json;

// Declares a field of each shape the bad-value cases need: a whole number, a list of them, a text,
// a reference to a widget and a list of references. The cases address them by the names given in
// describe().
class Target : public Component {
public:
    std::string typeName() const override { return "Target"; }
    void describe(Fields& f) override {
        f.field("count", count);
        f.field("numbers", numbers);
        f.field("label", label);
        f.field("buttons", buttons);
        f.field("name", name);
        // Does nothing when called; it is here so that a binding in a test layout can name a real
        // operation of Target.
        f.operation("hit", [] {});
    }
    std::int32_t count = 0;
    std::vector<std::int32_t> numbers;
    Label* label = nullptr;
    std::vector<Button*> buttons;
    std::string name;
};

// A component that cannot work without its label.
class Needy : public Component {
public:
    std::string typeName() const override { return "Needy"; }
    void describe(Fields& f) override {
        // Required makes leaving the key out a load error, while count below may be left out; the
        // two together show that setting one field does not excuse the other.
        f.field("label", label, Required);
        f.field("count", count);
    }
    Label* label = nullptr;
    std::int32_t count = 0;
};

// Holds what a load needs and turns its outcome into one string, so that a test compares text
// whether the load succeeded, was refused or threw something else.
class LayoutLoaderTest : public ::testing::Test {
protected:
    // The sink is built on log, so log has to stay declared before it: members are constructed in
    // declaration order and destroyed in reverse.
    LayoutLoaderTest() : sink(log) {
        registry.add<Target>();
        registry.add<Needy>();
    }

    // The text of the LayoutError, or what else happened.
    std::string load(const json& layout) {
        // A new screen for each call, so the objects of one case cannot be found by the paths of
        // the next.
        Screen screen;
        screen.name = "Bad";
        // The context refers to the fixture's registry and pictures, and its file text is what the
        // expected messages start with.
        LayoutContext context{registry, pictures, "layouts/Bad.json"};
        try {
            loadLayout(layout, screen, context);
            return "loaded";
        } catch (const LayoutError& e) {
            // LayoutError derives from std::runtime_error, so this handler must stand before the
            // general one; behind it, a proper refusal would be reported as escaped.
            return e.what();
        } catch (const std::exception& e) {
            // The prefix keeps a stray exception from matching an expectation, even if its own
            // text happened to read the same.
            return std::string("escaped: ") + e.what();
        }
    }

    ComponentRegistry registry;
    MemoryPictures pictures;
    MemoryLog log;
    ScopedLogSink sink;
};

// A canvas holding one child, and components on the canvas.
json canvas(json child, json components = json::array()) {
    // The braces around child make a list of one, while components must already be a list, or the
    // wrong value under test. A child named X is thus found at "Canvas/X", and the components
    // belong to "Canvas".
    return {{"root", {{"name", "Canvas"}, {"children", {std::move(child)}}, {"components", std::move(components)}}}};
}

// Gives a component list with one Target, meant as the second argument of canvas(); errors in its
// fields are therefore reported at "Canvas".
json target(json fields) { return json::array({{{"type", "Target"}, {"fields", std::move(fields)}}}); }

// Each case puts one wrong value into a small layout. The path is "(layout)" while no named object
// has been reached, and a child that is no object is reported at its parent: children [5] under
// Canvas gives "Canvas: an object node must be a JSON object".
TEST_F(LayoutLoaderTest, WrongValueTypesNameTheFileThePathAndTheReason) {
    const json x = {{"name", "X"}};
    struct Case {
        json layout;
        std::string expected;  // after "layouts/Bad.json: "
    };
    // The numbers are chosen to go wrong if merely cast: 4294967296 is 2^32 and would wrap to 0 in
    // 32 bits, 1e100 and 1e300 exceed any integer type, and 2.5 would lose its fraction.
    const std::vector<Case> cases = {
        {json::array(), "(layout): a layout needs"},
        {{{"root", 5}}, "(layout): an object node must be a JSON object"},
        {{{"roots", 5}}, "(layout): \"roots\" is a list"},
        {{{"root", {{"name", 5}}}}, "(layout): an object node needs a \"name\""},
        {{{"root", {{"name", "Canvas"}, {"children", 5}}}}, "Canvas: children is a list"},
        {{{"root", {{"name", "Canvas"}, {"children", {5}}}}}, "Canvas: an object node must be a JSON object"},
        {{{"root", {{"name", "Canvas"}, {"components", 5}}}}, "Canvas: components is a list"},
        {canvas({{"name", "X"}, {"rect", "big"}}), "Canvas/X: rect is [x, y, w, h]"},
        {canvas({{"name", "X"}, {"rect", {0, 0, "wide", 1}}}), "Canvas/X: wrong value type"},
        {canvas({{"name", "X"}, {"active", "yes"}}), "Canvas/X: wrong value type"},
        {canvas({{"name", "X"}, {"label", {{"text", 5}}}}), "Canvas/X: wrong value type"},
        {canvas({{"name", "X"}, {"label", 5}}), "Canvas/X: the label is an object of its properties"},
        {canvas({{"name", "X"}, {"image", {{"sprite", 5}}}}), "Canvas/X: a picture is named by a text"},
        {canvas({{"name", "X"}, {"image", {{"slice", 1e300}}}}), "Canvas/X: slice must be a whole number"},
        {canvas({{"name", "X"}, {"input", {{"maxLength", 2.5}}}}), "Canvas/X: maxLength must be a whole number"},
        {canvas({{"name", "X"}, {"toggle", {{"checkmark", 5}}}}), "Canvas/X: an object reference must be a path text"},
        {canvas({{"name", "X"}, {"button", {{"onClick", 5}}}}), "Canvas/X: an event is a list of bindings"},
        {canvas({{"name", "X"}, {"button", {{"onClick", {{{"object", 5}, {"component", "Target"}, {"call", "hit"}}}}}}}),
         "Canvas/X: wrong value type"},
        {canvas(x, {{{"type", 5}}}), "Canvas: a component's \"type\" is a text"},
        {canvas(x, {5}), "Canvas: a component needs a \"type\""},
        {canvas(x, {{{"type", "Target"}, {"fields", 5}}}), "Canvas: the fields of component Target are an object"},
        {canvas(x, target({{"count", "five"}})), "Canvas field count: expected a whole number, got \"five\""},
        {canvas(x, target({{"count", 1e100}})), "Canvas field count: expected a whole number"},
        {canvas(x, target({{"count", 4294967296LL}})), "Canvas field count: expected a whole number"},
        {canvas(x, target({{"numbers", {1, -1e20}}})), "Canvas field numbers: expected a whole number"},
        {canvas(x, target({{"name", 5}})), "Canvas field name: wrong value type"},
        {canvas(x, target({{"label", 5}})), "Canvas field label: an object reference must be a path text"},
        {canvas(x, target({{"buttons", "Canvas/X"}})), "Canvas field buttons: expected a list"},
        {canvas(x, target({{"buttons", {5}}})), "Canvas field buttons: an object reference must be a path text"},
    };
    for (const auto& c : cases) {
        std::string got = load(c.layout);
        // With start position 0, rfind can only match at the front, so 0 means "begins with". The
        // expectations may stop early, as where the message goes on with the value it got.
        EXPECT_EQ(got.rfind("layouts/Bad.json: " + c.expected, 0), 0u) << c.layout.dump() << "\n  -> " << got;
    }
}

// A misspelt key anywhere is an error naming where it stands and the key, never ignored.
TEST_F(LayoutLoaderTest, UnknownKeysAnywhereNameThePathAndTheKey) {
    const json x = {{"name", "X"}};
    const json hit = {{"object", "Canvas"}, {"component", "Target"}, {"call", "hit"}};
    // A copy of a valid binding with one key too many, so that "args" is the only thing to object
    // to.
    json misspeltBinding = hit;
    misspeltBinding["args"] = 1;
    const struct {
        json layout;
        std::string expected;  // after "layouts/Bad.json: "
    } cases[] = {
        {canvas({{"name", "X"}, {"button", {{"onClik", {hit}}}}}), "Canvas/X: the button has no field \"onClik\""},
        {canvas({{"name", "X"}, {"label", {{"colour", "#FFFFFF"}}}}), "Canvas/X: the label has no field \"colour\""},
        {canvas({{"name", "X"}, {"input", {{"focused", true}}}}), "Canvas/X: the input has no field \"focused\""},
        {canvas({{"name", "X"}, {"button", {{"onClick", {misspeltBinding}}}}}), "Canvas/X: a binding has no key \"args\""},
        {canvas(x, {{{"type", "Target"}, {"feilds", json::object()}}}), "Canvas: a component has no key \"feilds\""},
        {canvas(x, target({{"cuont", 1}})), "Canvas: component Target has no field \"cuont\""},
        {{{"root", {{"name", "Canvas"}}}, {"rooot", 1}}, "(layout): a layout has no key \"rooot\""},
        {canvas({{"name", "X"}, {"rekt", {0, 0, 1, 1}}}), "Canvas/X: unknown key \"rekt\""},
    };
    for (const auto& c : cases) {
        // Compared whole, unlike the wrong-value cases: the misspelt key must be the end of the
        // message.
        EXPECT_EQ(load(c.layout), "layouts/Bad.json: " + c.expected) << c.layout.dump();
    }
}

TEST_F(LayoutLoaderTest, ARequiredFieldLeftOutIsALoadError) {
    // The empty object still gives X a label with its default properties, which the reference in
    // the second load needs as its target.
    const json labelled = {{"name", "X"}, {"label", json::object()}};
    EXPECT_EQ(load(canvas(labelled, {{{"type", "Needy"}, {"fields", {{"count", 2}}}}})),
              "layouts/Bad.json: Canvas: component Needy needs the field \"label\"");
    // A component's reference is a path from the root, "Canvas/X", and the field receives the
    // label that object carries.
    EXPECT_EQ(load(canvas(labelled, {{{"type", "Needy"}, {"fields", {{"label", "Canvas/X"}}}}})), "loaded");
}

// A check mark's path starts below the toggle, unlike a component's reference. "Mark" therefore
// finds Canvas/X/Mark, while "Canvas/X" is refused although an object stands at that path from the
// root.
TEST_F(LayoutLoaderTest, AToggleNamesItsCheckMarkBelowItself) {
    const json mark = {{"name", "Mark"}};
    const json toggle = {{"name", "X"}, {"toggle", {{"checkmark", "Mark"}, {"isOn", true}}}, {"children", {mark}}};
    Screen screen;
    LayoutContext context{registry, pictures, "layouts/Good.json"};
    // Called directly rather than through load(), whose screen is gone when it returns; here the
    // objects are looked at afterwards.
    loadLayout(canvas(toggle), screen, context);
    GameObject* x = screen.find("Canvas/X");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->toggle->checkmark, screen.find("Canvas/X/Mark"));
    EXPECT_TRUE(x->toggle->checkmark->activeSelf());
    EXPECT_EQ(load(canvas({{"name", "X"}, {"toggle", {{"checkmark", "Canvas/X"}}}})),
              "layouts/Bad.json: Canvas/X: no object at path \"Canvas/X\" below it");
}

TEST_F(LayoutLoaderTest, NestingIsBoundedSoADeepLayoutIsAnErrorNotAStackOverflow) {
    // Wraps one leaf in depth objects, so 64 gives 65 objects in a line, the deepest that loads.
    auto nested = [](int depth) {
        // Parsed from text: building it as values would copy the deep tree recursively.
        std::string text = R"({"root": )";
        for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
        text += R"({"name": "Leaf"})";
        for (int i = 0; i < depth; ++i) text += "]}";
        return json::parse(text + "}");
    };
    EXPECT_EQ(load(nested(64)), "loaded");
    // By the count in nestsDeeperThan, 65 wraps reach only level 2 * 65 + 3 = 133, below 144, so
    // it is the limit on objects that answers here. With 20000 wraps the limit on values answers
    // first, before any object path exists.
    std::string deep = load(nested(65));
    EXPECT_EQ(deep.rfind("layouts/Bad.json: N/N/", 0), 0u) << deep.substr(0, 80);
    EXPECT_NE(deep.find(": objects nest more than 64 deep"), std::string::npos);
    EXPECT_EQ(load(nested(20000)), "layouts/Bad.json: (layout): values nest more than 144 deep");
    // Deep values elsewhere, which the loader would copy or print.
    std::string deepList = std::string(200000, '[') + std::string(200000, ']');
    // Neither place nests objects, so the limit on objects would not catch them: one is a widget's
    // property, the other a component's field.
    for (const char* at : {R"({"root": {"name": "A", "image": {"color": %}}})",
                           R"({"root": {"name": "A", "components": [{"type": "Target", "fields": {"numbers": %}}]}})"}) {
        std::string text = at;
        text.replace(text.find('%'), 1, deepList);
        EXPECT_EQ(load(json::parse(text)), "layouts/Bad.json: (layout): values nest more than 144 deep");
    }
}

TEST_F(LayoutLoaderTest, FillIsMarginsOrTrueAndFalseMeansNone) {
    // One child for each form of fill: true is zero margins, a single number is a margin, a list
    // gives the sides with right in third place, and false leaves the object to its rect.
    json layout = {{"root",
                    {{"name", "Canvas"},
                     {"children",
                      {{{"name", "Whole"}, {"fill", true}},
                       {{"name", "Inset"}, {"fill", 8}},
                       {{"name", "Sides"}, {"fill", {1, 2, 3, 4}}},
                       {{"name", "Placed"}, {"fill", false}, {"rect", {1, 2, 3, 4}}}}}}}};
    Screen screen;
    LayoutContext context{registry, pictures, "layouts/Fill.json"};
    loadLayout(layout, screen, context);
    // Asserted rather than expected, because the next line dereferences the fill.
    ASSERT_TRUE(screen.find("Canvas/Whole")->fill);
    EXPECT_EQ(screen.find("Canvas/Whole")->fill->left, 0.0f);
    EXPECT_EQ(screen.find("Canvas/Inset")->fill->bottom, 8.0f);
    EXPECT_EQ(screen.find("Canvas/Sides")->fill->right, 3.0f);
    EXPECT_FALSE(screen.find("Canvas/Placed")->fill);
}

// Takes both ends of the 32-bit range, -2147483648 and 2147483647, and 16.0, which is stored as a
// floating-point number but has no fraction.
TEST_F(LayoutLoaderTest, WholeNumbersInRangeLoad) {
    json layout = canvas({{"name", "X"}, {"input", {{"maxLength", 16.0}}}},
                         target({{"count", -2147483648LL}, {"numbers", {2147483647LL, 0}}}));
    EXPECT_EQ(load(layout), "loaded");
}

}  // namespace
}  // namespace platform
