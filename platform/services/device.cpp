/*
 * Carries out sharing and link opening on the desktop: the base class records each call first,
 * then a separate opener process gets the file or address, and failures are only logged.
 */
#include "platform/services/device.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "platform/services/log.h"

extern char** environ;

namespace platform {

// The result tells only that the opener started; its exit status is dropped, so true does not mean
// the target was opened.
bool openWithSystem(const std::string& target) {
    const char* argv[] = {"xdg-open", target.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
        log::error("Cannot run xdg-open for " + target);
        return false;
    }
    // Reap the opener without holding up the frame.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

void DesktopDevice::share(const ShareRequest& request) {
    DeviceRecorder::share(request);
    // The clipboard needs the window's video subsystem; headless there is none.
    if (!request.text.empty() && SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(request.text.c_str()) != 0)
        log::error(std::string("Cannot put the shared text on the clipboard: ") + SDL_GetError());
    openWithSystem(request.file);
}

void DesktopDevice::openUrl(const std::string& url) {
    // Recorded before the check, so a refused address, say one starting with ftp, still appears in
    // opened.
    DeviceRecorder::openUrl(url);
    if (!openableAddress(url)) {
        log::error("Refusing to open address " + url);
        return;
    }
    openWithSystem(url);
}

std::unique_ptr<DeviceRecorder> makeSystemDevice() { return std::make_unique<DesktopDevice>(); }

}  // namespace platform
