#include "server/storage/sqlite_schema.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <string>

#include "core/ranking_schema.h"

namespace server::sqlite_schema {

namespace {

// The server's own tables; "Ranking" is the game's, with the server's columns added.
constexpr const char* kCreateTables = R"(
CREATE TABLE IF NOT EXISTS idempotency_keys (
  key TEXT PRIMARY KEY NOT NULL, record_id INTEGER NOT NULL, fingerprint TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS revision (id INTEGER PRIMARY KEY CHECK (id = 1), value INTEGER NOT NULL);
INSERT OR IGNORE INTO revision (id, value) VALUES (1, 0);
CREATE TABLE IF NOT EXISTS classes (
  code TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL, created_at INTEGER NOT NULL, closed_at INTEGER);
CREATE TABLE IF NOT EXISTS result_details (
  record_id INTEGER PRIMARY KEY NOT NULL, class_code TEXT, topics TEXT);
CREATE INDEX IF NOT EXISTS result_details_class ON result_details (class_code);
)";

// The order of a leaderboard page.
constexpr const char* kCreateBoardIndex =
    R"(CREATE INDEX IF NOT EXISTS "Ranking_board" ON "Ranking" ("Dificulty", "Score", "Time"))";

struct AddedColumn {
    const char* name;
    const char* definition;
};

constexpr AddedColumn kServerColumns[] = {
    {"hidden", R"(ALTER TABLE "Ranking" ADD COLUMN hidden INTEGER NOT NULL DEFAULT 0)"},
    {"received_at", R"(ALTER TABLE "Ranking" ADD COLUMN received_at INTEGER NOT NULL DEFAULT 0)"},
};

bool hasColumn(SQLite::Database& db, const std::string& name) {
    SQLite::Statement info(db, R"(SELECT 1 FROM pragma_table_info('Ranking') WHERE name = ?)");
    info.bind(1, name);
    return info.executeStep();
}

}  // namespace

void prepare(SQLite::Database& db) {
    db.exec("PRAGMA journal_mode = WAL");
    db.exec("PRAGMA synchronous = FULL");
    SQLite::Transaction transaction(db, SQLite::TransactionBehavior::IMMEDIATE);
    for (const std::string& statement : core::rankingTableStatements()) db.exec(statement);
    db.exec(kCreateTables);
    for (const auto& column : kServerColumns) {
        if (!hasColumn(db, column.name)) db.exec(column.definition);
    }
    db.exec(kCreateBoardIndex);
    transaction.commit();
}

}  // namespace server::sqlite_schema
