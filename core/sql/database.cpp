/*
 * Moves described records between C++ objects and one SQLite connection without knowing their
 * types: a RecordLayout says where each field lives behind a void pointer. Reading prepares a
 * SELECT, matches result columns to fields once, then steps and copies row by row into records the
 * caller supplies. Writing builds SQL with quoted names and question marks, then binds the values
 * by position. Statements written here are kept by their text and reset after use, while text from
 * a caller is prepared afresh. SQLite errors leave through translated() as DatabaseError, and
 * table creation and replacement run inside a savepoint.
 */
#include "core/sql/database.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>

#include <limits>
#include <utility>

#include "core/sql/table_sql.h"
#include "core/text/text_utils.h"

namespace core {

namespace {

// SQLite's extended codes keep the primary code in the low byte.
constexpr int primaryCodeMask = 0xff;

// Runs one step of the record layer and turns SQLite's exceptions into ours, keeping the text.
template <class F>
decltype(auto) translated(F&& step) {
    try {
        // A DatabaseError or logic_error raised inside the step passes through untouched, because
        // only SQLite::Exception is caught.
        return std::forward<F>(step)();
    } catch (const SQLite::Exception& e) {
        // SQLiteCpp reports -1 for errors it raises itself. Masking that would give 255, so
        // negative codes become noCode first. A unique violation, 2067, is masked to 19, the plain
        // constraint code.
        const int code = e.getErrorCode();
        throw DatabaseError(e.what(), code < 0 ? DatabaseError::noCode : code & primaryCodeMask);
    }
}

// Leaves a kept statement ready for its next use, also when a step threw half-way.
class StatementUse {
public:
    explicit StatementUse(SQLite::Statement& statement) : statement_(statement) {}
    // tryReset() does not throw, which matters because this destructor also runs while an
    // exception is unwinding. Bound values survive a reset, so each use has to bind all its
    // parameters again.
    ~StatementUse() { statement_.tryReset(); }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    SQLite::Statement& operator*() { return statement_; }
    SQLite::Statement* operator->() { return &statement_; }

private:
    SQLite::Statement& statement_;
};

// The pointer leads into the layout's own field list, so the layout must outlive the bindings.
struct ColumnBinding {
    int column;
    const FieldInfo* field;
};

// Which result column fills which field. A field takes the first column that names it, so a
// join with two "id" columns fills the field from the first.
std::vector<ColumnBinding> bindColumns(const SQLite::Statement& statement, const RecordLayout& layout) {
    std::vector<ColumnBinding> bindings;
    std::vector<bool> taken(layout.fields.size(), false);
    const int columns = statement.getColumnCount();
    // Exact names go first so that a column differing only in case cannot take a field from its
    // true match. With columns "score", "Score" and a field Score, the first pass binds column 1,
    // and the second finds the field taken and skips column 0.
    for (int exactPass = 1; exactPass >= 0; --exactPass) {
        for (int column = 0; column < columns; ++column) {
            const std::string_view name = statement.getColumnName(column);
            for (std::size_t i = 0; i < layout.fields.size(); ++i) {
                const FieldInfo& field = layout.fields[i];
                if (taken[i] || field.kind == FieldKind::List) continue;
                const bool match = exactPass ? field.name == name : equalsIgnoringAsciiCase(field.name, name);
                if (!match) continue;
                taken[i] = true;
                bindings.push_back({column, &field});
                // Within one pass a column fills at most one field.
                break;
            }
        }
    }
    return bindings;
}

void readColumn(const SQLite::Column& column, const FieldInfo& field, void* record) {
    switch (field.kind) {
    case FieldKind::Int32: {
        // SQLite reads NULL as 0 here and 0.0 in the floating point cases, so numbers need no NULL
        // test of their own.
        const std::int64_t value = column.getInt64();
        // The check comes before the cast because 4294967296 would otherwise be cut silently to 0.
        if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
            throw DatabaseError("column \"" + field.name + "\" holds " + std::to_string(value) +
                                ", which does not fit a 32-bit field");
        }
        field.in<std::int32_t>(record) = static_cast<std::int32_t>(value);
        break;
    }
    case FieldKind::Int64: field.in<std::int64_t>(record) = column.getInt64(); break;
    case FieldKind::Float: field.in<float>(record) = static_cast<float>(column.getDouble()); break;
    case FieldKind::Double: field.in<double>(record) = column.getDouble(); break;
    case FieldKind::Bool: field.in<bool>(record) = column.getInt64() != 0; break;
    case FieldKind::Text: {
        std::string& text = field.in<std::string>(record);
        // The text has to be emptied, not skipped: a record reused for several rows would
        // otherwise keep the previous row's value.
        if (column.isNull()) {
            text.clear();
        } else {
            // Bytes and length are taken together so that text with a zero byte inside arrives
            // whole.
            text.assign(static_cast<const char*>(column.getBlob()), static_cast<std::size_t>(column.getBytes()));
        }
        break;
    }
    case FieldKind::List: break;
    }
}

void readRow(SQLite::Statement& statement, const std::vector<ColumnBinding>& bindings, void* record) {
    for (const ColumnBinding& binding : bindings) readColumn(statement.getColumn(binding.column), *binding.field, record);
}

void readRows(SQLite::Statement& statement, const RecordLayout& layout, const std::function<void*()>& newRow) {
    // Names are matched once per result, not per row. newRow is then called once for each row and
    // its record filled before the next call, so a vector that moves its elements while growing
    // does no harm.
    const std::vector<ColumnBinding> bindings = bindColumns(statement, layout);
    while (statement.executeStep()) readRow(statement, bindings, newRow());
}

// `index` counts from 1, as SQLite numbers its parameters, while result columns count from 0.
void bindField(SQLite::Statement& statement, int index, const FieldInfo& field, const void* record) {
    switch (field.kind) {
    case FieldKind::Int32: statement.bind(index, field.in<std::int32_t>(record)); break;
    case FieldKind::Int64: statement.bind(index, field.in<std::int64_t>(record)); break;
    // Widening a float to double is exact, so narrowing it again in readColumn gives back the same
    // float.
    case FieldKind::Float: statement.bind(index, static_cast<double>(field.in<float>(record))); break;
    case FieldKind::Double: statement.bind(index, field.in<double>(record)); break;
    case FieldKind::Bool: statement.bind(index, field.in<bool>(record) ? 1 : 0); break;
    case FieldKind::Text: statement.bind(index, field.in<std::string>(record)); break;
    case FieldKind::List: break;
    }
}

const FieldInfo& requireKey(const RecordLayout& layout, std::string_view operation) {
    const FieldInfo* key = layout.key();
    // A missing key is a mistake in the program, not in the database, hence logic_error. Callers
    // ask before they build or run any SQL.
    if (!key) {
        throw std::logic_error("record " + layout.typeName + " has no key, which " + std::string(operation) + " needs");
    }
    return *key;
}

std::int64_t keyOf(const FieldInfo& key, const void* record) {
    // A key of any kind but Int32 is read as 64-bit, so keys must be one of the two integer kinds.
    return key.kind == FieldKind::Int32 ? key.in<std::int32_t>(record) : key.in<std::int64_t>(record);
}

}  // namespace

Database::Database(const std::string& path) : path_(path) {
    translated([&] { db_ = std::make_unique<SQLite::Database>(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE); });
}

// Defaulted here because the header only declares the SQLite types, and unique_ptr needs them
// complete to delete them. statements_ is declared after db_ and so is destroyed first, finalizing
// the statements before the connection closes.
Database::~Database() = default;
Database::Database(Database&&) noexcept = default;

SQLite::Database& Database::raw() { return *db_; }

SQLite::Statement& Database::prepared(const std::string& sql) {
    auto found = statements_.find(sql);
    if (found == statements_.end()) {
        // The statement is constructed before it enters the map, so text that fails to prepare
        // leaves no entry. The unique_ptr keeps the returned reference valid when the map
        // rehashes.
        found = statements_.emplace(sql, std::make_unique<SQLite::Statement>(*db_, sql)).first;
    }
    return *found->second;
}

void Database::queryRows(std::string_view sql, const RecordLayout& layout, const NewRow& newRow) {
    translated([&] {
        SQLite::Statement statement(*db_, std::string(sql));
        readRows(statement, layout, newRow);
    });
}

void Database::visitRows(std::string_view sql, const RecordLayout& layout, void* row,
                         const std::function<bool()>& visit) {
    translated([&] {
        SQLite::Statement statement(*db_, std::string(sql));
        const std::vector<ColumnBinding> bindings = bindColumns(statement, layout);
        while (statement.executeStep()) {
            // Fields without a matching column keep whatever the record held before, including
            // changes from outside this loop.
            readRow(statement, bindings, row);
            if (!visit()) break;
        }
    });
}

std::int64_t Database::countRows(std::string_view sql) {
    return translated([&] {
        SQLite::Statement statement(*db_, std::string(sql));
        std::int64_t rows = 0;
        while (statement.executeStep()) ++rows;
        return rows;
    });
}

// When no row has the key, newRow is never called, which is how fetch() ends up with an empty
// optional.
void Database::fetchRow(std::string_view table, const RecordLayout& layout, std::int64_t key, const NewRow& newRow) {
    const FieldInfo& keyField = requireKey(layout, "fetch");
    const std::string sql =
        "SELECT * FROM " + quoteIdentifier(table) + " WHERE " + quoteIdentifier(keyField.name) + " = ?";
    translated([&] {
        StatementUse statement(prepared(sql));
        statement->bind(1, key);
        readRows(*statement, layout, newRow);
    });
}

namespace {

// Statements that stand or fall together, alone or inside a transaction of the caller's.
class Savepoint {
public:
    // Outside a transaction SAVEPOINT starts one; inside the caller's it nests, where a BEGIN
    // would fail.
    explicit Savepoint(SQLite::Database& db) : db_(db) { db_.exec("SAVEPOINT record_layer"); }
    ~Savepoint() {
        // ROLLBACK TO undoes the work but leaves the savepoint open, so RELEASE has to follow.
        // tryExec() reports errors by return value, as a destructor needs.
        if (!done_) db_.tryExec("ROLLBACK TO record_layer; RELEASE record_layer");
    }
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;
    void release() {
        db_.exec("RELEASE record_layer");
        // Set only after the release succeeded; if that throws, the destructor still rolls back.
        done_ = true;
    }

private:
    SQLite::Database& db_;
    bool done_ = false;
};

}  // namespace

void Database::createTableFor(std::string_view table, const RecordLayout& layout) {
    // The SQL is built before the savepoint opens, so a name that cannot be quoted fails with
    // nothing to undo.
    const std::vector<std::string> statements = createTableStatements(table, layout);
    translated([&] {
        // A table without its indexes would look right and be slow, so both or neither.
        Savepoint savepoint(*db_);
        for (const std::string& statement : statements) db_->exec(statement);
        savepoint.release();
    });
}

void Database::replaceTableFor(std::string_view table, const RecordLayout& layout) {
    const std::vector<std::string> statements = createTableStatements(table, layout);
    translated([&] {
        Savepoint savepoint(*db_);
        // The drop takes the indexes along, which frees their names for the statements that
        // follow.
        db_->exec("DROP TABLE IF EXISTS " + quoteIdentifier(table));
        for (const std::string& statement : statements) db_->exec(statement);
        savepoint.release();
    });
}

void Database::dropTableNamed(std::string_view table) {
    translated([&] { db_->exec("DROP TABLE IF EXISTS " + quoteIdentifier(table)); });
}

std::int64_t Database::insertRecord(std::string_view table, const RecordLayout& layout, void* record) {
    std::vector<const FieldInfo*> columns;
    std::string names;
    std::string values;
    for (const FieldInfo& field : layout.fields) {
        // The key is left out so that SQLite assigns it. `columns`, `names` and `values` grow
        // together: fields small and text give ("small", "text") VALUES (?, ?), and columns[0] is
        // bound to parameter 1.
        if (field.key || field.kind == FieldKind::List) continue;
        if (!columns.empty()) {
            names += ", ";
            values += ", ";
        }
        columns.push_back(&field);
        names += quoteIdentifier(field.name);
        values += "?";
    }
    // A record with nothing but a key needs DEFAULT VALUES, since SQL accepts no empty column
    // list.
    const std::string sql =
        "INSERT INTO " + quoteIdentifier(table) +
        (columns.empty() ? std::string(" DEFAULT VALUES") : " (" + names + ") VALUES (" + values + ")");
    const std::int64_t id = translated([&] {
        StatementUse statement(prepared(sql));
        for (std::size_t i = 0; i < columns.size(); ++i) {
            bindField(*statement, static_cast<int>(i + 1), *columns[i], record);
        }
        statement->exec();
        // The row id belongs to the connection and not the statement, so it is read before another
        // insert can change it.
        return db_->getLastInsertRowid();
    });
    // The key is written back only after the insert succeeded; a failed one leaves the record as
    // it was. Without a key field the row id is just returned.
    if (const FieldInfo* key = layout.key()) {
        if (key->kind == FieldKind::Int64) {
            key->in<std::int64_t>(record) = id;
        } else if (id > std::numeric_limits<std::int32_t>::max()) {
            // The row is already in the table when this is thrown, and the record's key is
            // unchanged.
            throw DatabaseError("the row was stored as " + std::to_string(id) + ", beyond the 32-bit key \"" +
                                key->name + "\"");
        } else {
            key->in<std::int32_t>(record) = static_cast<std::int32_t>(id);
        }
    }
    return id;
}

void Database::removeRecord(std::string_view table, const RecordLayout& layout, const void* record) {
    const FieldInfo& keyField = requireKey(layout, "remove");
    const std::string sql =
        "DELETE FROM " + quoteIdentifier(table) + " WHERE " + quoteIdentifier(keyField.name) + " = ?";
    translated([&] {
        StatementUse statement(prepared(sql));
        statement->bind(1, keyOf(keyField, record));
        statement->exec();
    });
}

std::int64_t Database::count(std::string_view table) {
    const std::string sql = "SELECT COUNT(*) FROM " + quoteIdentifier(table);
    return translated([&] {
        StatementUse statement(prepared(sql));
        // COUNT(*) yields exactly one row, even for an empty table, so one step is enough. The
        // value is copied out before StatementUse resets the statement.
        statement->executeStep();
        return statement->getColumn(0).getInt64();
    });
}

void Database::execute(std::string_view sql) {
    translated([&] { db_->exec(std::string(sql)); });
}

}  // namespace core
