/*
 * Runs the generated statements on in-memory SQLite databases and reads the schema back, once over
 * a table made by the game's statements with a record in it and once from nothing.
 */
#include "server/storage/ranking_table.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <set>

#include "core/ranking_schema.h"

namespace server {
namespace {

// Asks sqlite_master, so an index counts whatever its name is.
std::set<std::string> indexesOfRanking(SQLite::Database& db) {
    SQLite::Statement names(db, "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'Ranking'");
    std::set<std::string> found;
    while (names.executeStep()) found.insert(names.getColumn(0).getString());
    return found;
}

TEST(RankingTable, AGameStoreLosesItsColumnIndexesAndKeepsItsRecords) {
    SQLite::Database db(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    for (const auto& statement : core::rankingTableStatements()) db.exec(statement);
    db.exec(R"(INSERT INTO "Ranking" ("user", "Score") VALUES ('Ana', 150))");
    // Shows that there are indexes to lose; without it the empty set below would prove little.
    ASSERT_EQ(indexesOfRanking(db).size(), 6u);
    for (const auto& statement : serverRankingTable(core::SqlDialect::SQLite)) db.exec(statement);
    EXPECT_EQ(indexesOfRanking(db), std::set<std::string>{});
    EXPECT_EQ(db.execAndGet(R"(SELECT "user" FROM "Ranking" WHERE "Score" = 150)").getString(), "Ana");
}

TEST(RankingTable, ANewTableHasTheGameColumnsAndNoIndexOfThem) {
    SQLite::Database db(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    for (const auto& statement : serverRankingTable(core::SqlDialect::SQLite)) db.exec(statement);
    EXPECT_EQ(indexesOfRanking(db), std::set<std::string>{});
    SQLite::Statement columns(db, "SELECT group_concat(name, ',') FROM pragma_table_info('Ranking')");
    ASSERT_TRUE(columns.executeStep());
    // The order of the columns is checked too. hidden and received_at are absent because the
    // SQLite schema step adds them afterwards.
    EXPECT_EQ(columns.getColumn(0).getString(), "id,user,institute,country,Score,Time,Dificulty,ratio");
}

}  // namespace
}  // namespace server
