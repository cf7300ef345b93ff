// Every shipped screen loads with the game's own component list: every object path, widget
// kind, field and binding in its layout resolves, so a broken layout fails here and not in
// a player's hands.
#include <gtest/gtest.h>

#include <fstream>

#include "app/components.h"
#include "platform/testing/test_engine.h"

namespace {

TEST(ShippedLayouts, EveryScreenOfTheListLoadsWithoutALayoutError) {
    platform::ComponentRegistry registry;
    app::registerComponents(registry);
    platform::testing::TestEngineOptions options;
    options.assetsFolder = platform::testing::builtAssetsFolder();
    platform::testing::TestEngine game(registry, options);
    const auto& list = game.engine().screens().list();
    ASSERT_FALSE(list.empty()) << "no screen list in " << options.assetsFolder;
    for (const auto& entry : list) {
        std::ifstream layout(options.assetsFolder + "/" + entry.layout);
        if (!layout) {
            ADD_FAILURE() << "screen " << entry.name << " has no layout " << entry.layout;
            continue;
        }
        game.log().clear();
        game.open(entry.name);
        for (const auto& line : game.logTexts())
            EXPECT_EQ(line.find(entry.layout), std::string::npos) << line;
        ASSERT_NE(game.engine().screens().screen(entry.name), nullptr) << entry.name;
        EXPECT_FALSE(game.engine().screens().screen(entry.name)->roots.empty()) << entry.name;
    }
}

}  // namespace
