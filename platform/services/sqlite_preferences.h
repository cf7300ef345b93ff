#pragma once
// The preference store on disk: one SQLite file (prefs.db in the writable data folder), read
// once at open into memory, every write going to memory and to the file.
//
// What can go wrong, and what the store does then (the checks are core::openStore's):
// - the file is damaged or is not a preference file: one error line naming the file and the
//   reason; the file (with its journals) is moved aside as "<file>.corrupt-<n>", never over an
//   earlier copy, and a fresh store is started in its place;
// - a write-ahead log or journal beside it belongs to another file: it is moved aside with a
//   line, and the store is read as it is;
// - the file cannot be opened for another reason (locked, no space, no folder): one error
//   line; the file is left alone and the store runs from memory for this run;
// - the file cannot be written (read-only): one line at open; every write fails with an error
//   line, the value stays in memory and goes to the file with the next write that succeeds.
#include <memory>
#include <set>
#include <string>

#include "platform/services/memory_preferences.h"

namespace SQLite {
class Statement;
}  // namespace SQLite

namespace core {
class Database;
}  // namespace core

namespace platform {

inline constexpr const char* preferencesFileName = "prefs.db";

class SqlitePreferences : public Preferences {
public:
    // The full path of the file; it is created when missing.
    explicit SqlitePreferences(std::string path);
    ~SqlitePreferences() override;
    SqlitePreferences(const SqlitePreferences&) = delete;
    SqlitePreferences& operator=(const SqlitePreferences&) = delete;

    std::int32_t getInt(const std::string& key, std::int32_t defaultValue) const override;
    std::string getString(const std::string& key, const std::string& defaultValue) const override;
    bool hasKey(const std::string& key) const override;
    void setInt(const std::string& key, std::int32_t value) override;
    void setString(const std::string& key, const std::string& value) override;
    void deleteKey(const std::string& key) override;
    std::vector<std::pair<std::string, PreferenceValue>> all() const override;

    const std::string& path() const { return path_; }
    // False when the file could not be opened and the values live in memory only.
    bool persistent() const { return db_ != nullptr; }
    // Keys whose last change has not reached the file yet.
    const std::set<std::string>& unsaved() const { return unsaved_; }

private:
    void open();
    void load();
    void close();
    void changed(const std::string& key);
    bool writeThrough(const std::string& key, bool logFailure);

    std::string path_;
    MemoryPreferences values_;
    std::unique_ptr<core::Database> db_;
    std::unique_ptr<SQLite::Statement> upsert_;
    std::unique_ptr<SQLite::Statement> erase_;
    std::unique_ptr<SQLite::Statement> stamp_;
    std::set<std::string> unsaved_;
};

}  // namespace platform
