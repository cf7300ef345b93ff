// Every menu screen loads cleanly in every language: no layout or picture error in the log,
// and every label on show carries a text of that language.
#include "localization/localization_manager.h"
#include "menus/menu_test_support.h"
#include "platform/services/log.h"

namespace menus {
namespace {

// The parameter is the language code that launch() stores before the first screen opens, so a test
// body runs once per language.
class MenuLayouts : public testing::MenuScreens, public ::testing::WithParamInterface<const char*> {};

const std::vector<std::string> menuScreens = {"Start", "Grupos", "ModoJogo", "Sobre", "Ajuda", "Ranking"};

// Walks the shown objects of a screen and collects a line for each problem instead of stopping at
// the first, so one run names them all. Inactive objects are skipped, since their texts and
// pictures are not on show.
std::vector<std::string> problems(platform::Screen& screen) {
    std::vector<std::string> found;
    for (const auto& root : screen.roots)
        platform::forEachObject(*root, [&](platform::GameObject& o) {
            if (!o.activeInHierarchy()) return;
            // A text input's label is only the style of what the player types.
            if (o.label && !o.textInput && (o.label->text.empty() || o.label->text == localization::missingText))
                found.push_back(o.path() + " shows \"" + o.label->text + "\"");
            // A name without a sprite means the picture did not load; an image with no name, such
            // as a plain coloured one, passes.
            if (o.image && !o.image->spriteName.empty() && !o.image->sprite)
                found.push_back(o.path() + " has no picture " + o.image->spriteName);
        });
    return found;
}

TEST_P(MenuLayouts, EveryScreenShowsItsTextsAndPictures) {
    launch(GetParam());
    ASSERT_EQ(active(), "Start");
    for (const auto& name : menuScreens) {
        open(name);
        // Loading additively keeps the screen below loaded, so the inner loop can check both after
        // one frame.
        game->engine().screens().loadAdditive("Cadastro");
        game->frames(1);
        for (const char* shown : {name.c_str(), "Cadastro"}) {
            auto* screen = game->engine().screens().screen(shown);
            ASSERT_NE(screen, nullptr) << shown;
            ASSERT_FALSE(screen->roots.empty()) << shown << " did not load";
            for (const auto& p : problems(*screen)) ADD_FAILURE() << GetParam() << " " << shown << ": " << p;
        }
    }
    // Read once at the end, the log covers the launch and all the screens opened above.
    for (const auto& line : game->log().lines())
        EXPECT_NE(line.level, platform::LogLevel::Error) << GetParam() << ": " << line.text;
}

// Keys shown on different screens that name the same thing carry the same word.
TEST_P(MenuLayouts, OneThingHasOneNameOnEveryScreen) {
    launch(GetParam());
    const std::vector<std::vector<std::string>> sameName = {
        {"menu_rankings", "quiz_ranking"},
        {"menu_training", "difficulty_training"},
        {"menu_easy", "difficulty_beginner"},
        {"menu_normal", "difficulty_intermediary"},
        {"menu_hard", "difficulty_advanced"},
    };
    for (const auto& keys : sameName) {
        // The first key's text is the yardstick. It is compared with the missing text first,
        // because two absent keys would otherwise agree with each other and pass.
        const std::string first = localization::localized(keys.front());
        EXPECT_NE(first, localization::missingText) << GetParam() << " " << keys.front();
        for (const auto& key : keys)
            EXPECT_EQ(localization::localized(key), first) << GetParam() << ": " << key << " and " << keys.front();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, MenuLayouts, ::testing::Values("EN", "PT", "SP"));

using FirstRun = testing::MenuScreens;

TEST_F(FirstRun, TheLanguageButtonsShowTheirFlagsAndNames) {
    // With no language stored the game stays on "PreLoad", where the buttons are.
    launch();
    for (const char* code : {"EN", "PT", "SP"}) {
        std::string lower = code;
        // tolower needs a value in the unsigned char range, hence the cast; "PT" gives "pt" and so
        // "menu_flag_pt".
        for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(game->object(std::string("PreLoad/Canvas/") + code + "/Flag").image->sprite->name, "menu_flag_" + lower);
        EXPECT_EQ(game->object(std::string("PreLoad/Canvas/") + code + "/Name").image->sprite->name, "menu_lang_" + lower);
    }
    auto* screen = game->engine().screens().screen("PreLoad");
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(problems(*screen).empty());
}

}  // namespace
}  // namespace menus
