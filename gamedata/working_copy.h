#pragma once
// The working copy of a packaged database file: copied from the packaged assets folder into
// the writable data folder the first time it is opened on a device, then opened there. A
// copy that exists is never replaced while it passes its check (core::openStore): one that
// fails is moved aside as "<name>.corrupt-<n>" and copied afresh from the package.
#include <memory>
#include <string>

#include "core/sql/database.h"
#include "core/sql/store_check.h"

namespace platform {
class Files;
}

namespace gamedata {

struct WorkingCopy {
    std::string path;  // "{dataFolder}/{name}"; empty for a refused name
    std::unique_ptr<core::Database> database;
    bool persistent = false;  // the database is the file at `path`
    bool writable = false;    // and it takes writes
};

// Logs "Database not in Persistent path", "Database written" and "Final PATH: " as the copy
// is made and opened, and a line for each problem the check finds. A packaged file that
// cannot be read or written, or whose copy fails the check, leaves nothing behind (the next
// opening tries again) and gives an empty database in memory with the shape's tables.
// A name that is not a plain file name (a path, "..", empty) is logged and refused: nothing
// outside the data folder is ever opened; the database is then an empty one in memory.
WorkingCopy openWorkingCopy(const std::string& databaseName, const core::StoreShape& shape, platform::Files& files);

// Whether a stored database name names a file right inside the data folder: no folder
// separator, not "." or "..", not empty.
bool plainFileName(const std::string& name);

}  // namespace gamedata
