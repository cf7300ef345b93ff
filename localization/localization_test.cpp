/*
 * Runs the localization manager and its label and image components on two tiny screens written
 * into a test engine. A test opens a screen, which creates the manager and starts the components,
 * then loads files by hand and reads lookups, labels, sprites or log lines. Labels and images are
 * filled when their screen starts, so a new language shows only after a screen is opened again.
 * The manager is reached through its static instance, so a screen must be open before it is used.
 */
#include <gtest/gtest.h>

#include "gamedata/preference_keys.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "platform/testing/test_engine.h"

#include <filesystem>

namespace localization {
namespace {

using nlohmann::json;
using platform::testing::TestEngine;

// Builds the JSON shape of a localization file: the pair "title", "Quiz" becomes {"items":
// [{"key": "title", "value": "Quiz"}]}. Pairs keep their order and equal keys are not merged.
json items(std::initializer_list<std::pair<const char*, const char*>> pairs) {
    json list = json::array();
    for (auto [k, v] : pairs) list.push_back({{"key", k}, {"value", v}});
    return {{"items", list}};
}

class Localization : public ::testing::Test {
protected:
    Localization() {
        registry.add<LocalizationManager>();
        registry.add<LocalizedText>();
        registry.add<LocalizedImage>();
        game = std::make_unique<TestEngine>(registry, platform::testing::withScreens({"First", "Second"}));
        // PT.json has no "share", so looking that key up after a switch tells a replaced table
        // from a merged one.
        game->writeAsset("EN.json", items({{"share", "Share"}, {"title", "Quiz"}}).dump());
        game->writeAsset("PT.json", items({{"title", "Questionário"}}).dump());
        json manager = {{"name", "Manager"}, {"components", {{{"type", "LocalizationManager"}}}}};
        // The label text "layout" and the sprite "start" are starting values: a test that still
        // finds them knows that the component changed nothing.
        json canvas = {{"name", "Canvas"},
                       {"children",
                        {{{"name", "Title"},
                          {"label", {{"text", "layout"}}},
                          {"components", {{{"type", "LocalizedText"}, {"fields", {{"key", "title"}}}}}}},
                         {{"name", "Flag"},
                          {"image", {{"sprite", "start"}}},
                          {"components",
                           {{{"type", "LocalizedImage"},
                             {"fields", {{"texEN", "en"}, {"texPT", "pt"}, {"texSP", "sp"}}}}}}}}}};
        // Both screens carry a Manager of their own, so going from one to the other tries to
        // create a second one.
        game->writeLayout("First", {{"roots", {manager, canvas}}});
        game->writeLayout("Second", {{"roots", {manager, canvas}}});
        for (const char* name : {"start", "en", "pt", "sp"}) writePicture(name);
    }
    // Kept out of the constructor because ASSERT_TRUE returns from its function on failure, which
    // GoogleTest allows only in functions returning void.
    void writePicture(const std::string& name) {
        // Each picture is the same single white pixel, so the tests can tell them apart by sprite
        // name only.
        platform::Picture pixel{name, 1, 1, {255, 255, 255, 255}};
        std::filesystem::create_directories(game->assetsFolder() + "/pictures");
        ASSERT_TRUE(platform::savePng(pixel, game->assetsFolder() + "/pictures/" + name + ".png"));
    }
    LocalizationManager& manager() { return *LocalizationManager::instance; }

    // Declared before the engine that is built from it, so it is constructed first and destroyed
    // last.
    platform::ComponentRegistry registry;
    std::unique_ptr<TestEngine> game;
};

// Until the first load the table is an empty optional. The label still changes from "layout" to
// the missing text, because its component starts and asks anyway.
TEST_F(Localization, ALookupBeforeTheFirstLoadGivesTheMissingText) {
    game->open("First");
    ASSERT_NE(LocalizationManager::instance, nullptr);
    EXPECT_FALSE(manager().GetIsReady());
    EXPECT_EQ(manager().GetLocalizedValue("share"), "Localized text not found");
    EXPECT_EQ(game->object("First/Canvas/Title").label->text, "Localized text not found");
}

TEST_F(Localization, ALaterLoadReplacesTheWholeTable) {
    game->open("First");
    manager().LoadLocalizedText("EN.json");
    EXPECT_TRUE(manager().GetIsReady());
    EXPECT_TRUE(game->logged("Data loaded, dictionary contains: 2 entries"));
    EXPECT_EQ(manager().GetLocalizedValue("share"), "Share");
    // Keys match with their case: "Share" is the value stored under "share", not a key.
    EXPECT_EQ(manager().GetLocalizedValue("Share"), "Localized text not found");
    manager().LoadLocalizedText("PT.json");
    EXPECT_EQ(manager().GetLocalizedValue("title"), "Questionário");
    EXPECT_EQ(manager().GetLocalizedValue("share"), "Localized text not found");
}

// EN.json is loaded first so that a size of 0 proves the old entries were dropped. Ready must
// still become true, since the language switch waits for it before opening "Start".
TEST_F(Localization, AMissingFileLogsAndLeavesAnEmptyReadyTable) {
    game->open("First");
    manager().LoadLocalizedText("EN.json");
    manager().LoadLocalizedText("XX.json");
    EXPECT_TRUE(game->logged("Cannot find file!"));
    EXPECT_TRUE(manager().GetIsReady());
    EXPECT_EQ(manager().size(), 0u);
    EXPECT_EQ(manager().GetLocalizedValue("share"), "Localized text not found");
}

TEST_F(Localization, BrokenFilesStillEndTheLoadReady) {
    struct Case {
        std::string text;
        std::string logged;  // part of the error line
        std::size_t entries;
        std::string title;
    };
    // Each case gives the file's text, a part of the expected error line, the entries left and the
    // text of "title". Of two items with the same key the first wins, so "one" stays and the size
    // is 1; an item without a key is skipped and counted in the log while its neighbours are kept.
    const std::vector<Case> cases = {
        {"{ not json", "Cannot read localization file Broken.json", 0, missingText},
        {json{{"items", json::array()}}.dump(), "", 0, missingText},
        {json{{"items", {{{"key", "title"}, {"value", "one"}}, {{"key", "title"}, {"value", "two"}}}}}.dump(),
         "key \"title\" given more than once", 1, "one"},
        {json{{"items", {{{"value", "lost"}}, {{"key", "title"}, {"value", "kept"}}}}}.dump(), "1 items without a key", 1,
         "kept"},
    };
    game->open("First");
    for (const auto& c : cases) {
        // Emptied for each case, so that a line found below comes from this load and not an
        // earlier one.
        game->log().clear();
        game->writeAsset("Broken.json", c.text);
        manager().LoadLocalizedText("Broken.json");
        EXPECT_TRUE(manager().GetIsReady()) << c.text;
        EXPECT_EQ(manager().size(), c.entries) << c.text;
        EXPECT_EQ(manager().GetLocalizedValue("title"), c.title) << c.text;
        if (!c.logged.empty()) {
            bool found = false;
            for (const auto& line : game->logTexts()) found |= line.find(c.logged) != std::string::npos;
            EXPECT_TRUE(found) << c.logged;
        }
    }
    // The log now holds only the last case, where one of two items was kept.
    EXPECT_TRUE(game->logged("Data loaded, dictionary contains: 1 entries"));
}

// Counts lines, not occurrences: a line that holds the part twice adds one.
std::size_t linesWith(const std::vector<std::string>& lines, const std::string& part) {
    std::size_t n = 0;
    for (const auto& line : lines) n += line.find(part) != std::string::npos;
    return n;
}

// With the arguments 4 and 2, "{0}" becomes 4 and the unclosed brace stays as written. "{5}" has
// only argument 0 to draw on, so it stays too. Three rounds of lookups must leave one log line for
// each faulty key.
TEST_F(Localization, ABrokenPlaceholderKeepsTheTextAndNamesKeyAndFileOnce) {
    game->writeAsset("EN.json", items({{"time", "Time: {0} min {"}, {"points", "{5} points"}, {"fine", "{0} of {1}"}}).dump());
    game->open("First");
    manager().LoadLocalizedText("EN.json");
    for (int shown = 0; shown < 3; ++shown) {
        EXPECT_EQ(localizedFormat("time", 4, 2), "Time: 4 min {");
        EXPECT_EQ(localizedFormat("points", 9), "{5} points");
        EXPECT_EQ(localizedFormat("fine", 1, 2), "1 of 2");
    }
    const auto lines = game->logTexts();
    EXPECT_EQ(linesWith(lines, "Localized text \"time\" in EN.json: format \"Time: {0} min {\""), 1u);
    EXPECT_EQ(linesWith(lines, "Localized text \"points\" in EN.json: format \"{5} points\": argument 5 is missing"), 1u);
    EXPECT_EQ(linesWith(lines, "\"fine\""), 0u);
}

TEST_F(Localization, AMissingKeyIsLoggedOncePerLoad) {
    game->open("First");
    manager().LoadLocalizedText("EN.json");
    for (int asked = 0; asked < 3; ++asked) EXPECT_EQ(localized("absent"), missingText);
    EXPECT_EQ(linesWith(game->logTexts(), "Localized text \"absent\" is not in EN.json"), 1u);
    // A new load forgets which keys were reported, so the same key is logged again, now with the
    // new file's name.
    manager().LoadLocalizedText("PT.json");
    localized("absent");
    EXPECT_EQ(linesWith(game->logTexts(), "Localized text \"absent\" is not in PT.json"), 1u);
}

// The surviving manager moves out of its screen to "DontDestroyOnLoad", while the one in Second's
// layout is gone once that screen is open. The label on Second therefore reads the table loaded on
// First.
TEST_F(Localization, TheFirstManagerSurvivesScreensAndASecondIsDestroyedAtCreation) {
    game->open("First");
    LocalizationManager* first = LocalizationManager::instance;
    first->LoadLocalizedText("EN.json");
    game->open("Second");
    EXPECT_EQ(LocalizationManager::instance, first);
    EXPECT_NE(game->engine().screens().find("DontDestroyOnLoad/Manager"), nullptr);
    EXPECT_EQ(game->engine().screens().find("Second/Manager"), nullptr);
    EXPECT_EQ(first->GetLocalizedValue("share"), "Share");
    EXPECT_EQ(game->object("Second/Canvas/Title").label->text, "Quiz");
}

// A load does not reach labels that have already started, which is why a language switch has to
// open a screen anew.
TEST_F(Localization, TextsOnAnOpenScreenKeepTheirOldLanguageUntilItOpensAgain) {
    game->open("First");
    manager().LoadLocalizedText("EN.json");
    game->open("Second");
    manager().LoadLocalizedText("PT.json");
    EXPECT_EQ(game->object("Second/Canvas/Title").label->text, "Quiz");
    game->open("First");
    EXPECT_EQ(game->object("First/Canvas/Title").label->text, "Questionário");
}

TEST_F(Localization, TheImageFollowsTheStoredLanguageExactly) {
    struct Case {
        const char* stored;  // nullptr: no language stored
        const char* shown;
    };
    // With nothing stored the English picture shows. The lower-case "pt" matches no language, so
    // the layout's sprite "start" remains.
    for (auto c : {Case{nullptr, "en"}, {"EN", "en"}, {"PT", "pt"}, {"SP", "sp"}, {"pt", "start"}}) {
        // Preferences outlast a screen change, so the case without a language has to delete the
        // key, not just leave it unset.
        if (c.stored) game->prefs().setString(gamedata::keys::Language, c.stored);
        else game->prefs().deleteKey(gamedata::keys::Language);
        game->open("First");
        const auto& sprite = game->object("First/Canvas/Flag").image->sprite;
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->name, c.shown) << (c.stored ? c.stored : "(none)");
    }
}

}  // namespace
}  // namespace localization
