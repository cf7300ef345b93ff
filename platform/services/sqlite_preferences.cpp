#include "platform/services/sqlite_preferences.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <limits>

#include "core/sql/journal_check.h"
#include "core/sql/store_check.h"
#include "platform/services/log.h"

namespace platform {

namespace {

// The table keeps each value in its own storage class (the column has no declared type), so
// an integer and a text that reads like one stay apart.
constexpr const char* tableName = "preferences";
constexpr const char* createTableSql =
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";
constexpr const char* selectSql = "SELECT key, value FROM preferences";
constexpr const char* upsertSql = "INSERT OR REPLACE INTO preferences (key, value) VALUES (?, ?)";
constexpr const char* deleteSql = "DELETE FROM preferences WHERE key = ?";
constexpr const char* label = "Preferences";

// The log texts of the store, in one place.
std::string loadFailedText(const std::string& path, const std::string& reason) {
    return "Preferences file " + path + " could not be read (" + reason +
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

const core::StoreShape& shape() {
    static const core::StoreShape preferences{
        label, {{tableName, {"key", "value"}}}, core::Writes::Game, false,
        [](core::Database& db) { db.execute(createTableSql); }};
    return preferences;
}

}  // namespace

SqlitePreferences::SqlitePreferences(std::string path) : path_(std::move(path)) { open(); }

SqlitePreferences::~SqlitePreferences() { close(); }

// The file is checked before anything is read: a damaged one, or one holding a table of
// another shape, is moved aside with its journals and a fresh store started; one that is out
// of reach for the moment (locked, no space, no folder) is left alone and the preferences
// live in memory for this run; a journal that is not the file's own is moved aside before
// SQLite would play it into the store.
void SqlitePreferences::open() {
    core::OpenedStore store = core::openStore(path_, shape());
    for (const std::string& line : store.problems) log::error(line);
    if (!store.persistent) return;
    db_ = std::move(store.database);
    try {
        load();
        // Durability: WAL with synchronous=NORMAL. A commit has reached the operating system
        // (the WAL file) when the write returns, so a killed process loses nothing; only a power
        // cut or kernel crash can take back the last few commits, and never corrupts the file.
        // FULL would add an fsync to every write, milliseconds on phone flash, on the frame
        // loop's thread, for settings that the next match writes again anyway.
        // A file that cannot take writes is still worth reading; its writes fail one by one.
        SQLite::Database& raw = db_->raw();
        if (raw.tryExec("PRAGMA journal_mode=WAL") == SQLITE_OK) raw.tryExec("PRAGMA synchronous=NORMAL");
        upsert_ = std::make_unique<SQLite::Statement>(raw, upsertSql);
        erase_ = std::make_unique<SQLite::Statement>(raw, deleteSql);
        // Every write carries the store's identity into the log, which is how the next start
        // tells the store's own log from one left by another file (core/sql/journal_check.h).
        stamp_ = std::make_unique<SQLite::Statement>(raw, core::identityStatement(store.identity));
    } catch (const SQLite::Exception& e) {
        log::error(loadFailedText(path_, e.what()));
        close();
        values_ = MemoryPreferences();
    }
}

void SqlitePreferences::load() {
    SQLite::Statement rows(db_->raw(), selectSql);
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
    stamp_.reset();
    db_.reset();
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

// One transaction per write, committed when the call returns: the value and the store's
// identity.
bool SqlitePreferences::writeThrough(const std::string& key, bool logFailure) {
    const PreferenceValue* value = values_.find(key);
    SQLite::Statement& statement = value ? *upsert_ : *erase_;
    SQLite::Database& raw = db_->raw();
    try {
        statement.bind(1, key);
        if (value) {
            if (const auto* number = std::get_if<std::int32_t>(value)) {
                statement.bind(2, *number);
            } else {
                statement.bind(2, std::get<std::string>(*value));
            }
        }
        raw.exec("BEGIN");
        statement.exec();
        statement.reset();
        stamp_->exec();
        stamp_->reset();
        raw.exec("COMMIT");
        return true;
    } catch (const SQLite::Exception& e) {
        statement.tryReset();
        stamp_->tryReset();
        raw.tryExec("ROLLBACK");
        if (logFailure) log::error(writeFailedText(path_, key, e.what()));
        return false;
    }
}

}  // namespace platform
