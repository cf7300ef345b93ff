// Copying a subtree from a template: widgets, components and every kind of reference a
// component holds, which must point into the copy wherever they pointed into the template.
#include <gtest/gtest.h>

#include "platform/scene/layout_loader.h"
#include "platform/services/pictures.h"

namespace platform {
namespace {

using nlohmann::json;

// Declares one field of each reference kind, single and in lists, plus plain numbers. describe()
// serves both sides: the loader fills the fields through it, and cloning pairs template and copy
// by field name and type. A field missing from describe() would keep its default in the copy.
class Holder : public Component {
public:
    std::string typeName() const override { return "Holder"; }
    void describe(Fields& f) override {
        // The member has a trailing underscore because object() is already a method of Component,
        // and a member named object would hide it.
        f.field("object", object_);
        f.field("outside", outside);
        f.field("image", image);
        f.field("texture", texture);
        f.field("label", label);
        f.field("button", button);
        f.field("toggle", toggle);
        f.field("input", input);
        f.field("sound", sound);
        f.field("objects", objects);
        f.field("buttons", buttons);
        f.field("toggles", toggles);
        f.field("labels", labels);
        f.field("numbers", numbers);
    }
    GameObject* object_ = nullptr;
    GameObject* outside = nullptr;
    Image* image = nullptr;
    TextureImage* texture = nullptr;
    Label* label = nullptr;
    Button* button = nullptr;
    Toggle* toggle = nullptr;
    TextInput* input = nullptr;
    SoundPlayer* sound = nullptr;
    std::vector<GameObject*> objects;
    std::vector<Button*> buttons;
    std::vector<Toggle*> toggles;
    std::vector<Label*> labels;
    std::vector<std::int32_t> numbers;
};

// A Canvas with two children: Template, the subtree to be cloned, and Elsewhere, its sibling,
// which gives the fields a target outside the copy.
json templateLayout() {
    // Art carries both an image and a texture, so a field naming Art must be resolved by its
    // widget type and not by the object alone.
    json parts = json::array({
        {{"name", "Art"}, {"image", {{"color", "#FF0000"}}}, {"texture", json::object()}},
        {{"name", "Text"}, {"label", {{"text", "hello"}}}},
        {{"name", "Press"}, {"button", json::object()}},
        {{"name", "Check"}, {"toggle", {{"checkmark", "Mark"}}}, {"children", {{{"name", "Mark"}}}}},
        {{"name", "Entry"}, {"input", {{"maxLength", 3}}}},
        {{"name", "Noise"}, {"sound", json::object()}},
    });
    // These paths start at the screen's root, while the tests look objects up relative to the
    // copy, as in "Art". The list "objects" mixes a target inside the template with one outside,
    // so each element has to be decided separately.
    json fields = {{"object", "Canvas/Template/Art"},
                   {"outside", "Canvas/Elsewhere"},
                   {"image", "Canvas/Template/Art"},
                   {"texture", "Canvas/Template/Art"},
                   {"label", "Canvas/Template/Text"},
                   {"button", "Canvas/Template/Press"},
                   {"toggle", "Canvas/Template/Check"},
                   {"input", "Canvas/Template/Entry"},
                   {"sound", "Canvas/Template/Noise"},
                   {"objects", {"Canvas/Template/Art", "Canvas/Elsewhere"}},
                   {"buttons", {"Canvas/Template/Press"}},
                   {"toggles", {"Canvas/Template/Check"}},
                   {"labels", {"Canvas/Template/Text"}},
                   {"numbers", {4, 5}}};
    return {{"root",
             {{"name", "Canvas"},
              {"children",
               {{{"name", "Template"}, {"children", parts}, {"components", {{{"type", "Holder"}, {"fields", fields}}}}},
                {{"name", "Elsewhere"}}}}}}};
}

class CloneTest : public ::testing::Test {
protected:
    // Holder must be registered before the layout is loaded, and cloning needs it again:
    // copyComponents skips a component whose type the registry can't create, which would leave
    // created empty.
    CloneTest() {
        registry.add<Holder>();
        LayoutContext context{registry, pictures, "layouts/Clone.json"};
        loadLayout(templateLayout(), screen, context);
        source = screen.find("Canvas/Template");
        copy = cloneObject(*source, registry, created);
    }
    // Takes the widget as a pointer to member, so one helper serves each kind. The path must
    // exist, as the result of find() is dereferenced at once.
    template <class W>
    W* in(GameObject& root, const char* path, std::unique_ptr<W> GameObject::*member) {
        return (root.find(path)->*member).get();
    }

    ComponentRegistry registry;
    MemoryPictures pictures;
    Screen screen;
    // Points into the tree that screen owns; the copy has its own owner below and is never added
    // to the screen.
    GameObject* source = nullptr;
    std::vector<Component*> created;
    std::unique_ptr<GameObject> copy;
};

TEST_F(CloneTest, CopiesWidgetsAndComponentsInTreeOrder) {
    ASSERT_EQ(created.size(), 1u);
    // created holds plain pointers to components the copy owns, so they are valid only while the
    // copy lives.
    EXPECT_EQ(created[0], copy->getComponent<Holder>());
    EXPECT_EQ(copy->name(), "Template");
    EXPECT_EQ(copy->find("Text")->label->text, "hello");
    // FF is 255 / 255 = 1 and 00 is 0; the six-digit form leaves alpha at 1.
    EXPECT_EQ(copy->find("Art")->image->color, (Color{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(copy->find("Entry")->textInput->maxLength, 3);
    // Button::click() hands owner to its event, so an owner still pointing at the template would
    // run the copy's clicks on the wrong object.
    EXPECT_EQ(copy->find("Press")->button->owner, copy->find("Press"));
    // This reference sits in a widget, not in a component, and has to be redirected as well.
    EXPECT_EQ(copy->find("Check")->toggle->checkmark, copy->find("Check/Mark"));
}

TEST_F(CloneTest, EveryReferenceIntoTheTemplatePointsIntoTheCopy) {
    const Holder& h = *copy->getComponent<Holder>();
    GameObject& c = *copy;
    EXPECT_EQ(h.object_, c.find("Art"));
    EXPECT_EQ(h.outside, screen.find("Canvas/Elsewhere"));  // outside the template: kept
    // Compares addresses, not contents: a pointer left on the template's image would look equal by
    // value and still be wrong.
    EXPECT_EQ(h.image, in(c, "Art", &GameObject::image));
    EXPECT_EQ(h.texture, in(c, "Art", &GameObject::textureImage));
    EXPECT_EQ(h.label, in(c, "Text", &GameObject::label));
    EXPECT_EQ(h.button, in(c, "Press", &GameObject::button));
    EXPECT_EQ(h.toggle, in(c, "Check", &GameObject::toggle));
    EXPECT_EQ(h.input, in(c, "Entry", &GameObject::textInput));
    EXPECT_EQ(h.sound, in(c, "Noise", &GameObject::soundPlayer));
    EXPECT_EQ(h.objects, (std::vector<GameObject*>{c.find("Art"), screen.find("Canvas/Elsewhere")}));
    EXPECT_EQ(h.buttons, (std::vector<Button*>{in(c, "Press", &GameObject::button)}));
    EXPECT_EQ(h.toggles, (std::vector<Toggle*>{in(c, "Check", &GameObject::toggle)}));
    EXPECT_EQ(h.labels, (std::vector<Label*>{in(c, "Text", &GameObject::label)}));
    EXPECT_EQ(h.numbers, (std::vector<std::int32_t>{4, 5}));
}

TEST_F(CloneTest, CodeHandlersStayWithTheTemplate) {
    // The fixture cloned the template before this handler existed, so a second clone is needed to
    // see what happens to it.
    source->find("Press")->button->onClick.add([] {});
    auto second = cloneObject(*source, registry, created);
    EXPECT_EQ(second->find("Press")->button->onClick.handlerCount(), 0u);
    // The handlers are dropped from the copied widget's own event, which leaves the template's
    // untouched.
    EXPECT_EQ(source->find("Press")->button->onClick.handlerCount(), 1u);
}

}  // namespace
}  // namespace platform
