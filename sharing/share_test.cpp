// Sharing on the quiz screen of the real layout, with real pixels from the headless renderer
// and real files in the data folder.
#include "sharing/share.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <thread>

#include "platform/services/pictures.h"
#include "platform/text/date_time.h"
#include "quiz/quiz_fixture.h"

namespace sharing {
namespace {

namespace fs = std::filesystem;
using quiz::testing::Options;
using quiz::testing::QuizScreen;

// A rectangle in picture pixels, counted from the first row and column of the pixel data. The
// sizes below fit the 720 by 1280 screen that these tests render.
struct Box {
    int x, y, w, h;
};
// The logo covers columns 330 to 709 and rows 8 to 245, so it shares no column with the burst box,
// which ends at column 329. A change in one box therefore never counts towards the other.
constexpr Box logoBox{330, 8, 380, 238};
constexpr Box burstBox{0, 0, 330, 320};  // left of the logo
// What moves on its own in the burst's corner: the clock and the bomb's spark with its glow.
constexpr Box movingBoxes[] = {{56, 114, 176, 80}, {200, 0, 140, 120}};

// The left and top edges belong to the box, the right and bottom ones do not, so boxes that touch
// have no pixel in common.
bool inside(const Box& b, int x, int y) { return x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h; }

// Pixels of the box that differ between two pictures of the same size, the moving parts left out.
int differing(const platform::Picture& a, const platform::Picture& b, const Box& box) {
    // The box must lie within both pictures, and their widths must agree: pixels are indexed
    // directly, and the row length of the first picture serves for both.
    int count = 0;
    for (int y = box.y; y < box.y + box.h; ++y)
        for (int x = box.x; x < box.x + box.w; ++x) {
            // The moving boxes overlap each other and the second reaches into the logo's columns
            // 330 to 339. A pixel is skipped as soon as one of them holds it.
            bool moving = false;
            for (const Box& m : movingBoxes) moving = moving || inside(m, x, y);
            if (moving) continue;
            // Four bytes a pixel, row after row: in a picture 720 wide, column 330 of row 8 starts
            // at (8 * 720 + 330) * 4 = 24360.
            auto at = static_cast<std::size_t>((y * a.width + x) * 4);
            // Only the three colour bytes are compared, not alpha. The break counts a pixel once
            // however many of its colours differ.
            for (int c = 0; c < 3; ++c)
                if (a.rgba[at + c] != b.rgba[at + c]) {
                    ++count;
                    break;
                }
        }
    return count;
}

// Opens the quiz screen afresh for each test and finds its share component there. The pointer
// belongs to that screen, so a test that opens the screen again must look it up again.
class Sharing : public ::testing::Test {
protected:
    explicit Sharing(bool render = true) : quiz(options(render)) {
        quiz.open();
        share = quiz.t().object("Quiz/Canvas").getComponent<Share>();
    }
    // Static because it runs in the constructor's initializer list, before any member exists.
    static Options options(bool render) {
        Options o;
        o.render = render;
        return o;
    }
    std::string data(const std::string& name) { return quiz.t().dataFolder() + "/" + name; }
    // The device's own list, which grows with each share handed over. A reference to one of its
    // elements should not be kept across another share, since the list may move.
    const std::vector<platform::ShareRequest>& shared() { return quiz.t().device().shared; }
    platform::GameObject& crack() { return quiz.object("Crack"); }
    platform::GameObject& logo() { return quiz.object("Logo"); }
    // Lets a share run to its end.
    void settle() { quiz.t().advance(0.5f); }
    // Looks at the extension alone and does not enter subfolders, so a folder named like a picture
    // is listed too. The order is the file system's; tests compare the count or a single name.
    std::vector<std::string> pngs() {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(quiz.t().dataFolder()))
            if (e.path().extension() == ".png") out.push_back(e.path().filename().string());
        return out;
    }

    QuizScreen quiz;
    Share* share = nullptr;
};

TEST_F(Sharing, WithTextTheCapturedFrameHasTheLogoAndNoCrack) {
    ASSERT_NE(share, nullptr);
    // With the match recorded as won, the expected text is "share" and not "share_lost".
    quiz.prefs().setInt(gamedata::keys::Win, 1);
    EXPECT_FALSE(logo().activeSelf());
    // Both starting states are tried because the share has to put the crack back as it was, not
    // simply turn it on.
    for (bool crackShown : {true, false}) {
        crack().setActive(crackShown);
        quiz.t().frames(1);
        std::size_t before = shared().size();
        share->ShareScreenshotWithText();
        // No frame has run since the call, so the crack and logo must be switched within the call
        // itself, ahead of the frame to be captured.
        EXPECT_FALSE(crack().activeSelf());
        EXPECT_TRUE(logo().activeSelf());
        settle();
        EXPECT_EQ(crack().activeSelf(), crackShown);
        EXPECT_FALSE(logo().activeSelf());

        ASSERT_EQ(shared().size(), before + 1);
        const platform::ShareRequest& r = shared().back();
        EXPECT_EQ(r.text, quiz.text("share"));
        EXPECT_NE(r.text, localization::missingText);
        EXPECT_EQ(r.file, data("screenshot.png"));
        EXPECT_EQ(r.link, "");
        EXPECT_EQ(r.subject, "");
        EXPECT_EQ(r.mimeType, "image/png");
        EXPECT_TRUE(r.chooser);
        EXPECT_EQ(r.chooserTitle, "");

        platform::Sprite captured = platform::loadPictureFile(r.file, "captured");
        ASSERT_TRUE(captured);
        // One more frame draws the restored state; the screen is then read for comparison with the
        // capture.
        quiz.t().frames(1);
        platform::Sprite now = quiz.engine().readScreen();
        ASSERT_EQ(captured->width, now->width);
        // At least 45221 of the box's 90440 pixels must differ. The moving part masks 10 * 112 =
        // 1120 of them, which leaves 89320 that can count.
        ASSERT_EQ(captured->height, now->height);
        // The logo is in the picture and gone from the screen.
        EXPECT_GT(differing(*captured, *now, logoBox), logoBox.w * logoBox.h / 2) << crackShown;
        // The crack is in neither picture, or on the screen only.
        int crackPixels = differing(*captured, *now, burstBox);
        // With the crack back on the screen the burst area must differ clearly from the capture.
        // Without it the two must match exactly there, which also shows that the masks cover
        // everything that moves.
        if (crackShown) EXPECT_GT(crackPixels, 1000);
        else EXPECT_EQ(crackPixels, 0);
    }
}

TEST_F(Sharing, ASecondShareDeletesTheFirstCaptureFirst) {
    share->ShareScreenshotWithText();
    settle();
    ASSERT_TRUE(fs::exists(data("screenshot.png")));
    // A stale file that is no picture: the next share must not hand it over.
    quiz.t().engine().files().writeAll(data("screenshot.png"), {'o', 'l', 'd'});
    share->ShareScreenshotWithText();
    // The old file is gone before a frame runs, so a file found at that path later can only be the
    // new capture.
    EXPECT_FALSE(fs::exists(data("screenshot.png")));
    settle();
    ASSERT_EQ(shared().size(), 2u);
    EXPECT_TRUE(platform::loadPictureFile(shared()[1].file, "new"));
}

// A lost match is shared as lost, in every language; a won one as won.
TEST_F(Sharing, TheSharedTextSaysWhetherTheMatchWasWonOrLost) {
    for (const char* language : {"EN", "PT", "SP"}) {
        // The language changes while the screen stays open, so the share has to look its text up
        // when it is used.
        quiz.texts().LoadLocalizedText(gamedata::localizationFileName(language));
        for (int win : {0, 1}) {
            quiz.prefs().setInt(gamedata::keys::Win, win);
            share->ShareScreenshotWithText();
            settle();
            ASSERT_FALSE(shared().empty());
            const std::string& text = shared().back().text;
            EXPECT_EQ(text, quiz.text(win ? "share" : "share_lost")) << language;
            // Equality alone would also pass if a language had the same text for both results;
            // this keeps the two apart.
            EXPECT_NE(text, quiz.text(win ? "share_lost" : "share")) << language;
            EXPECT_NE(text, localization::missingText) << language;
        }
    }
}

// The picture shows the result, not the keyboard: no focus ring in it, the ring back on
// Share afterwards; and the logo leaves the difficulty in view.
TEST_F(Sharing, TheSharedPictureHasNoFocusRingAndTheLogoLeavesTheDifficulty) {
    quiz.object("Resultado").setActive(true);
    quiz.t().frames(1);
    platform::GameObject& button = quiz.object("Resultado/Panel/Actions/Share");
    quiz.engine().setKeyboardFocus(&button);
    quiz.t().frames(1);
    ASSERT_EQ(quiz.engine().keyboardFocus(), &button);
    const platform::Rect r = button.worldRect;
    // The ring lies outside the button's own rectangle, so the compared area grows by this much on
    // each side: a width of 100 becomes 120.
    constexpr int ringRoom = 10;
    const Box around{static_cast<int>(r.x) - ringRoom, static_cast<int>(r.y) - ringRoom,
                     static_cast<int>(r.w) + 2 * ringRoom, static_cast<int>(r.h) + 2 * ringRoom};
    platform::Sprite withRing = quiz.engine().readScreen();

    share->ShareScreenshotWithText();
    settle();
    ASSERT_EQ(shared().size(), 1u);
    platform::Sprite captured = platform::loadPictureFile(shared().back().file, "captured");
    ASSERT_TRUE(captured);
    EXPECT_EQ(quiz.engine().keyboardFocus(), &button);
    EXPECT_GT(differing(*captured, *withRing, around), 0) << "the ring is in the picture";
    // With the ring off, the screen must equal the capture around the button, so the ring was the
    // only difference there.
    quiz.engine().setKeyboardFocus(&button, false);
    quiz.t().frames(1);
    EXPECT_EQ(differing(*captured, *quiz.engine().readScreen(), around), 0);

    const platform::Rect logo = quiz.object("Logo").worldRect, level = quiz.object("Header/Difficulty").worldRect;
    // Two rectangles are apart when one ends before the other begins on either axis; touching
    // edges pass.
    EXPECT_TRUE(logo.y + logo.h <= level.y || level.y + level.h <= logo.y || logo.x + logo.w <= level.x ||
                level.x + level.w <= logo.x)
        << "the logo covers the difficulty";
}

// A picture that cannot be written says so on the panel; the next one that can takes that back.
TEST_F(Sharing, APictureThatCannotBeWrittenSaysSoOnThePanel) {
    quiz.object("Resultado").setActive(true);
    platform::GameObject& notice = quiz.object("Resultado/Panel/Notice");
    EXPECT_FALSE(notice.activeSelf());
    for (bool stamped : {false, true}) {
        // The folder in this name does not exist, which makes the write fail for both kinds of
        // share.
        share->ScreenshotName = "no-such-folder/screenshot.png";
        if (stamped) share->Screenshot();
        else share->ShareScreenshotWithText();
        settle();
        // Together with the settling this runs 5.5 seconds, past the 5 second limit, so a share
        // still waiting for its file has given up.
        quiz.t().advance(captureTimeoutSeconds);
        ASSERT_TRUE(notice.activeSelf()) << stamped;
        EXPECT_EQ(notice.label->text, quiz.text("quiz_share_not_saved"));
        EXPECT_NE(notice.label->text, localization::missingText);
        share->ScreenshotName = "screenshot.png";
        if (stamped) share->Screenshot();
        else share->ShareScreenshotWithText();
        settle();
        EXPECT_FALSE(notice.activeSelf()) << stamped;
    }
    // Four shares were tried, and only the two that could be written reached the share sheet.
    EXPECT_EQ(shared().size(), 2u);
}

TEST_F(Sharing, AShareWhileOneWaitsIsIgnored) {
    share->ShareScreenshotWithText();
    share->ShareScreenshotWithText();
    share->Screenshot();
    EXPECT_TRUE(share->waiting());
    settle();
    EXPECT_EQ(shared().size(), 1u);
    EXPECT_FALSE(share->waiting());
    share->Screenshot();  // once the first is handed over, the next is taken
    settle();
    EXPECT_EQ(shared().size(), 2u);
}

TEST_F(Sharing, TheStampedCopyHasTheScreensSizeAndTheFixedTexts) {
    platform::LocalDateTime before = platform::localNow();
    share->Screenshot();
    settle();
    ASSERT_EQ(shared().size(), 1u);
    const platform::ShareRequest& r = shared()[0];
    std::string name = fs::path(r.file).filename().string();
    EXPECT_TRUE(std::regex_match(name, std::regex(R"(\d\d-\d\d-\d{4}_\d\d:\d\d:\d\d_screenshot\.png)"))) << name;
    // The first ten characters are the date. The time is left out of the comparison because the
    // second may change between the two readings.
    EXPECT_EQ(name.substr(0, 10), platform::formatDateTime("dd-MM-yyyy", before).substr(0, 10));
    EXPECT_EQ(fs::path(r.file).parent_path(), fs::path(quiz.t().dataFolder()));
    EXPECT_EQ(r.text, "Test text");
    EXPECT_EQ(r.link, "");
    EXPECT_EQ(r.subject, "Test subject.");
    EXPECT_EQ(r.mimeType, "image/png");
    EXPECT_TRUE(r.chooser);
    EXPECT_EQ(r.chooserTitle, "Select sharing app");
    platform::Sprite picture = platform::loadPictureFile(r.file, "stamped");
    ASSERT_TRUE(picture);
    EXPECT_EQ(static_cast<float>(picture->width), share->width());
    EXPECT_EQ(static_cast<float>(picture->height), share->height());
    // Fixed numbers as well, so that a wrong size reported by both the picture and the component
    // cannot pass.
    EXPECT_EQ(picture->width, 720);
    EXPECT_EQ(picture->height, 1280);
}

TEST_F(Sharing, ClearingDeletesEveryPictureOfTheDataFolderAndNothingElse) {
    share->ShareScreenshotWithText();
    settle();
    share->Screenshot();
    settle();
    // The next stamp falls in another second.
    std::string first = fs::path(shared().back().file).filename().string();
    // Stamps are exact to the second, so two copies within one second would share a name and leave
    // two files, not three. The seconds sit at index 17: ten characters of date, an underscore,
    // then "hh:mm:" from index 11.
    while (platform::formatDateTime("ss", platform::localNow()) == first.substr(17, 2))
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    share->Screenshot();
    settle();
    ASSERT_EQ(shared().size(), 3u);
    EXPECT_EQ(pngs().size(), 3u);
    fs::create_directories(data("kept"));
    // A folder with the picture extension, and below it a picture inside a subfolder: clearing
    // must remove neither.
    fs::create_directories(data("folder.png"));
    quiz.t().engine().files().writeAll(data("kept/inside.png"), {'x'});
    quiz.t().engine().files().writeAll(data("notes.txt"), {'x'});

    share->Clear_SavedScreenShots();
    EXPECT_EQ(pngs(), std::vector<std::string>{"folder.png"});
    EXPECT_TRUE(fs::is_directory(data("folder.png")));
    EXPECT_TRUE(fs::exists(data("kept/inside.png")));
    EXPECT_TRUE(fs::exists(data("notes.txt")));
    EXPECT_TRUE(fs::exists(data(quiz::testing::bankName)));
}

TEST_F(Sharing, TheClearButtonOfTheResultPanelClearsAndSaysWhenThereIsNothingToClear) {
    platform::Button& clear = *quiz.object("Resultado/Panel/Tools").button;
    // A reference to the label's text, so each later check reads the caption as it is then.
    const std::string& caption = quiz.object("Resultado/Panel/Tools/Caption").label->text;
    EXPECT_FALSE(clear.interactable);  // nothing saved yet
    EXPECT_EQ(caption, quiz.text("quiz_no_pictures"));
    EXPECT_NE(caption, localization::missingText);

    share->ShareScreenshotWithText();
    settle();
    EXPECT_TRUE(clear.interactable);
    EXPECT_EQ(caption, quiz.text("quiz_clear_pictures"));
    // The panel has to be shown and a frame run before its button can be clicked.
    quiz.object("Resultado").setActive(true);
    quiz.t().frames(1);
    ASSERT_TRUE(quiz.t().click("Quiz/Canvas/Resultado/Panel/Tools"));
    EXPECT_TRUE(pngs().empty());
    EXPECT_FALSE(clear.interactable);
    EXPECT_EQ(caption, quiz.text("quiz_no_pictures"));

    ASSERT_TRUE(quiz.t().click("Quiz/Canvas/Resultado/Panel/Actions/Share"));
    settle();
    EXPECT_EQ(shared().size(), 2u);
    EXPECT_TRUE(clear.interactable);
}

TEST_F(Sharing, PicturesLeftFromAnEarlierRunCanBeCleared) {
    // Written before the screen is reopened, because the button's state is settled as the screen
    // starts. The content need not be a real picture.
    quiz.t().engine().files().writeAll(data("screenshot.png"), {'x'});
    quiz.t().open("Quiz");
    share = quiz.t().object("Quiz/Canvas").getComponent<Share>();
    EXPECT_TRUE(quiz.t().object("Quiz/Canvas/Resultado/Panel/Tools").button->interactable);
}

// Without a renderer no frame is ever captured: the share gives up after a while.
class SharingUnrendered : public Sharing {
protected:
    SharingUnrendered() : Sharing(false) {}
};

TEST_F(SharingUnrendered, AShareWhosePictureNeverArrivesGivesUpWithOneLine) {
    share->ShareScreenshotWithText();
    // At 4.5 seconds the share still waits; one second later it is past the limit of 5.
    quiz.t().advance(captureTimeoutSeconds - 0.5f);
    EXPECT_TRUE(share->waiting());
    quiz.t().advance(1.0f);
    EXPECT_FALSE(share->waiting());
    EXPECT_TRUE(shared().empty());
    auto lines = quiz.t().logTexts();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "The screenshot never arrived: nothing shared"), 1);
    // Half a second is enough here: without a renderer the stamped copy ends without waiting for
    // the time limit, and nothing is shared.
    share->Screenshot();  // the next share is not blocked
    settle();
    EXPECT_TRUE(shared().empty());
    EXPECT_FALSE(share->waiting());
}

}  // namespace
}  // namespace sharing
