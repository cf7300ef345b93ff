#pragma once
// Builds the statements of a page query. Column names come from the fixed column list
// and values only ever travel as bound parameters.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/api/page_query.h"

namespace server {

enum class SqlDialect { Sqlite, Postgres };

struct SqlParam {
    bool isInteger = false;
    std::int64_t integer = 0;
    std::string text;
};

struct SqlStatement {
    std::string text;
    std::vector<SqlParam> params;
};

// The columns every record query selects, in the order readers expect them.
inline constexpr const char* kRecordColumns =
    R"(id, "user", institute, country, "Score", "Time", "Dificulty", ratio, hidden, received_at)";

// The board (difficulty) a query is confined to by a `Dificulty,eq,N` filter, if any.
std::optional<std::int64_t> queryBoard(const PageQuery& query);

SqlStatement pageSelect(const PageQuery& query, SqlDialect dialect);
// How many visible records match: read from the counts kept per board for the filters
// those counts cover (none, `ratio,nis`, one difficulty, or both), counted otherwise.
SqlStatement pageCount(const PageQuery& query, SqlDialect dialect);
// Whether the query costs what the game's page query costs at any size of the table: its
// total is a kept count and its rows are a short walk along an index (or the record ids)
// that stops after the page, not far from the start.
bool isCoveredQuery(const PageQuery& query);
// The revision the query's reply depends on: its board's, else the whole table's.
SqlStatement pageRevision(const PageQuery& query, SqlDialect dialect);

}  // namespace server
