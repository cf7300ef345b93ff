// The setup screens on their real layouts: group toggles, the live question count, the Next
// button's colours, the difficulty choices and the sound switch.
#include "menus/options.h"

#include <filesystem>

#include "gamedata/card.h"
#include "menus/menu_test_support.h"
#include "menus/menu_texts.h"
#include "core/sql/database.h"

namespace menus {
namespace {

namespace keys = gamedata::keys;
using platform::Color;

// Posted negated as one wheel event; a negative value moves the list towards its end, which shows
// as a growing scrollOffset.
constexpr float wheelNotches = 20.0f;
// The lit colour is written out here instead of being read from mainColor, so a layout that
// changes it fails expectNextLit().
constexpr Color amber{0xF2 / 255.0f, 0xA5 / 255.0f, 0x41 / 255.0f, 1.0f};
// The order matters: the first test compares tGrupos with this list index by index. The ids in the
// stored selections follow it too: Biology, second here, is stored as 2, and Earth and geography,
// fifth, as 5.
const std::vector<std::string> groupNames = {"Astronomy", "Biology", "Chemistry", "Physics",
                                             "Earth and geography", "History", "Mathematics", "Language and arts"};

// Drives the topic screen through clicks and compares three results that must agree: the stored
// selection, the count label and the look of Next.
class GroupScreen : public testing::MenuScreens {
protected:
    // The launch has to come first: without it there is no localization manager, and countCards()
    // returns before it writes the label.
    void openGroups() {
        launch("EN");
        open("Grupos");
    }
    Options& options() { return component<Options>("Grupos/Canvas"); }
    // The count the screen should show for these groups, read from the shipped English bank
    // itself, so the tests follow the content as it grows.
    static std::string available(const std::string& groups) {
        // The ids go straight into the IN list, so "5, 2" asks for groups 5 and 2, and their order
        // does not affect the count.
        core::Database bank(platform::testing::builtAssetsFolder() + "/" + gamedata::databaseFileName("EN"));
        const auto rows = bank.countRows("SELECT id FROM perguntas WHERE grupo_id IN (" + groups + ")");
        // A count of 0 would match the label of an empty selection and prove nothing. The failure
        // is non-fatal because a fatal assertion cannot be used in a function that returns a
        // value.
        if (rows == 0) ADD_FAILURE() << "the shipped bank holds no question in groups " << groups;
        return "Questions available: " + std::to_string(rows);
    }
    platform::Toggle& group(const std::string& name) { return *game->object("Grupos/Canvas/List/" + name).toggle; }
    // Names come in the order of the toggles, not of the selection: a stored [3, 1] gives
    // Astronomy, then Chemistry.
    std::vector<std::string> switchedOn() {
        std::vector<std::string> on;
        for (auto* t : options().tGrupos)
            if (t->isOn) on.push_back(t->owner->name());
        return on;
    }
    // The layout's colours: switched off while nothing is chosen, amber with dark text after.
    void expectNextGreyed() {
        EXPECT_EQ(game->object("Grupos/Canvas/Next").image->color, options().offColor);
        EXPECT_EQ(game->object("Grupos/Canvas/Next/Label").label->color, options().offTextColor);
        // If the two colours were equal, a lit button would pass as a greyed one.
        EXPECT_NE(options().offColor, amber);
    }
    void expectNextLit() {
        EXPECT_EQ(game->object("Grupos/Canvas/Next").image->color, amber);
        EXPECT_EQ(game->object("Grupos/Canvas/Next/Label").label->color, options().mainTextColor);
    }
};

TEST_F(GroupScreen, FirstVisitWithAnEmptyStoreShowsEveryGroupOffAndRefusesNext) {
    openGroups();
    // start() writes the empty selection itself when the store has none, before the toggles are
    // built.
    EXPECT_EQ(text(keys::Grupos), gamedata::emptySelection);
    // Fatal on a mismatch, because the loop below indexes tGrupos by the length of groupNames.
    ASSERT_EQ(options().tGrupos.size(), groupNames.size());
    for (std::size_t i = 0; i < groupNames.size(); ++i) {
        EXPECT_EQ(options().tGrupos[i]->owner->name(), groupNames[i]);
        EXPECT_EQ(platform::firstLabel(*options().tGrupos[i]->owner)->text, groupNames[i]);
    }
    EXPECT_TRUE(switchedOn().empty());
    EXPECT_EQ(label("Grupos/Canvas/Count"), "Questions available: 0");
    expectNextGreyed();
    // The template stays hidden and out of the list.
    EXPECT_FALSE(game->object("Grupos/Canvas/Templates").activeSelf());

    game->click("Grupos/Canvas/Next");
    game->frames(1);
    EXPECT_EQ(active(), "Grupos");
    EXPECT_EQ(label("Grupos/Canvas/Count"), "Choose at least one topic first.");  // says why
    // The toggle was set from a default that was only read; showing it must not store it.
    EXPECT_FALSE(prefs().hasKey(keys::Som));
}

// A match that came back unplayed left a line saying why: the topic screen shows it once.
TEST_F(GroupScreen, ANoticeLeftByAMatchShowsOnceWhereTheCountStands) {
    launch("EN");
    // The store holds a localization key, not the text; showNotice() translates it. It runs after
    // countCards() in start(), so the notice replaces the count.
    prefs().setString(keys::Notice, "quiz_bank_unreadable");
    open("Grupos");
    EXPECT_EQ(label("Grupos/Canvas/Count"), "The question bank could not be read.");
    EXPECT_FALSE(prefs().hasKey(keys::Notice));
    // Coming back runs start() again; with the key deleted, the count stays in the label.
    open("Start");
    open("Grupos");
    EXPECT_EQ(label("Grupos/Canvas/Count"), "Questions available: 0");
}

TEST_F(GroupScreen, SelectingAGroupCountsItsQuestionsLightsNextAndLeadsOn) {
    openGroups();
    EXPECT_TRUE(game->click("Grupos/Canvas/List/Biology"));
    EXPECT_EQ(text(keys::Grupos), "{\"Grupos\":[2]}");
    EXPECT_EQ(label("Grupos/Canvas/Count"), available("2"));
    // optionGrupos() logs the bare array as well as the whole stored text.
    EXPECT_TRUE(game->logged("[2]"));
    expectNextLit();
    game->click("Grupos/Canvas/Next");
    game->frames(1);
    EXPECT_EQ(active(), "ModoJogo");
}

// A newly chosen id goes to the end of the selection, so clicking 5 and then 2 stores [5,2]
// although Biology is listed first. Removing 5 leaves [2], and removing 2 leaves an empty array,
// not a missing key.
TEST_F(GroupScreen, DeselectingKeepsTheOrderAndEndsInTheExactEmptySelection) {
    openGroups();
    game->click("Grupos/Canvas/List/Earth and geography");
    game->click("Grupos/Canvas/List/Biology");
    EXPECT_EQ(text(keys::Grupos), "{\"Grupos\":[5,2]}");
    EXPECT_EQ(label("Grupos/Canvas/Count"), available("5, 2"));
    game->click("Grupos/Canvas/List/Earth and geography");
    EXPECT_EQ(text(keys::Grupos), "{\"Grupos\":[2]}");
    game->click("Grupos/Canvas/List/Biology");
    EXPECT_EQ(text(keys::Grupos), "{\"Grupos\":[]}");
    EXPECT_EQ(label("Grupos/Canvas/Count"), "Questions available: 0");
    EXPECT_TRUE(switchedOn().empty());
    expectNextGreyed();
}

TEST_F(GroupScreen, GroupsWithoutQuestionsResetTheSelectionWhileTheirTogglesStayOn) {
    // A working copy with a ninth group that holds no question.
    launch("EN");
    std::string copy = game->dataFolder() + "/" + gamedata::databaseFileName("EN");
    std::filesystem::copy_file(game->assetsFolder() + "/" + gamedata::databaseFileName("EN"), copy);
    {
        // The inner block ends this connection before the screen opens the same file.
        core::Database db(copy);
        gamedata::Group empty{9, "Empty"};
        db.insert("grupos", empty);
    }
    open("Grupos");
    // The extra toggle shows that the screen read the working copy and not the shipped bank.
    ASSERT_EQ(options().tGrupos.size(), groupNames.size() + 1);
    // The ninth toggle lies below the fold: wheel the list to its end first.
    auto& list = game->object("Grupos/Canvas/List");
    platform::InputEvent wheel;
    wheel.kind = platform::InputEvent::Kind::Wheel;
    wheel.x = list.worldRect.x + list.worldRect.w / 2;
    wheel.y = list.worldRect.y + list.worldRect.h / 2;
    wheel.wheel = -wheelNotches;
    game->engine().postInput(wheel);
    game->frames(1);
    EXPECT_GT(list.scrollOffset, 0.0f);
    // The click stores group 9, countCards() finds 0 questions and puts the empty selection back,
    // then check() greys Next.
    EXPECT_TRUE(game->click("Grupos/Canvas/List/Empty"));
    EXPECT_EQ(text(keys::Grupos), gamedata::emptySelection);
    // The reset writes only the store and leaves the toggles alone, so from here the toggle and
    // the selection disagree. Next goes by the store and refuses.
    EXPECT_TRUE(group("Empty").isOn);
    EXPECT_EQ(label("Grupos/Canvas/Count"), "Questions available: 0");
    expectNextGreyed();
    game->click("Grupos/Canvas/Next");
    game->frames(1);
    EXPECT_EQ(active(), "Grupos");
}

TEST_F(GroupScreen, ReopeningWithAStoredSelectionShowsItAndWritesNothing) {
    // Spaced text: any write would come back compact.
    const std::string stored = "{\"Grupos\": [3, 1]}";
    prefs().setString(keys::Grupos, stored);
    openGroups();
    // Handlers are attached after the initial state is set. Attached earlier, switching on toggles
    // 1 and 3 would call optionGrupos() for each and flip both ids out of the selection.
    EXPECT_EQ(text(keys::Grupos), stored);
    EXPECT_EQ(switchedOn(), (std::vector<std::string>{"Astronomy", "Chemistry"}));
    EXPECT_EQ(label("Grupos/Canvas/Count"), available("3, 1"));
    expectNextLit();
    EXPECT_FALSE(prefs().hasKey(keys::Som));
}

TEST_F(GroupScreen, TheSoundToggleStoresItsStateAndShowsTheStoredOne) {
    openGroups();
    EXPECT_TRUE(game->object("Grupos/Canvas/Sound").toggle->isOn);
    game->click("Grupos/Canvas/Sound");
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(prefs().getInt(keys::Som, -1), 0);
    open("Grupos");
    EXPECT_FALSE(game->object("Grupos/Canvas/Sound").toggle->isOn);
    game->click("Grupos/Canvas/Sound");
    EXPECT_EQ(prefs().getInt(keys::Som, -1), 1);
}

TEST_F(GroupScreen, WithoutTheFirstScreenTheCountIsSkippedAndLogged) {
    // Opened straight away: no localization manager, so no count and no reset.
    prefs().setString(keys::Database, gamedata::databaseFileName("EN"));
    open("Grupos");
    EXPECT_TRUE(game->logged(texts::noManager));
    EXPECT_EQ(label("Grupos/Canvas/Count"), "");
    // The toggles need only the bank, so the topics are listed even where the count is skipped.
    EXPECT_EQ(options().tGrupos.size(), groupNames.size());
}

// Reads the four choices by their place in the layout, always in the order Easy, Normal, Hard,
// Training.
class DifficultyScreen : public testing::MenuScreens {
protected:
    std::vector<std::string> switchedOn() {
        std::vector<std::string> on;
        for (const char* name : {"Easy", "Normal", "Hard", "Training"})
            if (game->object(std::string("ModoJogo/Canvas/Choices/") + name).toggle->isOn) on.push_back(name);
        return on;
    }
};

TEST_F(DifficultyScreen, TheStoredCodeSwitchesItsChoiceOn) {
    // Code 0 (training) and the unknown code 7 both switch nothing on.
    const std::vector<std::pair<std::int32_t, std::vector<std::string>>> cases = {
        {0, {}}, {1, {"Hard"}}, {2, {"Normal"}}, {3, {"Easy"}}, {7, {}}};
    launch("EN");
    for (const auto& [code, expected] : cases) {
        prefs().setInt(keys::Chances, code);
        open("ModoJogo");
        EXPECT_EQ(switchedOn(), expected) << "Chances " << code;
        // Showing a choice must leave the stored code as it was, even one the screen does not
        // know.
        EXPECT_EQ(prefs().getInt(keys::Chances, -1), code);
    }
}

TEST_F(DifficultyScreen, EachChoiceStoresItsCodeAndStartOpensTheQuiz) {
    launch("EN");
    prefs().setInt(keys::Chances, 0);
    open("ModoJogo");
    // Training comes after Hard on purpose: the store starts at 0, so only a change from 1 back to
    // 0 proves that the click wrote it.
    const std::vector<std::pair<std::string, std::int32_t>> choices = {
        {"Hard", 1}, {"Training", 0}, {"Normal", 2}, {"Easy", 3}};
    for (const auto& [name, code] : choices) {
        game->click("ModoJogo/Canvas/Choices/" + name);
        EXPECT_EQ(prefs().getInt(keys::Chances, -1), code) << name;
        // Exactly one name is expected, so each click must also switch the previous choice off.
        EXPECT_EQ(switchedOn(), std::vector<std::string>{name});
    }
    game->click("ModoJogo/Canvas/Sound");
    EXPECT_EQ(prefs().getInt(keys::Som, -1), 0);
    game->click("ModoJogo/Canvas/Begin");
    game->frames(1);
    EXPECT_EQ(active(), "Quiz");
}

}  // namespace
}  // namespace menus
