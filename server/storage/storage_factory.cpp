#include "server/storage/storage_factory.h"

#include <filesystem>

#include "server/storage/pg_storage.h"
#include "server/storage/sqlite_storage.h"

namespace server {

namespace {

constexpr std::string_view kSchemes[] = {"postgresql://", "postgres://"};
constexpr std::string_view kPasswordKey = "password=";
constexpr std::string_view kMask = "***";

}  // namespace

bool isPostgresAddress(std::string_view database) {
    for (auto scheme : kSchemes) {
        if (database.starts_with(scheme)) return true;
    }
    return false;
}

std::unique_ptr<RankingStorage> openStorage(const std::string& database, int readConnections, StorageRole role) {
    if (isPostgresAddress(database)) return std::make_unique<PgStorage>(database, readConnections, role);
    checkSqlitePath(database);
    return std::make_unique<SqliteStorage>(database, readConnections, role);
}

void checkSqlitePath(const std::string& database) {
    // SQLite would read "file:..." as an address with options of its own, or make a folder of it.
    if (database.starts_with("file:")) {
        throw StorageError("give the database as a file path (FILE.db), not a file: address");
    }
    if (database == ":memory:" || database.empty()) {
        throw StorageError("the records need a file that outlives the server; give a path (FILE.db)");
    }
    const std::filesystem::path path(database);
    std::error_code error;
    if (path.has_parent_path() && !std::filesystem::is_directory(path.parent_path(), error)) {
        throw StorageError("the folder " + path.parent_path().string() + " does not exist");
    }
    if (std::filesystem::is_directory(path, error)) throw StorageError(database + " is a folder, not a database file");
}

std::string redactedDatabase(std::string_view database) {
    std::string out(database);
    if (isPostgresAddress(database)) {
        // scheme://user:password@host...
        std::size_t start = out.find("://") + 3;
        std::size_t at = out.find('@', start);
        std::size_t colon = out.find(':', start);
        if (at != std::string::npos && colon != std::string::npos && colon < at) {
            out.replace(colon + 1, at - colon - 1, kMask);
        }
    }
    // ...?password=secret&... and key=value forms
    for (std::size_t pos = out.find(kPasswordKey); pos != std::string::npos;
         pos = out.find(kPasswordKey, pos + kPasswordKey.size())) {
        std::size_t begin = pos + kPasswordKey.size();
        std::size_t end = out.find_first_of("& ", begin);
        out.replace(begin, (end == std::string::npos ? out.size() : end) - begin, kMask);
    }
    return out;
}

}  // namespace server
