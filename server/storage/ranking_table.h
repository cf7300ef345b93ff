#pragma once
// The game's table "Ranking" as the server keeps it. The game's own stores index each of
// user, institute, country, Score, Time and Dificulty alone; the server's page queries walk
// its board indexes instead, and each index more would cost every post a page of the
// journal, written and flushed, for nothing. So the server creates the game's table without
// those six, and drops them from a file that has them (a store of the game taken as it is).
#include <string>
#include <vector>

#include "core/sql/table_sql.h"

namespace server {

// CREATE TABLE IF NOT EXISTS for the game's columns, then DROP INDEX IF EXISTS for each of
// the game's own indexes.
std::vector<std::string> serverRankingTable(core::SqlDialect dialect);

}  // namespace server
