#pragma once
// The leaderboard entry and the table "Ranking" that holds it: in the game's two local
// stores, in the seeds the bank tool writes for them, and in the ranking server's database.
// Every one of them creates the table from this record, so they agree by construction.
#include <cstdint>
#include <string>
#include <vector>

#include "core/sql/record.h"
#include "core/sql/table_sql.h"

namespace core {

inline constexpr const char* kRankingTable = "Ranking";

// The members in column order; `id` is 0 in a record that was never stored.
struct Ranking {
    std::int32_t id = 0;
    std::string user;
    std::string institute;
    std::string country;
    std::int32_t Score = 0;
    std::int32_t Time = 0;
    std::int32_t Dificulty = 0;
    std::string ratio;

    static void describe(RecordFields<Ranking>& f);
};

// The table and its six indexes, one on each of user, institute, country, Score, Time and
// Dificulty, each named "Ranking_<column>".
std::vector<std::string> rankingTableStatements(SqlDialect dialect = SqlDialect::SQLite);

}  // namespace core
