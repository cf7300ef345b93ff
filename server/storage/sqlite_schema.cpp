#include "server/storage/sqlite_schema.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <string>

#include "server/storage/ranking_table.h"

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
CREATE TABLE IF NOT EXISTS result_answers (
  record_id INTEGER NOT NULL, position INTEGER NOT NULL, question_id INTEGER NOT NULL,
  choice TEXT, is_right INTEGER NOT NULL, PRIMARY KEY (record_id, position)) WITHOUT ROWID;
)";

// After the columns below: a token's hash finds its class, and no two classes share one.
constexpr const char* kCreateClassIndexes =
    "CREATE UNIQUE INDEX IF NOT EXISTS classes_teacher_token ON classes (teacher_token)";

// The order of a leaderboard page, and the game's page query exactly: listed records of
// one difficulty by Score, Time and the order they were stored in.
constexpr const char* kCreateIndexes = R"(
CREATE INDEX IF NOT EXISTS "Ranking_board" ON "Ranking" ("Dificulty", "Score", "Time");
CREATE INDEX IF NOT EXISTS "Ranking_listed" ON "Ranking" ("Dificulty", "Score", "Time", id)
  WHERE hidden = 0 AND ratio IS NOT NULL;
)";

// How many records each board (difficulty) shows, kept by triggers in the transaction of
// every insert, hide, unhide or delete, whoever makes it; and a revision per board that
// each such change moves. Records without a whole-number difficulty count under a key
// no 32-bit difficulty has.
constexpr const char* kCreateBoards = R"(
CREATE TABLE ranking_boards (
  board INTEGER PRIMARY KEY NOT NULL, visible INTEGER NOT NULL DEFAULT 0,
  listed INTEGER NOT NULL DEFAULT 0, revision INTEGER NOT NULL DEFAULT 0);
INSERT INTO ranking_boards (board, visible, listed, revision)
  SELECT CASE WHEN typeof("Dificulty") = 'integer' THEN "Dificulty" ELSE -4294967296 END AS b,
         SUM(hidden = 0), SUM(hidden = 0 AND ratio IS NOT NULL), 1
  FROM "Ranking" GROUP BY b;
)";

// The board of a record, as the trigger bodies name it through NEW or OLD.
std::string boardOf(const std::string& row) {
    return "CASE WHEN typeof(" + row + ".\"Dificulty\") = 'integer' THEN " + row + ".\"Dificulty\" ELSE -4294967296 END";
}

// Adds (sign "+") or takes away (sign "-") the record `row` in the counts of its board.
std::string countStep(const std::string& row, const std::string& sign) {
    const std::string visible = "(" + row + ".hidden = 0)";
    const std::string listed = "(" + row + ".hidden = 0 AND " + row + ".ratio IS NOT NULL)";
    if (sign == "+") {
        // One statement: the board's row is made by its first record.
        return "INSERT INTO ranking_boards (board, visible, listed, revision) VALUES (" + boardOf(row) + ", " +
               visible + ", " + listed +
               ", 1) ON CONFLICT (board) DO UPDATE SET visible = visible + excluded.visible, "
               "listed = listed + excluded.listed, revision = revision + 1;\n";
    }
    return "UPDATE ranking_boards SET visible = visible - " + visible + ", listed = listed - " + listed +
           ", revision = revision + 1 WHERE board = " + boardOf(row) + ";\n";
}

// The server replaces the insert and update triggers, so that a file from an older server
// gets their present form; anyone else only makes what is missing, since replacing them
// changes the schema under the server's prepared statements.
std::string boardTriggers(bool replace) {
    const std::string on = " ON \"Ranking\" BEGIN\n";
    const std::string create = replace ? "CREATE TRIGGER " : "CREATE TRIGGER IF NOT EXISTS ";
    return std::string(replace ? "DROP TRIGGER IF EXISTS ranking_boards_insert;\n"
                                 "DROP TRIGGER IF EXISTS ranking_boards_update;\n"
                               : "") +
           create + "ranking_boards_insert AFTER INSERT" + on + countStep("NEW", "+") + "END;\n" +
           "CREATE TRIGGER IF NOT EXISTS ranking_boards_delete AFTER DELETE" + on + countStep("OLD", "-") + "END;\n" +
           create + "ranking_boards_update AFTER UPDATE" + on + countStep("OLD", "-") + countStep("NEW", "+") +
           "END;\n";
}

struct AddedColumn {
    const char* table;
    const char* name;
    const char* definition;
};

// Columns newer servers added to tables an older one made; an older class has no settings
// and no teacher's token.
constexpr AddedColumn kServerColumns[] = {
    {"Ranking", "hidden", R"(ALTER TABLE "Ranking" ADD COLUMN hidden INTEGER NOT NULL DEFAULT 0)"},
    {"Ranking", "received_at", R"(ALTER TABLE "Ranking" ADD COLUMN received_at INTEGER NOT NULL DEFAULT 0)"},
    {"classes", "settings", "ALTER TABLE classes ADD COLUMN settings TEXT"},
    {"classes", "teacher_token", "ALTER TABLE classes ADD COLUMN teacher_token TEXT"},
};

bool hasTable(SQLite::Database& db, const std::string& name) {
    SQLite::Statement info(db, R"(SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?)");
    info.bind(1, name);
    return info.executeStep();
}

bool hasColumn(SQLite::Database& db, const std::string& table, const std::string& name) {
    SQLite::Statement info(db, R"(SELECT 1 FROM pragma_table_info(?) WHERE name = ?)");
    info.bind(1, table);
    info.bind(2, name);
    return info.executeStep();
}

}  // namespace

bool hasClassSettings(SQLite::Database& db) { return hasColumn(db, "classes", "settings"); }

void prepare(SQLite::Database& db, bool owner) {
    db.exec("PRAGMA journal_mode = WAL");
    db.exec("PRAGMA synchronous = FULL");
    SQLite::Transaction transaction(db, SQLite::TransactionBehavior::IMMEDIATE);
    for (const std::string& statement : serverRankingTable(core::SqlDialect::SQLite)) db.exec(statement);
    db.exec(kCreateTables);
    for (const auto& column : kServerColumns) {
        if (!hasColumn(db, column.table, column.name)) db.exec(column.definition);
    }
    db.exec(kCreateClassIndexes);
    db.exec(kCreateIndexes);
    // A database from before the counts gets them once, from its records.
    if (!hasTable(db, "ranking_boards")) db.exec(kCreateBoards);
    db.exec(boardTriggers(owner));
    transaction.commit();
    if (!owner) return;
    // Statistics for the planner where they are missing or stale; cheap when they are not.
    db.exec("PRAGMA analysis_limit = 1000");
    db.exec("PRAGMA optimize");
}

}  // namespace server::sqlite_schema
