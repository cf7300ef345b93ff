#include "platform/services/sqlite_preferences.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/services/log.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

// SQLite's extended codes keep the primary code in the low byte.
constexpr int primaryCodeMask = 0xff;
// Far more damaged copies than any device will see; past it the store stays in memory.
constexpr int maxCorruptCopies = 1000;
const char* const journalSuffixes[] = {"-wal", "-shm", "-journal"};

// The table keeps each value in its own storage class (the column has no declared type), so
// an integer and a text that reads like one stay apart.
constexpr const char* tableName = "preferences";
constexpr const char* createTableSql =
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";
constexpr const char* selectSql = "SELECT key, value FROM preferences";
constexpr const char* upsertSql = "INSERT OR REPLACE INTO preferences (key, value) VALUES (?, ?)";
constexpr const char* deleteSql = "DELETE FROM preferences WHERE key = ?";

// The log texts of the store, in one place.
std::string damagedMovedText(const std::string& path, const std::string& reason, const std::string& target) {
    return "Preferences file " + path + " is unreadable (" + reason + "); moved it to " + target +
           " and started a fresh store";
}
std::string damagedStuckText(const std::string& path, const std::string& reason, const std::string& failure) {
    return "Preferences file " + path + " is unreadable (" + reason + ") and could not be moved aside (" + failure +
           "); keeping preferences in memory for this run";
}
std::string unopenedText(const std::string& path, const std::string& reason) {
    return "Preferences file " + path + " could not be opened (" + reason +
           "); keeping preferences in memory for this run";
}
std::string writeFailedText(const std::string& path, const std::string& key, const std::string& reason) {
    return "Preferences file " + path + ": could not store \"" + key + "\" (" + reason +
           "); the value is kept in memory and written with the next change";
}
std::string skippedRowText(const std::string& path, const std::string& key) {
    return "Preferences file " + path + ": the value of \"" + key +
           "\" is neither a 32-bit integer nor a text; ignored";
}

// Only a file SQLite reports as corrupt, as no database, or as holding a "preferences" table
// of another shape is damaged. Anything else (locked, no space, no permission, a -wal or -shm
// that cannot be opened) is a matter of the moment or of the system around the file, and
// moving a good file aside would hide the player's data for good: the game then runs on
// preferences in memory and leaves the file alone.
bool isDamage(int code) { return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_ERROR; }

bool exists(const std::string& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

}  // namespace

SqlitePreferences::SqlitePreferences(std::string path) : path_(std::move(path)) { open(); }

SqlitePreferences::~SqlitePreferences() { close(); }

void SqlitePreferences::open() {
    const bool fileExisted = exists(path_);
    OpenResult first = tryOpen();
    if (first.ok) return;
    if (!first.damaged || !fileExisted) {
        log::error(unopenedText(path_, first.reason));
        return;
    }
    std::string failure;
    const std::string target = moveAside(failure);
    if (target.empty()) {
        log::error(damagedStuckText(path_, first.reason, failure));
        return;
    }
    log::error(damagedMovedText(path_, first.reason, target));
    if (OpenResult fresh = tryOpen(); !fresh.ok) log::error(unopenedText(path_, fresh.reason));
}

SqlitePreferences::OpenResult SqlitePreferences::tryOpen() {
    try {
        db_ = std::make_unique<SQLite::Database>(path_, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // Everything up to the load only reads, so a file found faulty is moved aside exactly as
        // it was. Damage inside a page is otherwise found only when a read reaches it.
        const std::string check = db_->execAndGet("PRAGMA quick_check").getString();
        if (check != "ok") {
            close();
            return {false, true, "integrity check: " + check};
        }
        if (db_->tableExists(tableName)) {
            load();
        } else {
            db_->exec(createTableSql);
        }
        // Durability: WAL with synchronous=NORMAL. A commit has reached the operating system
        // (the WAL file) when the write returns, so a killed process loses nothing; only a power
        // cut or kernel crash can take back the last few commits, and never corrupts the file.
        // FULL would add an fsync to every write, milliseconds on phone flash, on the frame
        // loop's thread, for settings that the next match writes again anyway.
        // A file that cannot take writes is still worth reading; its writes fail one by one.
        if (db_->tryExec("PRAGMA journal_mode=WAL") == SQLITE_OK) db_->tryExec("PRAGMA synchronous=NORMAL");
        upsert_ = std::make_unique<SQLite::Statement>(*db_, upsertSql);
        erase_ = std::make_unique<SQLite::Statement>(*db_, deleteSql);
        return {true, false, ""};
    } catch (const SQLite::Exception& e) {
        close();
        values_ = MemoryPreferences();
        return {false, isDamage(e.getErrorCode() & primaryCodeMask), e.what()};
    }
}

void SqlitePreferences::load() {
    SQLite::Statement rows(*db_, selectSql);
    while (rows.executeStep()) {
        const std::string key = rows.getColumn(0).getString();
        const SQLite::Column value = rows.getColumn(1);
        const std::int64_t number = value.isInteger() ? value.getInt64() : 0;
        if (value.isText()) {
            values_.setString(key, value.getString());
        } else if (value.isInteger() && number >= std::numeric_limits<std::int32_t>::min() &&
                   number <= std::numeric_limits<std::int32_t>::max()) {
            values_.setInt(key, static_cast<std::int32_t>(number));
        } else {
            log::error(skippedRowText(path_, key));
        }
    }
}

void SqlitePreferences::close() {
    upsert_.reset();
    erase_.reset();
    db_.reset();
}

std::string SqlitePreferences::moveAside(std::string& failure) {
    for (int n = 1; n <= maxCorruptCopies; ++n) {
        const std::string target = path_ + ".corrupt-" + std::to_string(n);
        bool taken = exists(target);
        for (const char* suffix : journalSuffixes) taken = taken || exists(target + suffix);
        if (taken) continue;
        std::error_code error;
        fs::rename(path_, target, error);
        if (error) {
            failure = error.message();
            return "";
        }
        // The journal belongs to the moved file: left behind, SQLite would replay it into the
        // fresh store.
        for (const char* suffix : journalSuffixes) {
            if (exists(path_ + suffix)) fs::rename(path_ + suffix, target + suffix, error);
        }
        return target;
    }
    failure = "every name up to .corrupt-" + std::to_string(maxCorruptCopies) + " is taken";
    return "";
}

std::int32_t SqlitePreferences::getInt(const std::string& key, std::int32_t defaultValue) const {
    return values_.getInt(key, defaultValue);
}

std::string SqlitePreferences::getString(const std::string& key, const std::string& defaultValue) const {
    return values_.getString(key, defaultValue);
}

bool SqlitePreferences::hasKey(const std::string& key) const { return values_.hasKey(key); }

std::vector<std::pair<std::string, PreferenceValue>> SqlitePreferences::all() const { return values_.all(); }

void SqlitePreferences::setInt(const std::string& key, std::int32_t value) {
    const PreferenceValue* old = values_.find(key);
    if (old && *old == PreferenceValue(value) && !unsaved_.contains(key)) return;
    values_.setInt(key, value);
    changed(key);
}

void SqlitePreferences::setString(const std::string& key, const std::string& value) {
    const PreferenceValue* old = values_.find(key);
    if (old && std::holds_alternative<std::string>(*old) && std::get<std::string>(*old) == value &&
        !unsaved_.contains(key)) {
        return;
    }
    values_.setString(key, value);
    changed(key);
}

void SqlitePreferences::deleteKey(const std::string& key) {
    if (!values_.hasKey(key) && !unsaved_.contains(key)) return;
    values_.deleteKey(key);
    changed(key);
}

void SqlitePreferences::changed(const std::string& key) {
    if (!db_) return;  // the open already said so; one line per run is enough
    if (!writeThrough(key, true)) {
        unsaved_.insert(key);
        return;
    }
    unsaved_.erase(key);
    // The file takes writes again: catch up on the ones it refused, without repeating their
    // error lines.
    for (auto it = unsaved_.begin(); it != unsaved_.end();) {
        if (!writeThrough(*it, false)) break;
        it = unsaved_.erase(it);
    }
}

// One statement in autocommit mode: each write is its own transaction, committed when the
// call returns.
bool SqlitePreferences::writeThrough(const std::string& key, bool logFailure) {
    const PreferenceValue* value = values_.find(key);
    SQLite::Statement& statement = value ? *upsert_ : *erase_;
    try {
        statement.bind(1, key);
        if (value) {
            if (const auto* number = std::get_if<std::int32_t>(value)) {
                statement.bind(2, *number);
            } else {
                statement.bind(2, std::get<std::string>(*value));
            }
        }
        statement.exec();
        statement.reset();
        return true;
    } catch (const SQLite::Exception& e) {
        statement.tryReset();
        if (logFailure) log::error(writeFailedText(path_, key, e.what()));
        return false;
    }
}

}  // namespace platform
