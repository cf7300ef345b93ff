// The snapshot key on the real screens: it is kept with the localization manager, so it
// serves every screen once the key is turned on.
#include "sharing/snapshot.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/services/pictures.h"
#include "platform/services/settings.h"
#include "quiz/quiz_fixture.h"

namespace sharing {
namespace {

namespace fs = std::filesystem;

// Starts the game at its first scene with the key turned on. The Snapshot is taken from an object
// that outlives screen changes, so the same pointer stays good after another screen is opened.
class SnapshotKey : public ::testing::Test {
protected:
    SnapshotKey() : game(quiz::testing::registry(), options()) {
        platform::settings().snapshotKey = true;
        // Empty selects the default folder below the data folder.
        platform::settings().snapshotFolder = "";
        auto& prefs = game.prefs();
        prefs.setString(gamedata::keys::Language, "EN");
        prefs.setString(gamedata::keys::Database, quiz::testing::bankName);
        prefs.setString(gamedata::keys::Grupos, quiz::testing::astronomy);
        // The game's own start: the manager and the key are kept from "PreLoad" on.
        game.engine().screens().loadScene(0);
        game.frames(2);
        snapshot = game.object("DontDestroyOnLoad/Localization").getComponent<Snapshot>();
    }
    // The settings are shared by the whole process: without the reset, the key and the folder
    // would carry over into later tests.
    ~SnapshotKey() override { platform::settings() = {}; }
    static platform::testing::TestEngineOptions options() {
        platform::testing::TestEngineOptions o;
        o.assetsFolder = platform::testing::builtAssetsFolder();
        o.render = true;
        return o;
    }
    // Runs frames until the fixed-step clock reads `target`.
    void until(float target) {
        while (game.engine().time().fixedTime < target) game.frames(1, platform::fixedStep);
    }
    std::vector<std::string> saved(const std::string& folder) {
        std::vector<std::string> out;
        // A folder that was never created counts as empty; iterating over it would throw.
        if (fs::exists(folder))
            for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
        // Directory order is unspecified, so the names are sorted before they are compared.
        std::sort(out.begin(), out.end());
        return out;
    }
    // update() logs one "Click" for a press it accepts, so this counts presses and not files.
    int clicks() {
        auto lines = game.logTexts();
        return static_cast<int>(std::count(lines.begin(), lines.end(), "Click"));
    }

    platform::testing::TestEngine game;
    Snapshot* snapshot = nullptr;
};

TEST_F(SnapshotKey, NamesThePictureAfterTheScreenAndTheFixedStepClock) {
    ASSERT_NE(snapshot, nullptr);
    ASSERT_EQ(game.engine().screens().activeName(), "Start");
    std::string folder = game.dataFolder() + "/snapshots/";
    EXPECT_EQ(snapshot->folder(), folder);
    until(5.0f);
    // A whole number of seconds is written without decimals.
    EXPECT_EQ(snapshot->fileName(), folder + "Start5.png");
    game.key(platform::Key::Space);
    EXPECT_EQ(saved(folder), std::vector<std::string>{"Start5.png"});
    EXPECT_EQ(clicks(), 1);

    game.open("Quiz");
    until(37.52f);
    EXPECT_EQ(snapshot->fileName(), folder + "Quiz37.52.png");
    game.key(platform::Key::Space);
    // The picture from the first screen is still there, and the same component has served both
    // screens.
    EXPECT_EQ(saved(folder), (std::vector<std::string>{"Quiz37.52.png", "Start5.png"}));
    platform::Sprite picture = platform::loadPictureFile(folder + "Quiz37.52.png", "snapshot");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 720);
    EXPECT_EQ(picture->height, 1280);
}

TEST_F(SnapshotKey, AHeldKeySavesOnceAndOtherKeysNone) {
    std::string folder = game.dataFolder() + "/snapshots/";
    // Enter comes first and must add nothing, so the single file and click belong to the space
    // key.
    game.key(platform::Key::Enter);
    game.key(platform::Key::Space);
    game.frames(30);  // held: no key-down in these frames
    EXPECT_EQ(saved(folder).size(), 1u);
    EXPECT_EQ(clicks(), 1);
}

TEST_F(SnapshotKey, TheFolderSettingIsUsedWithItsSeparatorAndCreated) {
    // Two missing levels and no closing slash: folder() has to add the slash, and the press has to
    // create both levels.
    std::string folder = game.dataFolder() + "/elsewhere/deeper";
    platform::settings().snapshotFolder = folder;
    EXPECT_EQ(snapshot->folder(), folder + "/");
    game.key(platform::Key::Space);
    EXPECT_EQ(saved(folder).size(), 1u);
}

// Space is the snapshot key's alone: the control with the focus ring is not pressed too.
TEST_F(SnapshotKey, SpaceTakesThePictureAndPressesNothing) {
    ASSERT_EQ(game.engine().screens().activeName(), "Start");
    ASSERT_NE(game.engine().keyboardFocus(), nullptr);
    game.key(platform::Key::Space);
    game.frames(2);
    EXPECT_EQ(game.engine().screens().activeName(), "Start");
    EXPECT_EQ(saved(game.dataFolder() + "/snapshots/").size(), 1u);
    // For players Space presses the control with the ring, as Enter does.
    platform::settings().snapshotKey = false;
    game.key(platform::Key::Space);
    game.frames(2);
    EXPECT_EQ(game.engine().screens().activeName(), "Grupos");
}

TEST_F(SnapshotKey, OffForPlayersSpaceSavesNothing) {
    // Turning the setting off after the start is enough, because update() reads it anew each time.
    platform::settings().snapshotKey = false;
    game.key(platform::Key::Space);
    game.frames(2);
    EXPECT_TRUE(saved(game.dataFolder() + "/snapshots/").empty());
    // The log stays empty too, since update() returns before it writes the line.
    EXPECT_EQ(clicks(), 0);
}

}  // namespace
}  // namespace sharing
