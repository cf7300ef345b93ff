#pragma once
// The working copy of a packaged database file: copied from the packaged assets folder into
// the writable data folder the first time it is opened on a device, then opened there. A
// copy that exists is never replaced.
#include <memory>
#include <string>

#include "core/sql/database.h"

namespace platform {
class Files;
}

namespace gamedata {

struct WorkingCopy {
    std::string path;  // "{dataFolder}/{name}"
    std::unique_ptr<core::Database> database;
};

// Logs "Database not in Persistent path", "Database written" and "Final PATH: " as the copy
// is made and opened. A packaged file that cannot be read or written leaves nothing behind
// (the next opening tries again) and gives an empty database in memory.
// A name that is not a plain file name (a path, "..", empty) is logged and refused: nothing
// outside the data folder is ever opened; the database is then an empty one in memory.
WorkingCopy openWorkingCopy(const std::string& databaseName, platform::Files& files);

// Whether a stored database name names a file right inside the data folder: no folder
// separator, not "." or "..", not empty.
bool plainFileName(const std::string& name);

}  // namespace gamedata
