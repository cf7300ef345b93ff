// The device in the browser: the Web Share API with the picture where the browser can share
// files, otherwise a download of it; links in a new tab; navigator.vibrate where there is one.
#include <emscripten.h>

#include "platform/services/device.h"
#include "platform/services/log.h"

namespace platform {

namespace {

// clang-format off
EM_JS(void, zentrove_share, (const char* file, const char* mimeType, const char* text, const char* title), {
    const path = UTF8ToString(file), type = UTF8ToString(mimeType) || "image/png";
    const body = UTF8ToString(text), subject = UTF8ToString(title);
    let bytes = null;
    try { if (path) bytes = FS.readFile(path); } catch (e) { console.error("Cannot read " + path + " to share"); }
    const name = path ? path.split("/").pop() : "zentrove.png";
    const files = bytes ? [new File([bytes], name, {type: type})] : [];
    const data = {files: files, text: body, title: subject};
    function download() {
        if (!bytes) return;
        const link = document.createElement("a");
        link.href = URL.createObjectURL(new Blob([bytes], {type: type}));
        link.download = name;
        document.body.appendChild(link);
        link.click();
        link.remove();
        // The click only starts the download, so the blob's address is kept for ten seconds;
        // revoking it at once could cut the download off.
        setTimeout(function() { URL.revokeObjectURL(link.href); }, 10000);
    }
    if (navigator.share && navigator.canShare && navigator.canShare(data)) {
        // canShare() is asked about the whole data, files included, so a browser that shares only
        // text goes to the download. An AbortError means the player closed the share sheet, which
        // must not leave a file behind; other failures fall back to the download.
        navigator.share(data).catch(function(e) { if (e && e.name !== "AbortError") download(); });
    } else {
        download();
    }
});

EM_JS(void, zentrove_open_tab, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener");
});

EM_JS(void, zentrove_vibrate, (int milliseconds), {
    if (navigator.vibrate) navigator.vibrate(milliseconds);
});
// clang-format on

constexpr int vibrationMs = 200;

// Each override passes the call to DeviceRecorder first, so the base class hears of it even when
// the browser can do nothing with it.
class WebDevice : public DeviceRecorder {
public:
    void share(const ShareRequest& request) override {
        DeviceRecorder::share(request);
        // These pointers need to hold only for the call: the script copies the strings and reads
        // the file before it returns, though the sharing itself goes on later.
        zentrove_share(request.file.c_str(), request.mimeType.c_str(), request.text.c_str(), request.subject.c_str());
    }
    void openUrl(const std::string& url) override {
        DeviceRecorder::openUrl(url);
        // The recorder has the address by now, so a refused one still reaches it; only the new tab
        // is held back.
        if (!openableAddress(url)) {
            log::error("Refusing to open address " + url);
            return;
        }
        zentrove_open_tab(url.c_str());
    }
    void vibrate() override {
        DeviceRecorder::vibrate();
        zentrove_vibrate(vibrationMs);
    }
};

}  // namespace

std::unique_ptr<DeviceRecorder> makeSystemDevice() { return std::make_unique<WebDevice>(); }

}  // namespace platform
