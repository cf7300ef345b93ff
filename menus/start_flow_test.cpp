// The start flow on the real layouts: the first run waits for a language, later runs pass
// straight to "Start", a language switch rebuilds it, and the bomb clock blinks.
#include <regex>
#include <set>

#include "menus/change_language.h"
#include "menus/menu_test_support.h"
#include "menus/menu_texts.h"
#include "menus/start_display.h"

namespace menus {
namespace {

namespace keys = gamedata::keys;

using StartFlow = testing::MenuScreens;

// On a first run the stored difficulty falls back to the default, while the language stays unset
// until a button is clicked.
TEST_F(StartFlow, FirstLaunchStoresEasyAndWaitsForALanguageThenOpensStartInIt) {
    launch();
    // Ten frames without input show that the wait does not end by itself: only a loaded
    // localization lets the screen move on.
    game->frames(10);
    EXPECT_EQ(active(), "PreLoad");
    EXPECT_EQ(prefs().getInt(keys::Chances, -1), gamedata::chancesEasy);
    EXPECT_FALSE(prefs().hasKey(keys::Language));
    EXPECT_FALSE(prefs().hasKey(keys::Database));
    ASSERT_NE(localization::LocalizationManager::instance, nullptr);
    EXPECT_FALSE(localization::LocalizationManager::instance->GetIsReady());

    // The click stores both keys at once, so they can be checked before the next frame runs.
    EXPECT_TRUE(game->click("PreLoad/Canvas/PT"));
    EXPECT_EQ(text(keys::Language), "PT");
    EXPECT_EQ(text(keys::Database), "DataBase-Zentrove_PT.db");
    // One frame is enough for the task that has been waiting since the screen started to see the
    // load and open "Start".
    game->frames(1);
    EXPECT_EQ(active(), "Start");
    EXPECT_EQ(label("Start/Canvas/Play/Label"), "Jogar");
    EXPECT_EQ(game->object("Start/Canvas/TitleArt").image->sprite->name, "menu_title_pt");
}

TEST_F(StartFlow, ALaterLaunchLoadsTheStoredLanguageAndPassesOnWithoutInput) {
    prefs().setString(keys::Language, "SP");
    // The database name disagrees with the language on purpose: load() must derive it again from
    // "SP" rather than keep the stale one.
    prefs().setString(keys::Database, "DataBase-Zentrove_EN.db");
    // A difficulty other than the default shows that start() writes back the value it read instead
    // of resetting it.
    prefs().setInt(keys::Chances, gamedata::chancesHard);
    game->engine().screens().loadScene(0);
    game->frames(1);
    // The title screen was asked for while "PreLoad" started, before any input.
    EXPECT_EQ(active(), "PreLoad");
    // The request is queued but not yet carried out, so "PreLoad" is still the active screen; the
    // next frame makes the change.
    EXPECT_TRUE(game->engine().screens().hasRequests());
    EXPECT_EQ(text(keys::Database), "DataBase-Zentrove_SP.db");
    game->frames(1);
    EXPECT_EQ(active(), "Start");
    EXPECT_EQ(prefs().getInt(keys::Chances, -1), gamedata::chancesHard);
    EXPECT_EQ(label("Start/Canvas/Play/Label"), "Jugar");
    EXPECT_EQ(game->object("Start/Canvas/TitleArt").image->sprite->name, "menu_title_sp");
}

TEST_F(StartFlow, ALanguageSwitchRebuildsStartInTheNewLanguage) {
    launch("PT");
    // Asserted before the switch, so that the English labels below can only come from a rebuild.
    ASSERT_EQ(label("Start/Canvas/Play/Label"), "Jogar");
    EXPECT_TRUE(game->click("Start/Canvas/EN"));
    EXPECT_EQ(text(keys::Language), "EN");
    EXPECT_EQ(text(keys::Database), "DataBase-Zentrove_EN.db");
    game->frames(1);
    EXPECT_EQ(active(), "Start");
    EXPECT_EQ(label("Start/Canvas/Play/Label"), "Play");
    EXPECT_EQ(label("Start/Canvas/Help/Label"), "How to play");
    EXPECT_EQ(game->object("Start/Canvas/TitleArt").image->sprite->name, "menu_title_en");
}

// A stored code the game has no texts or questions for would leave it blank with no way
// back: the first screen asks for a language again, and a button with such a code does nothing.
TEST_F(StartFlow, AnUnknownStoredLanguageAsksAgain) {
    // The last two codes differ from shipped ones only by case or a trailing space, so the match
    // must be exact.
    for (const char* stored : {"XX", "", "pt", "EN "}) {
        prefs().setString(keys::Language, stored);
        game->engine().screens().loadScene(0);
        game->frames(3);
        EXPECT_EQ(active(), "PreLoad") << '"' << stored << '"';
        // Deleting the key matters for the next launch too: with it gone, start() treats the game
        // as never having had a language.
        EXPECT_FALSE(prefs().hasKey(keys::Language)) << '"' << stored << '"';
        EXPECT_TRUE(game->logged(platform::format(texts::unknownStoredLanguage, stored))) << '"' << stored << '"';
    }
    // After the refusal the screen is still waiting as on a first run, so a valid button leads on
    // to "Start".
    EXPECT_TRUE(game->click("PreLoad/Canvas/SP"));
    game->frames(1);
    EXPECT_EQ(active(), "Start");
    EXPECT_EQ(label("Start/Canvas/Play/Label"), "Jugar");

    // Fetched only now, because the component belongs to the "Start" that has just been opened.
    auto& change = *game->object("Start/Canvas").getComponent<ChangeLanguage>();
    change.button("XX");
    game->frames(2);
    // Both keys must keep the earlier choice: the refusal has to come before anything is written.
    EXPECT_EQ(text(keys::Language), "SP");
    EXPECT_EQ(text(keys::Database), "DataBase-Zentrove_SP.db");
    EXPECT_TRUE(game->logged(platform::format(texts::unknownLanguage, "XX")));
    EXPECT_EQ(label("Start/Canvas/Play/Label"), "Jugar");
}

TEST_F(StartFlow, TheBombClockShowsNoNumberAndBlinksEverySecond) {
    launch("EN");
    // A reference to the live label, so each check below sees what the blink task has done to it
    // by then.
    auto& reading = *game->object("Start/Canvas/Clock/Reading").label;
    EXPECT_EQ(reading.text, "--:--");
    EXPECT_FALSE(std::regex_search(reading.text, std::regex("[0-9]"))) << reading.text;
    // A copy, since `reading.text` follows the label and would otherwise be compared with itself
    // at the end.
    const std::string first = reading.text;
    // Hidden is the same red with alpha 0: the text stays in the label and only its colour
    // changes.
    const platform::Color red{1, 0, 0, 1}, hidden{1, 0, 0, 0};
    EXPECT_EQ(reading.color, red);
    // Half a second first puts every later check in the middle of a phase: at 0.5, 1.5, 2.5 and
    // 3.5 seconds, with the changes at 1, 2 and 3. A small timing error then cannot flip a result.
    game->advance(0.5f);
    EXPECT_EQ(reading.color, red);
    game->advance(1.0f);
    EXPECT_EQ(reading.color, hidden);
    game->advance(1.0f);
    EXPECT_EQ(reading.color, red);
    game->advance(1.0f);
    EXPECT_EQ(reading.color, hidden);
    EXPECT_EQ(reading.text, first);
}

// Many clocks on one screen: whatever the random draws, every one shows the same unset reading.
TEST(StartDisplayRange, EveryClockShowsTheUnsetReading) {
    constexpr int clocks = 1500;
    platform::ComponentRegistry registry;
    registry.add<StartDisplay>();
    platform::testing::TestEngine game(registry, platform::testing::withScreens({"Clocks"}));
    nlohmann::json children = nlohmann::json::array();
    for (int i = 0; i < clocks; ++i)
        children.push_back({{"name", "C" + std::to_string(i)},
                            {"rect", {0, 0, 10, 10}},
                            {"label", nlohmann::json::object()},
                            {"components", {{{"type", "StartDisplay"}}}}});
    game.writeLayout("Clocks", {{"root", {{"name", "Canvas"}, {"rect", {0, 0, 720, 1280}}, {"children", children}}}});
    game.open("Clocks");
    std::set<std::string> seen;
    // The set folds equal texts into one, so 1500 clocks that agree leave a single entry, and one
    // that differs adds a second.
    for (int i = 0; i < clocks; ++i) seen.insert(game.object("Clocks/Canvas/C" + std::to_string(i)).label->text);
    EXPECT_EQ(seen, std::set<std::string>{StartDisplay::reading});
}

// StartScreen only acts on the first screen.
TEST(StartScreenElsewhere, ChangesNothingOnAnotherScreen) {
    platform::ComponentRegistry registry;
    testing::registerMenuComponents(registry);
    // "PreLoad" is registered but never opened; start() goes by the active screen's name, which is
    // "Other" here.
    platform::testing::TestEngine game(registry, platform::testing::withScreens({"PreLoad", "Other"}));
    game.writeLayout("Other", {{"root", {{"name", "Canvas"}, {"components", {{{"type", "StartScreen"}}}}}}});
    // With a language stored, a start() that lacked its check of the screen would also reach
    // load() and write the database name, so both keys below test that check.
    game.prefs().setString(keys::Language, "EN");
    game.open("Other");
    game.frames(3);
    EXPECT_EQ(game.engine().screens().activeName(), "Other");
    EXPECT_FALSE(game.prefs().hasKey(keys::Chances));
    EXPECT_FALSE(game.prefs().hasKey(keys::Database));
}

// Without the manager of the first screen a language button reports it and stays put,
// after the choice is stored.
TEST(ChangeLanguageAlone, WithoutAManagerLogsAndStays) {
    platform::ComponentRegistry registry;
    testing::registerMenuComponents(registry);
    platform::testing::TestEngine game(registry, platform::testing::withScreens({"PreLoad", "Start"}));
    // Opening "Start" directly skips the first screen, and this layout holds nothing but the
    // language button's component.
    game.writeLayout("Start", {{"root", {{"name", "Canvas"}, {"components", {{{"type", "ChangeLanguage"}}}}}}});
    game.open("Start");
    auto& change = *game.object("Start/Canvas").getComponent<ChangeLanguage>();
    // The exception is caught and logged by safely(), under the component's type and the name
    // given here, which is the text looked for below.
    game.engine().safely(change, "button", [&] { change.button("SP"); });
    game.frames(2);
    EXPECT_EQ(game.prefs().getString(keys::Language, ""), "SP");
    EXPECT_EQ(game.prefs().getString(keys::Database, ""), "DataBase-Zentrove_SP.db");
    EXPECT_TRUE(game.logged("Exception in ChangeLanguage.button: " + std::string(texts::noManager)));
    // The missing manager interrupts the switch before a reload of the screen is asked for.
    EXPECT_FALSE(game.engine().screens().hasRequests());
}

}  // namespace
}  // namespace menus
