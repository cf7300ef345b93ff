// Every shipped screen loads with the game's own component list: every object path, widget
// kind, field and binding in its layout resolves, so a broken layout fails here and not in
// a player's hands.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "game/components.h"
#include "gamedata/preference_keys.h"
#include "platform/testing/driver_process.h"
#include "platform/testing/test_engine.h"

namespace {

// Checks the built assets by loading real screens and judging what comes out: log lines, object
// rectangles and drawn pixels. Three of the tests run a TestEngine inside the test process, on a
// registry that registerComponents fills before the engine is built. The test on missing fields
// instead edits a private copy of the assets and talks to a separate DriverProcess through JSON
// commands, so a crash there would not take the test program down. Layout faults are recognised by
// the text they leave in the log, so the wording of those messages matters here.
TEST(ShippedLayouts, EveryScreenOfTheListLoadsWithoutALayoutError) {
    platform::ComponentRegistry registry;
    game::registerComponents(registry);
    platform::testing::TestEngineOptions options;
    options.assetsFolder = platform::testing::builtAssetsFolder();
    platform::testing::TestEngine game(registry, options);
    const auto& list = game.engine().screens().list();
    ASSERT_FALSE(list.empty()) << "no screen list in " << options.assetsFolder;
    for (const auto& entry : list) {
        std::ifstream layout(options.assetsFolder + "/" + entry.layout);
        // A missing file is recorded without ending the test, so the remaining screens are still
        // checked.
        if (!layout) {
            ADD_FAILURE() << "screen " << entry.name << " has no layout " << entry.layout;
            continue;
        }
        // Clearing first ties the lines read below to this screen, not to one opened earlier in
        // the loop.
        game.log().clear();
        game.open(entry.name);
        // Any line that names the layout file counts as a fault, whatever its level.
        for (const auto& line : game.logTexts())
            EXPECT_EQ(line.find(entry.layout), std::string::npos) << line;
        // This one must be fatal, because the next line dereferences the screen.
        ASSERT_NE(game.engine().screens().screen(entry.name), nullptr) << entry.name;
        EXPECT_FALSE(game.engine().screens().screen(entry.name)->roots.empty()) << entry.name;
    }
}

}  // namespace

namespace {

// A layout that leaves out what its screen cannot run without is refused when the screen
// loads, with the file, the path and the field, and the driver goes on.
TEST(ShippedLayouts, AScreenWithoutARequiredFieldIsALoadErrorNotACrash) {
    namespace fs = std::filesystem;
    // Both loops below walk this table: the first removes the field from the copied layout, the
    // second expects the load error for it.
    const struct {
        const char* screen;
        const char* component;
        const char* field;
    } cases[] = {
        {"Quiz", "Cards", "imagem"},
        {"ModoJogo", "Options", "tSound"},
        {"Grupos", "Options", "tSound"},
    };
    // The process id keeps test programs running at the same time out of each other's copy; a
    // leftover folder with the same id is deleted before copying.
    const fs::path assets = fs::temp_directory_path() / ("zentrove-no-field-" + std::to_string(::getpid()));
    fs::remove_all(assets);
    fs::copy(platform::testing::builtAssetsFolder(), assets, fs::copy_options::recursive);
    for (const auto& c : cases) {
        const fs::path file = assets / "layouts" / (std::string(c.screen) + ".json");
        nlohmann::json layout = nlohmann::json::parse(std::ifstream(file));
        std::size_t removed = 0;
        // The lambda calls itself for nested children, which is why it is held in a named
        // std::function. Erasing by key returns 0 or 1, so the sum counts the fields really taken
        // out.
        std::function<void(nlohmann::json&)> strip = [&](nlohmann::json& node) {
            if (node.contains("components"))
                for (auto& component : node["components"])
                    if (component.value("type", "") == c.component) removed += component["fields"].erase(c.field);
            if (node.contains("children"))
                for (auto& child : node["children"]) strip(child);
        };
        strip(layout["root"]);
        // Zero would mean the layout no longer has the field and the case proves nothing; two
        // would mean a second component of that type was changed as well.
        ASSERT_EQ(removed, 1u) << c.screen;
        // The temporary stream closes at the end of this statement, so the whole file is on disk
        // before the driver starts.
        std::ofstream(file) << layout.dump();
    }

    platform::testing::DriverProcess driver(
        {"--data", (assets / "data").string(), "--assets", assets.string(), "--seed", "1"});
    EXPECT_EQ(driver.send({{"cmd", "start"}})["ok"], true);
    for (const auto& c : cases) {
        // The reply is still ok for a screen with a broken component; the refusal shows only in
        // the log.
        EXPECT_EQ(driver.send({{"cmd", "load"}, {"screen", c.screen}})["ok"], true) << c.screen;
        EXPECT_EQ(driver.send({{"cmd", "frames"}, {"n", 3}})["ok"], true) << c.screen;
        // For the first case this gives: layouts/Quiz.json: Canvas: component Cards needs the
        // field "imagem".
        const std::string message = std::string("layouts/") + c.screen + ".json: Canvas: component " + c.component +
                                    " needs the field \"" + c.field + "\"";
        const nlohmann::json log = driver.send({{"cmd", "log"}});
        bool named = false;
        for (const auto& line : log["lines"])
            named = named || line["text"].get<std::string>().find(message) != std::string::npos;
        EXPECT_TRUE(named) << message << "\n" << log.dump();
    }
    EXPECT_EQ(driver.send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(driver.finish(), 0);
    // The folder goes only after the driver has ended, since its data folder lies inside.
    fs::remove_all(assets);
}

}  // namespace

namespace {

// The comparisons are strict, so rectangles that only share an edge do not overlap: with x 0 and
// width 10 beside x 10, the test 10 < 10 fails.
bool overlap(const platform::Rect& a, const platform::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// A long answer wraps or shrinks inside its label's rectangle, so a rectangle clear of the
// check mark or cross (and of the answer's letter) keeps every text clear of them.
TEST(ShippedLayouts, AnswerTextsStayClearOfTheirMarkAndLetter) {
    platform::ComponentRegistry registry;
    game::registerComponents(registry);
    platform::testing::TestEngineOptions options;
    options.assetsFolder = platform::testing::builtAssetsFolder();
    for (const char* screen : {"Quiz", "Galeria"}) {
        platform::testing::TestEngine game(registry, options);
        // The preferences are set before the screen opens, so that it finds a bank and a selection
        // when it loads.
        game.prefs().setString(gamedata::keys::Database, "DataBase-Zentrove_EN.db");
        game.prefs().setString(gamedata::keys::Grupos, "{\"Grupos\":[1,2]}");
        game.open(screen);
        game.frames(2);
        ASSERT_EQ(game.engine().screens().activeName(), screen);
        for (const char* answer : {"A", "B", "C", "D"}) {
            std::string button = std::string(screen) + "/Canvas/Answers/" + answer + "/Button/";
            platform::GameObject* label = game.engine().screens().find(button + "Label");
            ASSERT_NE(label, nullptr) << button;
            for (const char* beside : {"Mark", "Letter"}) {
                platform::GameObject* other = game.engine().screens().find(button + beside);
                // A mark or letter that a screen does not have is skipped, while a missing label
                // fails above.
                if (!other) continue;
                EXPECT_FALSE(overlap(label->rect, other->rect)) << button << "Label runs into " << beside;
            }
        }
    }
}

}  // namespace

namespace {

// The rankings board's points and time headings are two words, in every language, with room
// between them: the light ink of one ends well before the other's begins.
TEST(ShippedLayouts, TheRankingsPointsAndTimeHeadingsStandApartInEveryLanguage) {
    platform::ComponentRegistry registry;
    game::registerComponents(registry);
    constexpr int leastGap = 24;
    for (const char* language : {"EN", "PT", "SP"}) {
        platform::testing::TestEngineOptions options;
        options.assetsFolder = platform::testing::builtAssetsFolder();
        // The pixels are read back below, so this test needs real drawing.
        options.render = true;
        platform::testing::TestEngine game(registry, options);
        game.prefs().setString(gamedata::keys::Language, language);
        game.engine().screens().loadScene(0);  // the first screen takes up the stored language
        game.frames(2);
        game.open("Ranking");
        game.frames(2);
        // The missing-text string would leave ink too and could pass the gap check.
        ASSERT_NE(game.object("Ranking/Canvas/Board/Header/Time").label->text, "Localized text not found") << language;
        const platform::Rect score = game.object("Ranking/Canvas/Board/Header/Score").worldRect;
        const platform::Rect time = game.object("Ranking/Canvas/Board/Header/Time").worldRect;
        platform::Picture p = game.engine().renderer()->readPixels();
        auto inked = [&](int x) {
            for (int y = static_cast<int>(score.y); y < static_cast<int>(score.y + score.h); ++y) {
                // Pixels lie row by row, four bytes each, so the rectangles must lie inside the
                // picture.
                const std::uint8_t* px = p.rgba.data() + (static_cast<std::size_t>(y) * p.width + x) * 4;
                // The sum must exceed 450, an average above 150 per channel.
                if (px[0] + px[1] + px[2] > 3 * 150) return true;  // the headings' light ink on the dark board
            }
            return false;
        };
        // run counts blank columns since the last inked one, and gap keeps the longest such run
        // between two inked columns. Ink up to column 180 and again from 221 gives a run of 40.
        // Blank columns before the first ink or after the last never reach gap.
        int first = -1, last = -1, gap = 0, run = 0;
        for (int x = static_cast<int>(score.x); x < static_cast<int>(time.x + time.w); ++x) {
            if (inked(x)) {
                if (first >= 0) gap = std::max(gap, run);
                if (first < 0) first = x;
                last = x;
                run = 0;
            } else {
                ++run;
            }
        }
        ASSERT_GE(first, 0) << language << ": no heading drawn";
        EXPECT_GE(gap, leastGap) << language << ": the headings run from " << first << " to " << last
                                 << " with no more than " << gap << " units between their letters";
    }
}

}  // namespace
