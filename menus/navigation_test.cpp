// Navigation buttons, the back key and link buttons, on the real layouts where they sit and
// on small layouts for what the shipped screens do not carry.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "gamedata/data_service_card.h"
#include "gamedata/preference_keys.h"
#include "gamedata/working_copy.h"
#include "menus/menu_test_support.h"
#include "menus/scene_button.h"
#include "platform/services/settings.h"

namespace menus {
namespace {

namespace keys = gamedata::keys;
using nlohmann::json;

class Navigation : public testing::MenuScreens {
protected:
    // The English bank's file in the data folder, so it fits only tests that launch with "EN".
    std::string workingCopy() { return game->dataFolder() + "/" + gamedata::databaseFileName("EN"); }
};

// The file is deleted during the click itself, while the screen change waits for the next frame.
// That is why its absence is checked before the frame runs and the fresh copy after it.
TEST_F(Navigation, ANavigationButtonDeletesTheWorkingCopyAndTheNextScreenCopiesItAfresh) {
    launch("EN");
    std::vector<std::uint8_t> stale{'s', 't', 'a', 'l', 'e'};
    ASSERT_TRUE(game->engine().files().writeAll(workingCopy(), stale));
    // Launching may log too; clearing here ties "Database written" to the screen opened by the
    // click.
    game->log().clear();
    EXPECT_TRUE(game->click("Start/Canvas/Play"));
    EXPECT_FALSE(std::filesystem::exists(workingCopy()));
    game->frames(1);
    EXPECT_EQ(active(), "Grupos");
    EXPECT_TRUE(game->logged("Database written"));
    // The stale file was five bytes long, so a larger one can only be a new copy.
    EXPECT_GT(std::filesystem::file_size(workingCopy()), stale.size());
}

TEST_F(Navigation, TheOverlayOpensOnTopAndAnyOtherNavigationButtonClosesIt) {
    launch("EN");
    open("Ranking");
    // Points the shipped button at the overlay instead of its own target; the press uses the name
    // set here.
    component<SceneButton>("Ranking/Canvas/Back").nomeCena = "Cadastro";
    game->click("Ranking/Canvas/Back");
    game->frames(1);
    auto& screens = game->engine().screens();
    // 9 is the overlay's screen index, the same as screens::overlayIndex. The screen below stays
    // loaded and remains the active one.
    EXPECT_TRUE(screens.isLoaded(9));
    EXPECT_TRUE(screens.isLoaded("Ranking"));
    EXPECT_EQ(active(), "Ranking");
    // The overlay covers the screen below: its close button takes the click.
    EXPECT_TRUE(game->click("Cadastro/Overlay/Panel/Close"));
    game->frames(1);
    EXPECT_FALSE(screens.isLoaded(9));
    EXPECT_EQ(active(), "Ranking");
    EXPECT_TRUE(screens.isLoaded("Ranking"));
}

// Here nothing lies below the overlay, so closing it has to load the button's target, "Ranking",
// instead of just unloading.
TEST_F(Navigation, ClosingTheOverlayOpenedAsTheOnlyScreenLeadsToItsTarget) {
    launch("EN");
    open("Cadastro");
    ASSERT_EQ(active(), "Cadastro");
    EXPECT_TRUE(game->click("Cadastro/Overlay/Panel/Close"));
    game->frames(1);
    EXPECT_EQ(active(), "Ranking");  // never no screen at all
    EXPECT_FALSE(game->engine().screens().isLoaded(9));
}

TEST_F(Navigation, TheBackKeyQuitsOnHomeAndLeadsHomeFromEveryOtherMenuScreen) {
    launch("EN");
    for (const char* screen : {"Grupos", "ModoJogo", "Ranking", "Sobre", "Ajuda"}) {
        open(screen);
        // The key only requests the home screen; the frame after it carries out the change.
        game->key(platform::Key::Escape);
        game->frames(1);
        EXPECT_EQ(active(), "Start") << screen;
        EXPECT_FALSE(game->device().quitRequested()) << screen;
    }
    // The last round ended on "Start", so the same key now quits instead of changing the screen.
    game->key(platform::Key::Escape);
    EXPECT_TRUE(game->device().quitRequested());
    EXPECT_TRUE(game->engine().quitRequested());
}

// The site link is the leaderboard page of the ranking server the game is set to.
TEST_F(Navigation, ALinkButtonOpensItsAddressAndStoresNothing) {
    // The settings are shared by the whole process, so the address is put back below for later
    // tests. The checks in between are EXPECT ones, which do not leave the test when they fail.
    const std::string kept = platform::settings().rankingUrl;
    launch("EN");
    open("Sobre");
    auto before = prefs().all();
    // Pairs a server setting with the page it must open: a missing final slash is added, and one
    // already there is not doubled.
    const std::pair<std::string, std::string> servers[] = {{"http://127.0.0.1:8089", "http://127.0.0.1:8089/"},
                                                           {"https://board.test/school/", "https://board.test/school/"}};
    std::vector<std::string> expected;
    for (const auto& [base, page] : servers) {
        platform::settings().rankingUrl = base;
        EXPECT_TRUE(game->click("Sobre/Canvas/Site"));
        expected.push_back(page);
    }
    platform::settings().rankingUrl = kept;
    EXPECT_TRUE(game->click("Sobre/Canvas/Fonts"));
    expected.push_back("https://dejavu-fonts.github.io");
    // Compares the whole list in order, so an extra or repeated opening would fail as well.
    EXPECT_EQ(game->device().opened, expected);
    EXPECT_EQ(prefs().all(), before);
    EXPECT_EQ(active(), "Sobre");
}

// What the shipped screens do not carry: a layout binding on a navigation button, an exit
// button, and a press before any bank was chosen.
class Counter : public platform::Component {
public:
    std::string typeName() const override { return "Counter"; }
    // Gives the layout an operation to bind to, so that a binding that ran would show in the
    // count.
    void describe(platform::Fields& f) override { f.operation("hit", [this] { ++hits; }); }
    int hits = 0;
};

class SmallScreens : public ::testing::Test {
protected:
    SmallScreens() {
        testing::registerMenuComponents(registry);
        registry.add<Counter>();
        // The order sets the screen indices: "Home" comes second and so gets index 1, the one the
        // exit component treats as home.
        game = std::make_unique<platform::testing::TestEngine>(
            registry, platform::testing::withScreens({"PreLoad", "Home", "Menu", "Target"}));
        // Carries two reactions to a press: a layout binding to the counter's "hit" and a scene
        // button that names this same object as its button.
        json button = {{"name", "Go"},
                       {"rect", {100, 100, 300, 120}},
                       {"image", {{"color", "#F2A541"}}},
                       {"button", {{"onClick", {{{"object", "Canvas"}, {"component", "Counter"}, {"call", "hit"}}}}}},
                       {"components", {{{"type", "SceneButton"}, {"fields", {{"BotaoBack", "Canvas/Go"}, {"nomeCena", "Target"}}}}}}};
        // The empty "button" object makes it pressable without any binding; the exit component
        // supplies the action.
        json exitButton = {{"name", "Leave"},
                           {"rect", {100, 400, 300, 120}},
                           {"image", {{"color", "#1F4068"}}},
                           {"button", json::object()},
                           {"components", {{{"type", "Exit"}}}}};
        json canvas = {{"name", "Canvas"}, {"rect", {0, 0, 720, 1280}}, {"children", {button, exitButton}},
                       {"components", {{{"type", "Counter"}}}}};
        // Menu and Home share one canvas, so the same exit button can be pressed away from home
        // and at home.
        game->writeLayout("Menu", {{"root", canvas}});
        game->writeLayout("Home", {{"root", canvas}});
        game->writeLayout("Target", {{"root", {{"name", "Canvas"}}}});
    }
    // Stores "Database" and takes the scene button that deletes the working copy before it leaves.
    void leaveMenuWithDatabase(const std::string& name) {
        // Stored before the screen opens, so the name is in place when the button is pressed. The
        // log is cleared after it so that a refusal found later belongs to this name.
        game->prefs().setString(gamedata::keys::Database, name);
        game->log().clear();
        game->open("Menu");
        game->click("Menu/Canvas/Go");
        game->frames(1);
        EXPECT_EQ(active(), "Target") << name;
    }
    std::string active() { return game->engine().screens().activeName(); }

    platform::ComponentRegistry registry;
    std::unique_ptr<platform::testing::TestEngine> game;
};

// The binding written in the layout is gone once the screen has started, yet the press still leads
// to "Target" because the scene button handles it.
TEST_F(SmallScreens, ALayoutBindingOnANavigationButtonNeverRuns) {
    game->open("Menu");
    EXPECT_TRUE(game->object("Menu/Canvas/Go").button->onClick.bindings().empty());
    EXPECT_TRUE(game->click("Menu/Canvas/Go"));
    EXPECT_EQ(game->object("Menu/Canvas").getComponent<Counter>()->hits, 0);
    game->frames(1);
    EXPECT_EQ(active(), "Target");
}

// No "Database" is stored in this test, so the press has no bank to delete and must still change
// the screen.
TEST_F(SmallScreens, APressBeforeAnyBankWasChosenLeavesTheDataFolderAlone) {
    // The data folder is still empty: the bare folder path would be deletable.
    ASSERT_TRUE(std::filesystem::is_empty(game->dataFolder()));
    game->open("Menu");
    game->click("Menu/Canvas/Go");
    game->frames(1);
    EXPECT_EQ(active(), "Target");
    EXPECT_TRUE(std::filesystem::is_directory(game->dataFolder()));
}

TEST_F(SmallScreens, ADatabaseNameThatIsNoPlainFileNameIsNeverDeletedNorOpened) {
    namespace fs = std::filesystem;
    // A file beside the data folder, and one inside a folder of it.
    fs::path outside = fs::path(game->dataFolder()).parent_path() / ("zentrove-keep-" + std::to_string(::getpid()) + ".db");
    // The process id in the name keeps test runs side by side from sharing the file. The temporary
    // stream closes at the end of the statement, so the text is on disk before the screen opens.
    std::ofstream(outside) << "keep";
    fs::create_directories(fs::path(game->dataFolder()) / "sub");
    std::ofstream(fs::path(game->dataFolder()) / "sub" / "x.db") << "keep";
    game->open("Menu");
    // The names are a path up and out of the folder, a path into a subfolder, the parent folder
    // itself and an absolute path. Each must be refused twice: when the button would delete it and
    // when it would be opened as a bank.
    for (const std::string& name : std::vector<std::string>{"../" + outside.filename().string(), "sub/x.db", "..", outside.string()}) {
        leaveMenuWithDatabase(name);
        EXPECT_TRUE(game->logged("Refused to delete the database \"" + name + "\": not a plain file name")) << name;
        gamedata::WorkingCopy copy = gamedata::openWorkingCopy(name, core::StoreShape{"Test", {}, core::Writes::Game, false, {}}, game->engine().files());
        // An empty path is how a refused opening shows in the result.
        EXPECT_EQ(copy.path, "") << name;
        EXPECT_TRUE(game->logged("Refused the database name \"" + name + "\": not a plain file name")) << name;
    }
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_TRUE(fs::exists(fs::path(game->dataFolder()) / "sub" / "x.db"));
    // The file lies beside the data folder, not in it, so the test removes it itself.
    fs::remove(outside);
}

// A "Database" naming one of the game's own stores, or a journal or moved-aside copy of
// one, deletes nothing and is never opened as a bank.
TEST_F(SmallScreens, ADatabaseNamingOneOfTheGamesStoresIsNeverDeletedNorOpenedAsABank) {
    namespace fs = std::filesystem;
    // Three stores, a journal and a moved-aside copy. The order counts: the last name is a file
    // whose absence is checked in the round for "DataBaseGet.db", so it may only be created after
    // that round.
    for (const std::string name : {"DataBaseSend.db", "prefs.db", "DataBaseGet.db", "DataBaseSend.db-wal",
                                   "DataBaseGet.db.corrupt-1"}) {
        const fs::path store = fs::path(game->dataFolder()) / name;
        fs::create_directories(store.parent_path());
        // This text is no database, so an attempt to open the file as one could not pass
        // unnoticed.
        std::ofstream(store) << "keep";
        leaveMenuWithDatabase(name);
        EXPECT_TRUE(game->logged("Refused to delete the database \"" + name + "\": it is one of the game's own stores"))
            << name;
        gamedata::DataServiceCard bank(name, game->engine().files(), game->prefs());
        EXPECT_TRUE(bank.GetCards().empty()) << name;
        EXPECT_TRUE(game->logged("Refused the question bank \"" + name + "\": it names one of the game's own stores"))
            << name;
        // Reads the content back, because a file deleted and created again would still exist but
        // no longer hold "keep".
        std::ifstream in(store);
        std::string kept;
        in >> kept;
        EXPECT_EQ(kept, "keep") << name;
        // A store taken for a damaged bank could have been moved aside under this name, such as
        // "DataBaseSend.db.corrupt-1".
        EXPECT_FALSE(fs::exists(store.string() + ".corrupt-1")) << name;
    }
}

// The same button gives both results: from "Menu" it loads "Home" on the next frame, and on "Home"
// it requests the quit within the click, with no frame in between.
TEST_F(SmallScreens, AnExitButtonLeadsHomeAndQuitsThere) {
    game->open("Menu");
    EXPECT_TRUE(game->click("Menu/Canvas/Leave"));
    game->frames(1);
    EXPECT_EQ(active(), "Home");
    EXPECT_FALSE(game->device().quitRequested());
    EXPECT_TRUE(game->click("Home/Canvas/Leave"));
    EXPECT_TRUE(game->device().quitRequested());
}

}  // namespace
}  // namespace menus
