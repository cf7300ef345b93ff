#pragma once
// What the menu tests share: the component types of the menus and the localization, and an
// engine on the built assets that launches the game the way the window does.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/components.h"
#include "gamedata/preference_keys.h"
#include "localization/components.h"
#include "localization/localization_manager.h"
#include "menus/components.h"
#include "menus/options.h"
#include "platform/scene/game_object.h"
#include "platform/testing/test_engine.h"

namespace menus::testing {

inline void registerMenuComponents(platform::ComponentRegistry& registry) {
    localization::registerComponents(registry);
    registerComponents(registry);
}

// The real layouts, banks and texts of the build tree, with the game's whole list of
// component types that the real layouts name.
class MenuScreens : public ::testing::Test {
protected:
    explicit MenuScreens(std::uint32_t seed = 1) {
        // The screens the menus lead to, with every game library's component types.
        game::registerComponents(registry);
        platform::testing::TestEngineOptions options;
        options.assetsFolder = platform::testing::builtAssetsFolder();
        options.seed = seed;
        game = std::make_unique<platform::testing::TestEngine>(registry, options);
    }

    // Opens the first screen as the game does, with a language stored or none, and runs
    // the frame in which a stored language passes on to "Start".
    void launch(const std::string& language = "") {
        if (!language.empty()) prefs().setString(gamedata::keys::Language, language);
        game->engine().screens().loadScene(0);
        game->frames(2);
    }
    void open(const std::string& screen) { game->open(screen); }

    platform::MemoryPreferences& prefs() { return game->prefs(); }
    std::string text(const std::string& key) { return prefs().getString(key, "<absent>"); }
    std::string active() { return game->engine().screens().activeName(); }
    std::string label(const std::string& path) { return game->object(path).label->text; }
    template <class C>
    C& component(const std::string& path) {
        C* found = game->object(path).getComponent<C>();
        if (!found) throw std::runtime_error("no component at " + path);
        return *found;
    }

    platform::ComponentRegistry registry;
    std::unique_ptr<platform::testing::TestEngine> game;
};

}  // namespace menus::testing
