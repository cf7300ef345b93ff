// The tree queries the game asks of a scene: labels and images found in layout order,
// paths, and objects made from a template and taken away again.
#include <gtest/gtest.h>

#include "platform/runtime/task.h"
#include "platform/testing/test_engine.h"

namespace platform {
namespace {

using nlohmann::json;

json image(const std::string& name, json children = json::array()) {
    return {{"name", name}, {"image", {{"color", "#FFFFFF"}}}, {"children", std::move(children)}};
}

json labelled(const std::string& name, const std::string& text, json children = json::array()) {
    return {{"name", name}, {"label", {{"text", text}}}, {"children", std::move(children)}};
}

// Canvas (image)
//   Card (image)
//     Face                      no widget
//       Deep (label "deep")     reached first, depth first
//       Art (image, hidden)
//     Title (label "title")
//     Corner (image)
//   Other (label "other")
json treeLayout() {
    json face = {{"name", "Face"},
                 {"children", {labelled("Deep", "deep"), {{"name", "Art"}, {"active", false}, {"image", json::object()}}}}};
    json card = image("Card", {face, labelled("Title", "title"), image("Corner")});
    return {{"root", image("Canvas", {card, labelled("Other", "other")})}};
}

// Counts its start and keeps a task waiting, to see both go with its object.
class Waiter : public Component {
public:
    std::string typeName() const override { return "Waiter"; }
    void start() override { wait(); }
    Task wait() {
        co_await seconds(1.0f);
        ++woke;
    }
    int woke = 0;
};

// Reads a label elsewhere in the screen as it goes, as a component that saves what it shows would.
class Keeper : public Component {
public:
    std::string typeName() const override { return "Keeper"; }
    void describe(Fields& f) override { f.field("label", label); }
    ~Keeper() override {
        if (label && saved) saved->push_back(label->text);
    }
    Label* label = nullptr;
    std::vector<std::string>* saved = nullptr;
};

class GameObjectTest : public ::testing::Test {
protected:
    GameObjectTest() {
        registry.add<Waiter>();
        registry.add<Keeper>();
        game = std::make_unique<testing::TestEngine>(registry, testing::withScreens({"Tree", "Keep"}));
        game->writeLayout("Tree", treeLayout());
        // The keeper sits after the label it reads, in another branch of the tree.
        json keeper = {{"name", "Keeper"},
                       {"components", {{{"type", "Keeper"}, {"fields", {{"label", "Canvas/Card/Face/Deep"}}}}}}};
        json layout = treeLayout();
        layout["root"]["children"].push_back(keeper);
        game->writeLayout("Keep", layout);
        game->open("Tree");
    }
    GameObject& at(const std::string& path) { return game->object("Tree/" + path); }
    Image* imageOf(const std::string& path) { return at(path).image.get(); }

    ComponentRegistry registry;
    std::unique_ptr<testing::TestEngine> game;
};

TEST_F(GameObjectTest, FirstLabelIsFoundDepthFirstOnTheObjectOrBelow) {
    EXPECT_EQ(firstLabel(at("Canvas/Card")), at("Canvas/Card/Face/Deep").label.get());
    EXPECT_EQ(firstLabelObject(at("Canvas/Card")), &at("Canvas/Card/Face/Deep"));
    EXPECT_EQ(firstLabel(at("Canvas/Other")), at("Canvas/Other").label.get());  // its own comes first
    EXPECT_EQ(firstLabel(at("Canvas/Card/Corner")), nullptr);
}

TEST_F(GameObjectTest, ImagesInParentsStartWithTheObjectsOwn) {
    EXPECT_EQ(imagesInParents(at("Canvas/Card/Corner")),
              (std::vector<Image*>{imageOf("Canvas/Card/Corner"), imageOf("Canvas/Card"), imageOf("Canvas")}));
    EXPECT_EQ(imagesInParents(at("Canvas/Card/Face")), (std::vector<Image*>{imageOf("Canvas/Card"), imageOf("Canvas")}));
}

TEST_F(GameObjectTest, ImagesInChildrenComeInLayoutOrder) {
    EXPECT_EQ(imagesInChildren(at("Canvas/Card")),
              (std::vector<Image*>{imageOf("Canvas/Card"), imageOf("Canvas/Card/Face/Art"), imageOf("Canvas/Card/Corner")}));
    EXPECT_EQ(imagesInChildren(at("Canvas/Card"), false),
              (std::vector<Image*>{imageOf("Canvas/Card"), imageOf("Canvas/Card/Corner")}));
}

TEST_F(GameObjectTest, PathsAndFindAgree) {
    GameObject& deep = at("Canvas/Card/Face/Deep");
    EXPECT_EQ(deep.path(), "Canvas/Card/Face/Deep");
    EXPECT_EQ(game->engine().screens().pathOf(deep), "Tree/Canvas/Card/Face/Deep");
    EXPECT_EQ(at("Canvas").find("Card/Face/Deep"), &deep);
    EXPECT_EQ(at("Canvas").find("Card/Nowhere"), nullptr);
    EXPECT_EQ(game->engine().screens().find("Tree"), nullptr);  // a path names an object below the screen
}

TEST_F(GameObjectTest, ACopyFromATemplateIsIndependentOfIt) {
    GameObject& copy = game->engine().instantiate(at("Canvas/Card"), at("Canvas"));
    EXPECT_EQ(copy.parent(), &at("Canvas"));
    EXPECT_EQ(copy.screen(), at("Canvas").screen());
    firstLabel(copy)->text = "changed";
    EXPECT_EQ(firstLabel(at("Canvas/Card"))->text, "deep");
    EXPECT_FALSE(copy.find("Face/Art")->activeSelf());
    EXPECT_EQ(imagesInChildren(copy).size(), 3u);
}

TEST_F(GameObjectTest, DestroyTakesTheSubtreeItsComponentsAndTheirTasksAtTheEndOfTheFrame) {
    GameObject& card = at("Canvas/Card");
    at("Canvas/Card/Corner").addComponent(registry.create("Waiter"));
    game->frames(1);  // started: its task waits
    ASSERT_EQ(game->engine().tasks().pending(), 1u);
    game->engine().screens().destroy(card);
    EXPECT_NE(game->engine().screens().find("Tree/Canvas/Card/Corner"), nullptr);  // until the frame ends
    game->frames(1);
    EXPECT_EQ(game->engine().screens().find("Tree/Canvas/Card"), nullptr);
    EXPECT_EQ(game->engine().tasks().pending(), 0u);
    EXPECT_EQ(at("Canvas").children().size(), 1u);
    game->advance(2.0f);  // nothing resumes into the destroyed component
}

TEST_F(GameObjectTest, EveryComponentGoesBeforeAnyObjectOfWhatIsDestroyed) {
    std::vector<std::string> saved;
    auto watch = [&] { game->object("Keep/Canvas/Keeper").getComponent<Keeper>()->saved = &saved; };
    game->open("Keep");
    watch();
    game->open("Tree");  // the screen unloads
    game->open("Keep");
    watch();
    game->engine().screens().destroy(game->object("Keep/Canvas"));
    game->frames(1);
    EXPECT_EQ(saved, (std::vector<std::string>{"deep", "deep"}));
}

}  // namespace
}  // namespace platform
