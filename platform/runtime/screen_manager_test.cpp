// The screen list as the game changes it: which screen is active, what may be kept across
// loads, and what a destroyed object leaves behind.
#include <gtest/gtest.h>

#include "platform/testing/test_engine.h"

namespace platform {
namespace {

using nlohmann::json;

// Holds references of every shape into the screen.
class Holder : public Component {
public:
    std::string typeName() const override { return "Holder"; }
    // The names given here must match the keys under "fields" in the fixture's layout.
    void describe(Fields& f) override {
        f.field("cover", cover);
        f.field("coverLabel", coverLabel);
        f.field("toggles", toggles);
        f.field("objects", objects);
    }
    // One object and one component pointer, both aimed at Cover, then a list of each kind:
    // clearing is checked for all four shapes.
    GameObject* cover = nullptr;
    Label* coverLabel = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<GameObject*> objects;
};

class ScreenManagerTest : public ::testing::Test {
protected:
    // List order fixes the indexes the tests rely on: Main is 0 and Other is 1. Holder is
    // registered and both layouts are written before a test opens a screen.
    ScreenManagerTest() {
        registry.add<Holder>();
        game = std::make_unique<testing::TestEngine>(registry, testing::withScreens({"Main", "Other"}));
        json choice = {{"name", "Choice"},
                       {"toggle", {{"checkmark", "Mark"}}},
                       {"children", {{{"name", "Mark"}}}}};
        json cover = {{"name", "Cover"}, {"label", json::object()}};
        // Reference paths start at the root object, without the screen name. "Canvas/Cover" serves
        // both the object field and the label field.
        json holder = {{"type", "Holder"},
                       {"fields",
                        {{"cover", "Canvas/Cover"},
                         {"coverLabel", "Canvas/Cover"},
                         {"toggles", {"Canvas/Choice"}},
                         {"objects", {"Canvas/Cover", "Canvas/Choice/Mark", "Canvas/Choice"}}}}};
        game->writeLayout("Main", {{"root", {{"name", "Canvas"}, {"children", {cover, choice}}, {"components", {holder}}}}});
        game->writeLayout("Other", {{"root", {{"name", "Canvas"}}}});
    }
    ScreenManager& screens() { return game->engine().screens(); }

    ComponentRegistry registry;
    std::unique_ptr<testing::TestEngine> game;
};

TEST_F(ScreenManagerTest, UnloadingTheActiveScreenHandsActivityToOneStillLoaded) {
    game->open("Main");
    // An additive load does not make Other active, so Main still is when it is unloaded.
    screens().loadAdditive("Other");
    game->frames(1);
    screens().unload("Main");
    // Requests wait in the queue, so a frame has to pass before the result can be seen.
    game->frames(1);
    EXPECT_EQ(screens().activeName(), "Other");
    EXPECT_EQ(screens().activeIndex(), 1);
    // Unloading by index this time; with no screen left, the active index falls to -1 and the name
    // to empty.
    screens().unload(1);
    game->frames(1);
    EXPECT_EQ(screens().activeName(), "");
    EXPECT_EQ(screens().activeIndex(), -1);
}

TEST_F(ScreenManagerTest, KeepingAnObjectThatIsNoRootIsLoggedAndChangesNothing) {
    game->open("Main");
    screens().keep(game->object("Main/Canvas/Cover"));
    EXPECT_TRUE(game->logged("Only a root object can be kept across loads, not Main/Canvas/Cover"));
    // The refused object must still be found at its old path, not just be missing from the holder.
    EXPECT_NE(screens().find("Main/Canvas/Cover"), nullptr);
    EXPECT_TRUE(screens().screens().back()->roots.empty());  // the holder of kept objects
}

// Every reference into what is destroyed is cleared at once: single ones become null, lists
// lose the entries, and what still stands is left alone.
TEST_F(ScreenManagerTest, ComponentFieldsIntoDestroyedObjectsAreCleared) {
    game->open("Main");
    auto* holder = game->object("Main/Canvas").getComponent<Holder>();
    ASSERT_NE(holder, nullptr);
    // Makes sure the layout filled the list; otherwise the checks for cleared entries would pass
    // on an empty one.
    ASSERT_EQ(holder->objects.size(), 3u);
    screens().destroy(game->object("Main/Canvas/Cover"));
    screens().destroy(game->object("Main/Canvas/Choice/Mark"));
    game->frames(1);
    EXPECT_EQ(holder->cover, nullptr);
    EXPECT_EQ(holder->coverLabel, nullptr);
    // Of Cover, Mark and Choice only the last survives, so three entries shrink to one.
    EXPECT_EQ(holder->objects, std::vector<GameObject*>{screens().find("Main/Canvas/Choice")});
    // The toggle sits on Choice, not on the destroyed Mark, so its entry has to stay until Choice
    // itself goes.
    ASSERT_EQ(holder->toggles.size(), 1u);
    screens().destroy(game->object("Main/Canvas/Choice"));
    game->frames(1);
    EXPECT_TRUE(holder->toggles.empty());
    EXPECT_TRUE(holder->objects.empty());
}

TEST_F(ScreenManagerTest, AToggleWhoseCheckMarkIsDestroyedSwitchesWithoutIt) {
    game->open("Main");
    Toggle& choice = *game->object("Main/Canvas/Choice").toggle;
    // The layout's "Mark" resolves below the toggle's own object, unlike the Holder paths that
    // start at Canvas.
    ASSERT_EQ(choice.checkmark, screens().find("Main/Canvas/Choice/Mark"));
    screens().destroy(*choice.checkmark);
    game->frames(1);
    EXPECT_EQ(choice.checkmark, nullptr);
    // Switching on would normally involve the mark; with the pointer null it must still change the
    // state.
    choice.setIsOn(true);
    EXPECT_TRUE(choice.isOn);
}

TEST_F(ScreenManagerTest, ABadScreenListIsOneLogLineAndTheListInUseStays) {
    // The cases follow the order of checks in loadList: parsing, shape, then entries. The last one
    // closes all its 100000 brackets, so it is valid JSON and fails on depth alone.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{ not json", "the screen list must be an object"},
        {R"({"screens": 5})", "the screen list must be an object"},
        {R"({"screens": [5]})", "a screen entry is a name or"},
        {R"({"screens": [{"name": "A", "layout": 5}]})", "a screen entry is a name or"},
        {R"({"screens": [{"layout": "a.json"}]})", "a screen entry is a name or"},
        {R"({"screens": [)" + std::string(100000, '[') + std::string(100000, ']') + "]}", "the screen list nests deeper"},
    };
    for (const auto& [text, reason] : cases) {
        // Cleared for each case, so the count of one line below covers this load only.
        game->log().clear();
        game->writeAsset("screens.json", text);
        EXPECT_FALSE(screens().loadList(game->assetsFolder() + "/screens.json")) << text;
        auto lines = game->logTexts();
        ASSERT_EQ(lines.size(), 1u) << text;
        EXPECT_NE(lines[0].find("screens.json: " + reason), std::string::npos) << lines[0];
        // Other still at index 1 shows that the fixture's list was not replaced or cut short.
        EXPECT_EQ(screens().indexOf("Other"), 1) << text;
    }
    game->writeAsset("screens.json", R"({"screens": ["Main", {"name": "Extra", "layout": "layouts/Other.json"}]})");
    EXPECT_TRUE(screens().loadList(game->assetsFolder() + "/screens.json"));
    // The given file wins over the default, which would have been "layouts/Extra.json".
    EXPECT_EQ(screens().list()[1].layout, "layouts/Other.json");
}

}  // namespace
}  // namespace platform
