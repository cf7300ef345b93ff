/*
 * Opens a store file and falls back step by step when that fails, so that the caller gets a usable
 * database in an OpenedStore. openStore first moves foreign journals away, then inspects the file,
 * lets openAndCheck open it, and either finishes with it, moves it aside for a fresh one, or runs
 * in memory. The choice rests on two kinds of failure: damage lets the file be replaced, while
 * unavailability leaves it untouched. The journals must be handled before the first open, because
 * SQLite plays them back by itself. Every fallback that has a reason to tell goes through note,
 * which both stores and reports the line.
 */
#include "core/sql/store_check.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <set>
#include <system_error>

namespace core {

namespace {

namespace fs = std::filesystem;

// SQLite's extended codes keep the primary code in the low byte.
constexpr int primaryCodeMask = 0xff;
// Far more damaged copies than any device will see; past it the store stays in memory.
constexpr int maxCorruptCopies = 1000;
// As many bytes as readHeader demands; with fewer it would refuse every file.
constexpr std::size_t headerBytes = 100;
constexpr const char* memoryPath = ":memory:";
constexpr const char* healthy = "ok";

// The log texts of the check, in one place.
std::string movedText(const StoreShape& shape, const std::string& path, const std::string& reason,
                      const std::string& target) {
    return shape.label + " file " + path + " failed its check (" + reason + "); moved it to " + target +
           " and started a fresh store";
}
std::string stuckText(const StoreShape& shape, const std::string& path, const std::string& reason,
                      const std::string& failure) {
    return shape.label + " file " + path + " failed its check (" + reason + ") and could not be moved aside (" +
           failure + "); using a store in memory for this run";
}
std::string unopenedText(const StoreShape& shape, const std::string& path, const std::string& reason) {
    return shape.label + " file " + path + " could not be opened (" + reason +
           "); using a store in memory for this run";
}
std::string readOnlyText(const StoreShape& shape, const std::string& path) {
    return shape.label + " file " + path + " cannot be written; it is read as it is and nothing new is stored in it";
}
std::string foreignText(const StoreShape& shape, const std::string& path, const JournalVerdict& journal,
                        const std::string& target) {
    return shape.label + " file " + path + ": the journal " + journal.path + " is not its own (" + journal.reason +
           "); moved it to " + target + " and kept the store as it is";
}
std::string foreignStuckText(const StoreShape& shape, const std::string& path, const JournalVerdict& journal,
                             const std::string& failure) {
    return shape.label + " file " + path + ": the journal " + journal.path + " is not its own (" + journal.reason +
           ") and could not be moved aside (" + failure + "); using a store in memory for this run";
}
std::string unstampedText(const StoreShape& shape, const std::string& path, const std::string& reason) {
    return shape.label + " file " + path + " could not take its identity (" + reason +
           "); it is used as it is, and a journal left beside it is taken for its own";
}
std::string freshFailedText(const StoreShape& shape, const std::string& path, const std::string& reason) {
    return shape.label + " file " + path + ": the fresh store fails its check too (" + reason +
           "); removed it and using a store in memory for this run";
}
constexpr const char* notAFile = "it is not a file";
constexpr const char* emptyFile = "the file is empty";
constexpr const char* notADatabase = "file is not a database";
constexpr const char* unwritableCache = "it cannot be written";

// Links are not followed, so a link whose target is gone still counts as existing and its name as
// taken.
bool exists(const std::string& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

// A damaged file, or one that is not a store of this shape, as opposed to one that is out
// of reach for the moment or because of what surrounds it (locked, no space, a journal that
// cannot be opened): moving a good file aside would hide the player's data for good.
bool isDamage(int code) { return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_ERROR; }

// What the file itself shows before SQLite opens it: "" when it may be a database.
std::string inspectFile(const std::string& path) {
    std::error_code error;
    // Unlike exists, this follows links, so a link to a regular file passes.
    const fs::file_status status = fs::status(path, error);
    if (!fs::is_regular_file(status)) return notAFile;
    // SQLite would open an empty file as a new database without tables. Naming it here sends it
    // down the path of a damaged file, so that a fresh store is created in its place.
    if (fs::file_size(path, error) == 0) return emptyFile;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::string("it cannot be read: ") + std::strerror(errno);
    std::string header(headerBytes, '\0');
    in.read(header.data(), static_cast<std::streamsize>(header.size()));
    // Cuts off the zero padding of a short file. A file of 40 bytes must reach readHeader as 40
    // bytes to be refused for its length.
    header.resize(static_cast<std::size_t>(in.gcount()));
    if (!readHeader(header)) return notADatabase;
    return "";
}

std::uint32_t newIdentity() {
    std::random_device entropy;
    std::uniform_int_distribution<std::uint32_t> draw(1, std::numeric_limits<std::int32_t>::max());
    return draw(entropy);
}

// SQLite answers 1 for read-only, 0 for writable and -1 for an unknown database name, so only 1
// counts.
bool readOnly(Database& db) { return sqlite3_db_readonly(db.raw().getHandle(), "main") == 1; }

// The store's identity, written when it has none yet.
std::uint32_t identityOf(Database& db, bool writable) {
    auto identity = static_cast<std::uint32_t>(db.raw().execAndGet("PRAGMA application_id").getInt());
    // A read-only store without an identity returns 0 here, as the statement below would fail on
    // it.
    if (identity != 0 || !writable) return identity;
    identity = newIdentity();
    db.execute(identityStatement(identity));
    return identity;
}

std::unique_ptr<Database> memoryStore(const StoreShape& shape) {
    auto db = std::make_unique<Database>(memoryPath);
    if (shape.create) shape.create(*db);
    return db;
}

// Carries the result of one attempt. openStore tests `unavailable` before `db`, and treats a
// missing `db` after that as damage.
struct Opening {
    std::unique_ptr<Database> db;
    std::string damage;       // the file is at fault
    std::string unavailable;  // the circumstances are
};

// With `fresh` set, the tables are created before the check, so a new store has to pass the same
// test as an old one. Exceptions from SQLite do not leave this function; they are sorted into
// damage or unavailability by their code.
Opening openAndCheck(const std::string& path, const StoreShape& shape, bool fresh) {
    Opening opening;
    try {
        opening.db = std::make_unique<Database>(path);
        if (fresh && shape.create) shape.create(*opening.db);
        opening.damage = checkOpened(*opening.db, shape);
        // A cache can be built again, so one that cannot be written is treated like damage and
        // replaced. Another kind of store stays in use read-only, which finish reports.
        if (opening.damage.empty() && shape.cache && readOnly(*opening.db)) opening.damage = unwritableCache;
    } catch (const DatabaseError& error) {
        (isDamage(error.sqliteCode()) ? opening.damage : opening.unavailable) = error.what();
    } catch (const SQLite::Exception& error) {
        (isDamage(error.getErrorCode() & primaryCodeMask) ? opening.damage : opening.unavailable) = error.what();
    }
    // Gives up the connection before the caller renames or deletes the file, which some systems
    // refuse while it is open.
    if (!opening.damage.empty() || !opening.unavailable.empty()) opening.db.reset();
    return opening;
}

void note(OpenedStore& store, const std::string& line) {
    store.problems.push_back(line);
    // The report function may be empty, and calling an empty std::function would throw.
    if (store.report) store.report(line);
}

// Whether the store is writable must be settled before identityOf runs, since that decides whether
// a missing identity may be written. A failure there is noted but does not undo the opening.
void finish(OpenedStore& store, const std::string& path, const StoreShape& shape, std::unique_ptr<Database> db) {
    store.database = std::move(db);
    store.persistent = true;
    store.writable = !readOnly(*store.database);
    if (!store.writable) note(store, readOnlyText(shape, path));
    if (shape.writes == Writes::Game) {
        try {
            store.identity = identityOf(*store.database, store.writable);
        } catch (const std::exception& error) {  // ours or SQLite's own
            // Left without one, it is taken as an older file next time; the store works as it is.
            note(store, unstampedText(shape, path, error.what()));
            store.identity = 0;
        }
    }
}

// Marks the store as writable but not persistent: writes succeed for this run and are gone
// afterwards. The reason is noted by the caller, if there is one to give.
void runInMemory(OpenedStore& store, const StoreShape& shape) {
    store.database = memoryStore(shape);
    store.persistent = false;
    store.writable = true;
}

}  // namespace

// Returns "" for a store that fits, otherwise the first fault found. Damage can also surface as an
// exception from any of these queries, which openAndCheck sorts by its code.
std::string checkOpened(Database& db, const StoreShape& shape) {
    SQLite::Database& raw = db.raw();
    // quick_check answers with the single row "ok" or with one row per problem, and only the first
    // row is taken. It skips comparing indexes with their tables, which makes it faster than the
    // full integrity check.
    const std::string check = raw.execAndGet("PRAGMA quick_check").getString();
    if (check != healthy) return "integrity check: " + check;
    for (const TableShape& table : shape.tables) {
        if (!raw.tableExists(table.name)) return "no table " + table.name;
        // A table listed without columns only has to exist.
        if (table.columns.empty()) continue;
        std::set<std::string> present;
        SQLite::Statement columns(raw, "SELECT name FROM pragma_table_info(?)");
        columns.bind(1, table.name);
        while (columns.executeStep()) present.insert(columns.getColumn(0).getString());
        // Only missing columns count. If `id` and `nome` are wanted, a table that also has a third
        // column passes, while one with `id` alone is reported for `nome`. Names are compared
        // exactly, including upper and lower case.
        for (const std::string& column : table.columns)
            if (!present.contains(column)) return "the table " + table.name + " has no column " + column;
    }
    return "";
}

// Returns the new name, or "" with the reason in `failure`. The first free number is used: if 1
// and 2 are taken, the file gets 3.
std::string moveAside(const std::string& path, std::string& failure, bool withJournals) {
    for (int n = 1; n <= maxCorruptCopies; ++n) {
        const std::string target = path + corruptInfix + std::to_string(n);
        bool taken = exists(target);
        // A number is free only if no journal name under it is in use either. Otherwise the
        // renames below could replace the journal of an earlier copy, or pair this file with it.
        for (const char* suffix : journalSuffixes) taken = taken || exists(target + suffix);
        if (taken) continue;
        std::error_code error;
        // The main file goes first, so a failure here leaves the file and its journals together
        // under their old names.
        fs::rename(path, target, error);
        if (error) {
            failure = error.message();
            return "";
        }
        // The journals belong to the moved file: left behind, SQLite would play them into
        // the fresh store.
        if (withJournals) {
            for (const char* suffix : journalSuffixes)
                if (exists(path + suffix)) fs::rename(path + suffix, target + suffix, error);
        }
        return target;
    }
    failure = "every name up to " + std::string(corruptInfix) + std::to_string(maxCorruptCopies) + " is taken";
    return "";
}

OpenedStore openStore(const std::string& path, const StoreShape& shape, const std::function<bool()>& provision,
                      const std::function<void(const std::string&)>& report) {
    OpenedStore store;
    store.report = report;
    for (const JournalVerdict& journal : foreignJournals(path, shape.writes)) {
        std::string failure;
        // The journal moves alone. It has no journals of its own, and the store it lay beside
        // stays in place.
        const std::string target = moveAside(journal.path, failure, false);
        if (target.empty()) {
            note(store, foreignStuckText(shape, path, journal, failure));
            // A foreign journal that cannot be moved rules out opening the file at all, since
            // SQLite would play it into the store.
            runInMemory(store, shape);
            return store;
        }
        note(store, foreignText(shape, path, journal, target));
        // The index of a foreign log describes that log; it goes with it, under the same number.
        if (journal.path.ends_with(walSuffix) && exists(path + shmSuffix)) {
            std::error_code error;
            // What follows the journal's own path in `target` is the infix and the number, so this
            // tail puts the index file under the number its log received.
            fs::rename(path + shmSuffix, path + shmSuffix + target.substr(journal.path.size()), error);
        }
    }

    if (exists(path)) {
        std::string damage = inspectFile(path);
        // A file that fails the inspection never reaches SQLite and goes straight to being moved
        // aside.
        if (damage.empty()) {
            Opening opening = openAndCheck(path, shape, false);
            // The file may be sound but locked or out of reach, so it stays where it is and a
            // later run can open it again.
            if (!opening.unavailable.empty()) {
                note(store, unopenedText(shape, path, opening.unavailable));
                runInMemory(store, shape);
                return store;
            }
            if (opening.db) {
                finish(store, path, shape, std::move(opening.db));
                return store;
            }
            damage = opening.damage;
        }
        std::string failure;
        // The old file must be gone from this path before the fresh open below, which would
        // otherwise open it again.
        const std::string target = moveAside(path, failure);
        if (target.empty()) {
            note(store, stuckText(shape, path, damage, failure));
            runInMemory(store, shape);
            return store;
        }
        note(store, movedText(shape, path, damage, target));
    }

    // Reached only when no file was there or the old one has been moved aside. A refusal by
    // `provision` leads to the memory store without a line from here.
    if (provision && !provision()) {
        runInMemory(store, shape);
        return store;
    }
    Opening opening = openAndCheck(path, shape, true);
    if (!opening.unavailable.empty()) {
        note(store, unopenedText(shape, path, opening.unavailable));
        runInMemory(store, shape);
        return store;
    }
    if (!opening.db) {
        std::error_code error;
        // The failed store is deleted rather than kept as a numbered copy, so it does not use up a
        // name and the next run finds the path empty if the removal succeeds.
        fs::remove(path, error);
        note(store, freshFailedText(shape, path, opening.damage));
        runInMemory(store, shape);
        return store;
    }
    finish(store, path, shape, std::move(opening.db));
    return store;
}

}  // namespace core
