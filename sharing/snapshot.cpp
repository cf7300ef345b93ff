/*
 * Watches for the space key in update() and, while the setting is on, asks the engine to write the
 * next frame to a file named after the active screen and the fixed-step clock. The settings are
 * read at each use, so a changed folder or switch takes effect with the next press.
 */
#include "sharing/snapshot.h"

#include <filesystem>

#include "platform/runtime/engine.h"
#include "platform/services/log.h"
#include "platform/services/settings.h"
#include "platform/text/format.h"

namespace sharing {

namespace {
constexpr const char* clickLine = "Click";
constexpr const char* defaultFolder = "snapshots/";
}  // namespace

void Snapshot::describe(platform::Fields& f) {
    f.readOnly("snapshotFolder", [this] { return folder(); });
    f.readOnly("on", [] { return platform::settings().snapshotKey; });
}

std::string Snapshot::folder() {
    std::string folder = platform::settings().snapshotFolder;
    if (folder.empty()) return engine().files().dataFolder() + "/" + defaultFolder;
    // "shots" becomes "shots/", so fileName() can append the name directly.
    if (folder.back() != '/') folder += '/';
    return folder;
}

std::string Snapshot::fileName() {
    // The fixed-step clock in its default text: 37.52, or 5 for a whole value.
    return folder() + engine().screens().activeName() + platform::format("{0}", engine().time().fixedTime) + ".png";
}

void Snapshot::update(float) {
    if (!platform::settings().snapshotKey || !engine().input().keyDown(platform::Key::Space)) return;
    platform::log::info(clickLine);
    std::error_code ec;
    std::filesystem::create_directories(folder(), ec);
    // The error is logged and the capture is still requested.
    if (ec) platform::log::error("Cannot create the snapshot folder " + folder() + ": " + ec.message());
    engine().captureNextFrame(fileName());
}

}  // namespace sharing
