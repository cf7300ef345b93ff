#include "sharing/share.h"

#include <filesystem>

#include "gamedata/preference_keys.h"
#include "localization/localization_manager.h"
#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "platform/services/log.h"
#include "platform/services/pictures.h"
#include "platform/text/date_time.h"
#include "platform/text/format.h"

namespace sharing {

namespace {
constexpr float logoSeconds = 0.15f;  // the logo shows this long around the captured frame
constexpr float checkSeconds = 0.05f;
constexpr const char* shareKey = "share";
constexpr const char* shareLostKey = "share_lost";
constexpr const char* notSavedKey = "quiz_share_not_saved";
constexpr const char* clearKey = "quiz_clear_pictures";
constexpr const char* nothingSavedKey = "quiz_no_pictures";
// The panel's ink: "nothing saved" is information, written at full strength on the faded button.
constexpr platform::Color noticeInk{0.078f, 0.129f, 0.239f, 1.0f};  // #14213D
constexpr const char* stampPattern = "dd-MM-yyyy_HH:mm:ss";
constexpr const char* pngType = "image/png";
constexpr const char* pngExtension = ".png";
constexpr const char* stampedText = "Test text";
constexpr const char* stampedSubject = "Test subject.";
constexpr const char* stampedChooserTitle = "Select sharing app";
constexpr const char* gaveUp = "The screenshot never arrived: nothing shared";
constexpr const char* busy = "A share is still waiting for its screenshot: this one is ignored";
}  // namespace

void Share::describe(platform::Fields& f) {
    f.field("ScreenshotName", ScreenshotName);
    f.field("crack", crack);
    f.field("logo", logo);
    f.field("clearButton", clearButton);
    f.field("notice", notice);
    f.readOnly("width", [this] { return width(); });
    f.readOnly("height", [this] { return height(); });
    f.readOnly("waiting", [this] { return waiting_; });
    f.operation("ShareScreenshotWithText", [this] { ShareScreenshotWithText(); });
    f.operation("Screenshot", [this] { Screenshot(); });
    f.operation("Clear_SavedScreenShots", [this] { Clear_SavedScreenShots(); });
}

void Share::start() {
    if (logo) logo->setActive(false);
    showNotice(false);
    showClearButton(!savedPictures().empty());
}

// The clear button says whether there is anything to delete, and can be pressed only then.
void Share::showClearButton(bool picturesSaved) {
    if (!clearButton) return;
    clearButton->setInteractable(picturesSaved);
    if (clearButton->owner)
        if (platform::Label* label = platform::firstLabel(*clearButton->owner)) {
            label->text = localization::localized(picturesSaved ? clearKey : nothingSavedKey);
            // Taken once, from the first colour seen, because on later calls the label may already
            // carry the notice ink. Alpha is raised to 1, so a caption laid out at 0.5 is drawn at
            // full strength.
            if (!captionColour_) captionColour_ = platform::Color{label->color.r, label->color.g, label->color.b, 1.0f};
            label->color = picturesSaved ? *captionColour_ : noticeInk;
        }
}

// Says on the panel that the picture could not be written, or takes that back.
void Share::showNotice(bool notSaved) {
    if (!notice) return;
    notice->setActive(notSaved);
    if (!notSaved) return;
    if (platform::Label* label = platform::firstLabel(*notice)) label->text = localization::localized(notSavedKey);
}

// The extension must be exactly ".png" and the rest of the name is not looked at, so a PNG that
// this class never wrote counts as well.
std::vector<std::string> Share::savedPictures() {
    namespace fs = std::filesystem;
    std::vector<std::string> found;
    std::string folder = engine().files().dataFolder();
    for (const std::string& name : engine().files().list(folder)) {
        fs::path path = fs::path(folder) / name;
        // With an error code the check below yields false for a file that cannot be examined,
        // instead of throwing.
        std::error_code ec;
        // That folder only: a folder named like a picture is no picture.
        if (path.extension() == pngExtension && fs::is_regular_file(path, ec)) found.push_back(path.string());
    }
    return found;
}

// Zero when there is no renderer; height() does the same.
float Share::width() const {
    int w = 0, h = 0;
    if (auto* renderer = engine().renderer()) renderer->outputSize(w, h);
    return static_cast<float>(w);
}

float Share::height() const {
    int w = 0, h = 0;
    if (auto* renderer = engine().renderer()) renderer->outputSize(w, h);
    return static_cast<float>(h);
}

std::string Share::dataPath(const std::string& name) { return engine().files().dataFolder() + "/" + name; }

// One share at a time: a press while the last one still waits for its picture is ignored.
bool Share::begin() {
    if (waiting_) {
        platform::log::info(busy);
        return false;
    }
    // Set before either coroutine is called, so a second press in the same frame is already
    // refused.
    waiting_ = true;
    return true;
}

void Share::ShareScreenshotWithText() {
    if (begin()) SSWT();
}

void Share::Screenshot() {
    if (begin()) GetScreenshot();
}

platform::Task Share::SSWT() {
    std::string path = dataPath(ScreenshotName);
    // The file found later can only be the new capture.
    if (engine().files().exists(path)) engine().files().remove(path);
    bool crackShown = crack && crack->activeSelf();
    if (crackShown) crack->setActive(false);
    if (logo) logo->setActive(true);
    showNotice(false);
    // The picture shows the result, not where the keyboard is: no focus ring in it.
    platform::GameObject* focused = engine().focusTarget();
    const bool ring = engine().ringShown();
    if (ring) engine().setKeyboardFocus(focused, false);
    engine().captureNextFrame(path, [this](bool ok) {
        if (!ok) showNotice(true);
    });
    co_await platform::seconds(logoSeconds);
    if (logo) logo->setActive(false);
    if (crackShown) crack->setActive(true);
    if (ring && engine().focusTarget() == focused) engine().setKeyboardFocus(focused, true);
    // A lost match is shared as one: the text of a won match would claim a win.
    const bool won = engine().preferences().getInt(gamedata::keys::Win, 0) == 1;
    delayedShare(path, localization::localized(won ? shareKey : shareLostKey));
}

// Whether to check for the picture again: false once it is there, or, with one log line,
// once the wait has lasted too long. Either way the share stops waiting.
bool Share::keepWaiting(const std::string& path, float since) {
    bool arrived = engine().files().exists(path);
    // With a start at 10.0 and the limit of 5 seconds, a missing file is asked for again at 14.9
    // and given up at 15.0. A file that has arrived counts even past the limit.
    if (!arrived && engine().time().time - since < captureTimeoutSeconds) return true;
    if (!arrived) platform::log::error(gaveUp);
    waiting_ = false;
    return false;
}

// The strings are taken by value because this coroutine outlives the call: a reference to the
// local path of SSWT() would dangle after the first wait.
platform::Task Share::delayedShare(std::string screenShotPath, std::string text) {
    float since = engine().time().time;
    while (keepWaiting(screenShotPath, since)) co_await platform::seconds(checkSeconds);
    // keepWaiting() returns false for an arrival and for a timeout alike, so the file is looked up
    // once more to tell them apart.
    if (!engine().files().exists(screenShotPath)) co_return;
    platform::ShareRequest request;
    request.text = text;
    request.file = screenShotPath;
    request.mimeType = pngType;
    request.chooser = true;
    engine().device().share(request);
    showClearButton(true);
}

platform::Task Share::GetScreenshot() {
    co_await platform::endOfFrame();
    platform::Sprite screenshot = engine().readScreen();
    if (!screenshot || screenshot->width <= 0) {
        platform::log::error(gaveUp);
        // The polling that normally clears the flag is never reached from here; left set, it would
        // refuse every later share.
        waiting_ = false;
        co_return;
    }
    Save_Screenshot(screenshot);
}

void Share::Save_Screenshot(const platform::Sprite& screenshot) {
    std::string stamp = platform::formatDateTime(stampPattern, platform::localNow());
    std::string path = dataPath(stamp + "_" + ScreenshotName);
    const bool saved = platform::savePng(*screenshot, path);
    if (!saved) platform::log::error("Cannot write " + path);
    showNotice(!saved);
    DelayedShare_Image(path);
}

platform::Task Share::DelayedShare_Image(std::string screenShotPath) {
    float since = engine().time().time;
    while (keepWaiting(screenShotPath, since)) co_await platform::seconds(checkSeconds);
    if (engine().files().exists(screenShotPath)) ShareSheet_Image(screenShotPath);
}

void Share::ShareSheet_Image(const std::string& screenShotPath) {
    platform::ShareRequest request;
    request.text = stampedText;
    request.file = screenShotPath;
    request.subject = stampedSubject;
    request.mimeType = pngType;
    request.chooser = true;
    request.chooserTitle = stampedChooserTitle;
    engine().device().share(request);
    showClearButton(true);
}

void Share::Clear_SavedScreenShots() {
    int removed = 0;
    for (const std::string& path : savedPictures())
        if (engine().files().remove(path)) ++removed;
    platform::log::info(platform::format("Deleted {0} saved pictures", removed));
    // The folder is read again rather than taken as empty, because a removal may have failed; the
    // button then stays usable for what is left.
    showClearButton(!savedPictures().empty());
}

}  // namespace sharing
