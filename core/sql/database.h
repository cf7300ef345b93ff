#pragma once
// Described records over one SQLite connection: fill records from a SELECT by column name,
// create and drop a record's table with its key and indexes, insert, fetch, remove, count.
//
// Table and column names always go into the SQL text quoted as identifiers. Values always go
// in as bound parameters, except in the SQL text a caller hands to query() or execute().
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/sql/record.h"
#include "core/sql/table_sql.h"

namespace SQLite {
class Database;
class Statement;
}  // namespace SQLite

namespace core {

// Every failure of the database; what() is SQLite's own text ("no such table: x") or, for a
// value the record cannot hold, which column and why.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const std::string& message, int sqliteCode = noCode)
        : std::runtime_error(message), sqliteCode_(sqliteCode) {}
    static constexpr int noCode = -1;
    // SQLite's primary result code (SQLITE_ERROR, SQLITE_CORRUPT …), noCode when SQLite did
    // not report the failure itself.
    int sqliteCode() const { return sqliteCode_; }

private:
    int sqliteCode_;
};

class Database {
public:
    // Opens for reading and writing, creating the file when it is missing.
    explicit Database(const std::string& path);
    ~Database();
    Database(Database&&) noexcept;
    Database& operator=(Database&&) = delete;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs the text as given and fills one record per row: each result column goes to the
    // field of the same name (an exact match first, else SQLite's own case-blind match); a
    // column without a field is ignored, a field without a column keeps its default. NULL
    // reads as empty text or 0.
    template <DescribedRecord R>
    std::vector<R> query(std::string_view sql) {
        std::vector<R> rows;
        queryRows(sql, recordLayout<R>(), [&rows]() -> void* { return &rows.emplace_back(); });
        return rows;
    }

    // The same, handing the rows to `visit` one at a time in one record filled again for each
    // row, and stopping after a row for which it returns false: a caller that needs the first
    // rows of a long result builds no list.
    template <DescribedRecord R, class Visit>
    void forEachRow(std::string_view sql, Visit&& visit) {
        R row;
        visitRows(sql, recordLayout<R>(), &row, [&] { return static_cast<bool>(visit(std::as_const(row))); });
    }

    // How many rows the text yields, read without filling any record.
    std::int64_t countRows(std::string_view sql);

    // The table and its indexes as createTableStatements() writes them, in one transaction
    // (a savepoint inside the caller's, when one is open).
    template <DescribedRecord R>
    void createTable(std::string_view table) {
        createTableFor(table, recordLayout<R>());
    }

    // The table dropped and created again, empty, with its indexes, all in one transaction
    // (inside the caller's, when one is open): never a moment without the table.
    template <DescribedRecord R>
    void replaceTable(std::string_view table) {
        replaceTableFor(table, recordLayout<R>());
    }

    // DROP TABLE IF EXISTS; its indexes go with it.
    template <DescribedRecord R>
    void dropTable(std::string_view table) {
        dropTableNamed(table);
    }

    // Writes every field but the key; the key SQLite assigns is written back and returned.
    template <DescribedRecord R>
    std::int64_t insert(std::string_view table, R& record) {
        return insertRecord(table, recordLayout<R>(), &record);
    }

    template <DescribedRecord R>
    std::optional<R> fetch(std::string_view table, std::int64_t key) {
        std::optional<R> row;
        fetchRow(table, recordLayout<R>(), key, [&row]() -> void* { return &row.emplace(); });
        return row;
    }

    // Deletes the row with the record's key; a key without a row deletes nothing.
    template <DescribedRecord R>
    void remove(std::string_view table, const R& record) {
        removeRecord(table, recordLayout<R>(), &record);
    }

    std::int64_t count(std::string_view table);
    // One or more statements without results.
    void execute(std::string_view sql);

    SQLite::Database& raw();
    const std::string& path() const { return path_; }

private:
    using NewRow = std::function<void*()>;

    void queryRows(std::string_view sql, const RecordLayout& layout, const NewRow& newRow);
    void visitRows(std::string_view sql, const RecordLayout& layout, void* row, const std::function<bool()>& visit);
    void fetchRow(std::string_view table, const RecordLayout& layout, std::int64_t key,
                  const NewRow& newRow);
    void createTableFor(std::string_view table, const RecordLayout& layout);
    void replaceTableFor(std::string_view table, const RecordLayout& layout);
    void dropTableNamed(std::string_view table);
    std::int64_t insertRecord(std::string_view table, const RecordLayout& layout, void* record);
    void removeRecord(std::string_view table, const RecordLayout& layout, const void* record);
    // The statements this class writes itself are prepared once and kept.
    SQLite::Statement& prepared(const std::string& sql);

    std::string path_;
    std::unique_ptr<SQLite::Database> db_;
    std::unordered_map<std::string, std::unique_ptr<SQLite::Statement>> statements_;
};

}  // namespace core
