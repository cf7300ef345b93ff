#pragma once
// The SQL text that creates a described record's table and its indexes. The record layer
// runs it on SQLite; the ranking server runs the same text on PostgreSQL, so every store of
// a table declares it alike.
#include <string>
#include <string_view>
#include <vector>

#include "core/sql/record.h"

namespace core {

enum class SqlDialect { SQLite, PostgreSQL };

// CREATE TABLE IF NOT EXISTS, then one CREATE INDEX IF NOT EXISTS per Indexed field, named
// "<table>_<column>". The key is INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL on SQLite and a
// BIGINT identity on PostgreSQL; whole numbers and flags are INTEGER, floating point REAL,
// text VARCHAR. List fields are not stored.
std::vector<std::string> createTableStatements(std::string_view table, const RecordLayout& layout,
                                               SqlDialect dialect = SqlDialect::SQLite);

// "name" with embedded quotes doubled: an identifier, whatever the text holds.
std::string quoteIdentifier(std::string_view name);

}  // namespace core
