// The screen list as the game changes it: which screen is active, what may be kept across
// loads, and what a destroyed object leaves behind.
#include <gtest/gtest.h>

#include "platform/testing/test_engine.h"

namespace platform {
namespace {

using nlohmann::json;

class ScreenManagerTest : public ::testing::Test {
protected:
    ScreenManagerTest() {
        game = std::make_unique<testing::TestEngine>(registry, testing::withScreens({"Main", "Other"}));
        json choice = {{"name", "Choice"},
                       {"toggle", {{"checkmark", "Mark"}}},
                       {"children", {{{"name", "Mark"}}}}};
        game->writeLayout("Main", {{"root", {{"name", "Canvas"}, {"children", {{{"name", "Cover"}}, choice}}}}});
        game->writeLayout("Other", {{"root", {{"name", "Canvas"}}}});
    }
    ScreenManager& screens() { return game->engine().screens(); }

    ComponentRegistry registry;
    std::unique_ptr<testing::TestEngine> game;
};

TEST_F(ScreenManagerTest, UnloadingTheActiveScreenHandsActivityToOneStillLoaded) {
    game->open("Main");
    screens().loadAdditive("Other");
    game->frames(1);
    screens().unload("Main");
    game->frames(1);
    EXPECT_EQ(screens().activeName(), "Other");
    EXPECT_EQ(screens().activeIndex(), 1);
    screens().unload(1);
    game->frames(1);
    EXPECT_EQ(screens().activeName(), "");
    EXPECT_EQ(screens().activeIndex(), -1);
}

TEST_F(ScreenManagerTest, KeepingAnObjectThatIsNoRootIsLoggedAndChangesNothing) {
    game->open("Main");
    screens().keep(game->object("Main/Canvas/Cover"));
    EXPECT_TRUE(game->logged("Only a root object can be kept across loads, not Main/Canvas/Cover"));
    EXPECT_NE(screens().find("Main/Canvas/Cover"), nullptr);
    EXPECT_TRUE(screens().screens().back()->roots.empty());  // the holder of kept objects
}

TEST_F(ScreenManagerTest, AToggleWhoseCheckMarkIsDestroyedSwitchesWithoutIt) {
    game->open("Main");
    Toggle& choice = *game->object("Main/Canvas/Choice").toggle;
    ASSERT_EQ(choice.checkmark, screens().find("Main/Canvas/Choice/Mark"));
    screens().destroy(*choice.checkmark);
    game->frames(1);
    EXPECT_EQ(choice.checkmark, nullptr);
    choice.setIsOn(true);
    EXPECT_TRUE(choice.isOn);
}

TEST_F(ScreenManagerTest, ABadScreenListIsOneLogLineAndTheListInUseStays) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{ not json", "the screen list must be an object"},
        {R"({"screens": 5})", "the screen list must be an object"},
        {R"({"screens": [5]})", "a screen entry is a name or"},
        {R"({"screens": [{"name": "A", "layout": 5}]})", "a screen entry is a name or"},
        {R"({"screens": [{"layout": "a.json"}]})", "a screen entry is a name or"},
        {R"({"screens": [)" + std::string(100000, '[') + std::string(100000, ']') + "]}", "the screen list nests deeper"},
    };
    for (const auto& [text, reason] : cases) {
        game->log().clear();
        game->writeAsset("screens.json", text);
        EXPECT_FALSE(screens().loadList(game->assetsFolder() + "/screens.json")) << text;
        auto lines = game->logTexts();
        ASSERT_EQ(lines.size(), 1u) << text;
        EXPECT_NE(lines[0].find("screens.json: " + reason), std::string::npos) << lines[0];
        EXPECT_EQ(screens().indexOf("Other"), 1) << text;
    }
    game->writeAsset("screens.json", R"({"screens": ["Main", {"name": "Extra", "layout": "layouts/Other.json"}]})");
    EXPECT_TRUE(screens().loadList(game->assetsFolder() + "/screens.json"));
    EXPECT_EQ(screens().list()[1].layout, "layouts/Other.json");
}

}  // namespace
}  // namespace platform
