/*
 * Turns a database name into an open database. The name is checked first; a file already in the
 * data folder is then opened as it is, and otherwise the packaged bytes are written there before
 * opening. A refused name, a failed read and a failed write each return an in-memory database, so
 * the caller gets a database object on these paths too.
 */
#include "gamedata/working_copy.h"

#include "platform/services/files.h"
#include "platform/services/log.h"
#include "platform/text/format.h"

namespace gamedata {

namespace {
constexpr const char* noStoreAvailable = ":memory:";
}  // namespace

bool plainFileName(const std::string& name) {
    // A NUL is refused as well, since a C file function would stop at it and see a shorter name
    // than the one checked here.
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

WorkingCopy openWorkingCopy(const std::string& databaseName, platform::Files& files) {
    WorkingCopy copy;
    // Checked before the path is built, because "../x.db" would join into a path outside the data
    // folder.
    if (!plainFileName(databaseName)) {
        platform::log::error("Refused the database name \"" + databaseName + "\": not a plain file name");
        copy.database = std::make_unique<core::Database>(noStoreAvailable);
        return copy;
    }
    copy.path = platform::format("{0}/{1}", files.dataFolder(), databaseName);
    if (!files.exists(copy.path)) {
        platform::log::info("Database not in Persistent path");
        std::string address = files.isAndroid() ? "jar:file://" + files.packagePath() + "!/assets/" + databaseName
                                                : files.assetsFolder() + "/" + databaseName;
        platform::PackagedFile packaged = files.loadPackaged(address);
        if (!packaged.ok || packaged.bytes.empty()) {
            // An empty or broken working copy would stay and hide its contents for good;
            // leave nothing behind so the next opening tries again.
            platform::log::error("Cannot read the packaged database " + address +
                                 (packaged.error.empty() ? "" : ": " + packaged.error));
            copy.database = std::make_unique<core::Database>(noStoreAvailable);
            return copy;
        }
        if (!files.writeAll(copy.path, packaged.bytes)) {
            // A partly written file would pass the exists test next time and be opened as the
            // database.
            files.remove(copy.path);
            copy.database = std::make_unique<core::Database>(noStoreAvailable);
            return copy;
        }
        platform::log::info("Database written");
    }
    copy.database = std::make_unique<core::Database>(copy.path);
    platform::log::info("Final PATH: " + copy.path);
    return copy;
}

}  // namespace gamedata
