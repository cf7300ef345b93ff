/*
 * Turns a database name into an open database, preferably the file of that name in the data
 * folder. An accepted name becomes a path handed to core::openStore, with one callback that copies
 * the packaged file there and another that logs problems. A refused name gets an in-memory
 * database before any file is touched.
 */
#include "gamedata/working_copy.h"

#include "platform/services/files.h"
#include "platform/services/log.h"
#include "platform/text/format.h"

namespace gamedata {

namespace {

// The path stays empty and persistent stays false, which is how a caller tells this from a real
// working copy, since writable is true here too.
WorkingCopy inMemory(const core::StoreShape& shape) {
    WorkingCopy copy;
    copy.database = std::make_unique<core::Database>(":memory:");
    if (shape.create) shape.create(*copy.database);
    copy.writable = true;
    return copy;
}

// Writes the packaged copy to the working path; false, logged, when it cannot.
bool copyFromPackage(const std::string& databaseName, const std::string& path, platform::Files& files) {
    platform::log::info("Database not in Persistent path");
    std::string address = files.isAndroid() ? "jar:file://" + files.packagePath() + "!/assets/" + databaseName
                                            : files.assetsFolder() + "/" + databaseName;
    platform::PackagedFile packaged = files.loadPackaged(address);
    if (!packaged.ok || packaged.bytes.empty()) {
        // An empty or broken working copy would stay and hide its contents for good;
        // leave nothing behind so the next opening tries again.
        platform::log::error("Cannot read the packaged database " + address +
                             (packaged.error.empty() ? "" : ": " + packaged.error));
        return false;
    }
    if (!files.writeAll(path, packaged.bytes)) {
        // A failed write can leave part of the file behind, which the next opening would take for
        // an existing copy.
        files.remove(path);
        return false;
    }
    platform::log::info("Database written");
    return true;
}

}  // namespace

bool plainFileName(const std::string& name) {
    // A NUL is refused as well, because it would cut the name short wherever it is passed on as a
    // C string.
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

WorkingCopy openWorkingCopy(const std::string& databaseName, const core::StoreShape& shape, platform::Files& files) {
    if (!plainFileName(databaseName)) {
        platform::log::error("Refused the database name \"" + databaseName + "\": not a plain file name");
        return inMemory(shape);
    }
    const std::string path = platform::format("{0}/{1}", files.dataFolder(), databaseName);
    core::OpenedStore store = core::openStore(
        path, shape, [&] { return copyFromPackage(databaseName, path, files); },
        [](const std::string& line) { platform::log::error(line); });
    WorkingCopy copy;
    copy.path = path;
    copy.database = std::move(store.database);
    copy.persistent = store.persistent;
    copy.writable = store.writable;
    if (copy.persistent) platform::log::info("Final PATH: " + copy.path);
    return copy;
}

}  // namespace gamedata
