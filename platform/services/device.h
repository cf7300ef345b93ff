#pragma once
// What the game asks of the device: the share sheet, the web browser, a short vibration,
// quitting. The desktop opens files and addresses with the system opener and shakes the
// canvas for a vibration; tests and the driver record the calls.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// What the share sheet is handed, in the order it takes the values.
struct ShareRequest {
    std::string text;
    std::string file;
    std::string link;
    std::string subject;
    std::string mimeType;
    bool chooser = false;  // let the player pick the application
    std::string chooserTitle;
};

class Device {
public:
    virtual ~Device() = default;
    virtual void share(const ShareRequest& request) = 0;
    virtual void openUrl(const std::string& url) = 0;
    virtual void vibrate() = 0;
    virtual void quit() = 0;
    // Whether quit() was called: the engine ends its loop after the frame.
    virtual bool quitRequested() const = 0;

    // The engine shakes the canvas when the device vibrates.
    std::function<void()> onVibrate;
};

class DeviceRecorder : public Device {
public:
    void share(const ShareRequest& request) override { shared.push_back(request); }
    void openUrl(const std::string& url) override { opened.push_back(url); }
    void vibrate() override {
        ++vibrations;
        if (onVibrate) onVibrate();
    }
    void quit() override { quit_ = true; }
    bool quitRequested() const override { return quit_; }

    std::vector<ShareRequest> shared;
    std::vector<std::string> opened;
    int vibrations = 0;

private:
    bool quit_ = false;
};

// Whether an address is one the game hands to a browser or mail program: http, https, mailto.
inline bool openableAddress(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0 || url.rfind("mailto:", 0) == 0;
}

// Runs "xdg-open ARG" without a shell, so no text can become a command.
bool openWithSystem(const std::string& target);

// The desktop: records like the recorder and also reaches the system. A share opens the
// picture with the system's default application and puts the body text on the clipboard.
class DesktopDevice : public DeviceRecorder {
public:
    void share(const ShareRequest& request) override;
    void openUrl(const std::string& url) override;
};

// The device the game runs on: the desktop's above, or the browser's (the Web Share API or a
// download, a new tab, navigator.vibrate) in the web build. It records the calls as well.
std::unique_ptr<DeviceRecorder> makeSystemDevice();

}  // namespace platform
