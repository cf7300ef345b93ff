#pragma once
// The SQLite tables and the fixed statements on them.
namespace SQLite {
class Database;
}

namespace server::sqlite_schema {

inline constexpr const char* kSelectRevision = "SELECT value FROM revision WHERE id = 1";
inline constexpr const char* kBumpRevision = "UPDATE revision SET value = value + 1 WHERE id = 1";
inline constexpr const char* kFindKey = "SELECT record_id, fingerprint FROM idempotency_keys WHERE key = ?";
inline constexpr const char* kInsertKey =
    "INSERT INTO idempotency_keys (key, record_id, fingerprint) VALUES (?, ?, ?)";
inline constexpr const char* kInsertRecord =
    R"(INSERT INTO "Ranking" ("user", institute, country, "Score", "Time", "Dificulty", ratio, received_at) )"
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
inline constexpr const char* kSetHidden = R"(UPDATE "Ranking" SET hidden = ? WHERE id = ?)";
inline constexpr const char* kListRecords =
    R"(SELECT id, "user", institute, country, "Score", "Time", "Dificulty", ratio, hidden, received_at )"
    R"(FROM "Ranking" WHERE id > ? ORDER BY id LIMIT ?)";

// Journal, sync and tables: safe to run on every start and from several processes.
void prepare(SQLite::Database& db);

}  // namespace server::sqlite_schema
