#pragma once
// Builds the statements of a page query. Column names come from the fixed column list
// and values only ever travel as bound parameters.
#include <cstdint>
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

SqlStatement pageSelect(const PageQuery& query, SqlDialect dialect);
SqlStatement pageCount(const PageQuery& query, SqlDialect dialect);

}  // namespace server
