#pragma once
// Sharing a picture of the match result. Share with text: the next rendered frame is saved
// as `ScreenshotName` in the writable data folder, with the logo shown and the crack hidden
// for that frame, and handed to the share sheet with the localized "share" text. Share a
// stamped copy: the screen's pixels are read at the end of a frame and written to a file
// named after the local date and time. Clearing deletes every PNG of the data folder.
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/task.h"
#include "platform/scene/component.h"
#include "platform/scene/picture.h"
#include "platform/scene/widgets.h"

namespace sharing {

// How long a share waits for its picture to reach the disk before it gives up.
inline constexpr float captureTimeoutSeconds = 5.0f;

class Share : public platform::Component {
public:
    std::string typeName() const override { return "Share"; }
    void describe(platform::Fields& f) override;
    // The layout leaves the logo shown, so that its picture of the language starts with the
    // screen; the start hides it.
    void start() override;

    void ShareScreenshotWithText();
    void Screenshot();
    void Clear_SavedScreenShots();

    // The screen's size in pixels.
    float width() const;
    float height() const;
    // Whether a share is waiting for its picture: another share meanwhile is ignored.
    bool waiting() const { return waiting_; }

    std::string ScreenshotName = "screenshot.png";
    platform::GameObject* crack = nullptr;
    platform::GameObject* logo = nullptr;
    // The button that clears the saved pictures: it can be pressed while there are any.
    platform::Button* clearButton = nullptr;
    // The line on the panel that says when a picture could not be written.
    platform::GameObject* notice = nullptr;

private:
    platform::Task SSWT();
    platform::Task delayedShare(std::string screenShotPath, std::string text);
    platform::Task GetScreenshot();
    void Save_Screenshot(const platform::Sprite& screenshot);
    platform::Task DelayedShare_Image(std::string screenShotPath);
    void ShareSheet_Image(const std::string& screenShotPath);
    std::string dataPath(const std::string& name);
    bool begin();
    bool keepWaiting(const std::string& path, float since);
    std::vector<std::string> savedPictures();
    void showClearButton(bool picturesSaved);
    void showNotice(bool notSaved);

    bool waiting_ = false;
    std::optional<platform::Color> captionColour_;  // the caption's own, while it names the action
};

}  // namespace sharing
