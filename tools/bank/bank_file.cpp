/*
 * Moves a bank between memory and an SQLite file. Writing fills a temporary database inside one
 * transaction, closes it and then renames it over the target, so a failure on the way leaves the
 * old file in place. Reading checks the file's first bytes, then loads each table whose columns
 * are complete and turns faults into problems. Both directions take their column list from
 * cardColumns(), so the position of a value in the SQL and the card member it belongs to come from
 * the same order.
 */
#include "tools/bank/bank_file.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <array>
#include <fstream>
#include <limits>
#include <optional>
#include <set>
#include <stdexcept>
#include <system_error>

#include "core/sql/table_sql.h"
#include "tools/bank/atomic_output.h"
#include "tools/bank/bank_model.h"

namespace bank {

namespace {

using core::kCardTable;
using core::kGroupTable;
using core::kLevelTable;
// The length is given because the terminating zero belongs to the 16 bytes; built from the pointer
// alone, the view would stop before it.
constexpr std::string_view kDatabaseMagic{"SQLite format 3\0", 16};


template <class Row>
void createTable(SQLite::Database& db, const char* table) {
    for (const std::string& statement : core::createTableStatements(table, core::recordLayout<Row>())) {
        db.exec(statement);
    }
}

// Used by both the INSERT and the SELECT. The id comes first and the rest follow in cardColumns()
// order, which the index counting in insertCards and readCards relies on.
std::string cardColumnList() {
    std::string list = "\"id\"";
    for (const auto& column : cardColumns()) list += ", " + core::quoteIdentifier(column.name);
    return list;
}

// Groups and levels share the same two columns, so the table name is a parameter and one function
// fills both.
void insertGroups(SQLite::Database& db, const std::string& table, const std::vector<Group>& groups) {
    SQLite::Statement insert(db, "INSERT INTO " + core::quoteIdentifier(table) + " (\"id\", \"nome\") VALUES (?, ?)");
    for (const auto& group : groups) {
        insert.bind(1, group.id);
        insert.bind(2, group.nome);
        insert.exec();
        // SQLite refuses new bindings on a statement that has been stepped and not reset, so the
        // next row would fail without this.
        insert.reset();
    }
}

void insertCards(SQLite::Database& db, const std::vector<Card>& cards) {
    std::string placeholders = "?";
    // One placeholder for the id stands there already; this adds one for each further column.
    for (std::size_t i = 0; i < kCardColumnCount; ++i) placeholders += ", ?";
    SQLite::Statement insert(db, "INSERT INTO " + core::quoteIdentifier(kCardTable) + " (" + cardColumnList() +
                                     ") VALUES (" + placeholders + ")");
    for (const auto& card : cards) {
        insert.bind(1, card.id);
        // Parameters count from 1 and the id has taken that place, so the other columns start at
        // 2. When reading, result columns count from 0 and they start at 1.
        int index = 2;
        for (const auto& column : cardColumns()) {
            if (column.number) {
                insert.bind(index++, card.*column.number);
            } else {
                insert.bind(index++, card.*column.text);
            }
        }
        insert.exec();
        insert.reset();
    }
}

// The columns of a table, or nothing when the table is missing.
std::optional<std::set<std::string>> tableColumns(SQLite::Database& db, const std::string& table) {
    SQLite::Statement info(db, "PRAGMA table_info(" + core::quoteIdentifier(table) + ")");
    std::set<std::string> columns;
    while (info.executeStep()) columns.insert(info.getColumn("name").getText());
    if (columns.empty()) return std::nullopt;
    return columns;
}

// Goes on after the first missing column, so all of them are reported in one run. The callers must
// stop on false, as their SELECT names these columns.
bool hasColumns(SQLite::Database& db, const std::string& table, const std::vector<std::string>& wanted,
                const std::string& file, Problems& problems) {
    const auto columns = tableColumns(db, table);
    if (!columns) {
        problems.push_back({file, "the table \"" + table + "\" is missing"});
        return false;
    }
    bool complete = true;
    for (const auto& name : wanted) {
        if (!columns->count(name)) {
            problems.push_back({file, "the table \"" + table + "\" has no column \"" + name + "\""});
            complete = false;
        }
    }
    return complete;
}

// Reads 64 bits first, because a direct 32-bit read would cut a large value silently: 4294967297
// would turn into 1.
std::optional<int> smallInteger(const SQLite::Column& column) {
    const auto value = column.getInt64();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
}

std::string rowLocation(const std::string& file, const std::string& table, const std::string& id) {
    return file + ":" + table + ":" + id;
}

void readGroups(SQLite::Database& db, const std::string& table, const std::string& file,
                std::vector<Group>& into, Problems& problems) {
    if (!hasColumns(db, table, {"id", "nome"}, file, problems)) return;
    SQLite::Statement select(db, "SELECT \"id\", \"nome\" FROM " + core::quoteIdentifier(table));
    while (select.executeStep()) {
        // Built from the id as text, before the range check, so an id that does not fit is still
        // shown in full.
        const auto where = rowLocation(file, table, select.getColumn(0).getString());
        const auto id = smallInteger(select.getColumn(0));
        if (!id) {
            problems.push_back({where, "the id is not a 32-bit number"});
            continue;
        }
        into.push_back({*id, select.getColumn(1).getString(), where});
    }
}

void readCards(SQLite::Database& db, const std::string& file, std::vector<Card>& into, Problems& problems) {
    std::vector<std::string> wanted{"id"};
    for (const auto& column : cardColumns()) wanted.emplace_back(column.name);
    if (!hasColumns(db, kCardTable, wanted, file, problems)) return;
    SQLite::Statement select(db, "SELECT " + cardColumnList() + " FROM " + core::quoteIdentifier(kCardTable));
    while (select.executeStep()) {
        Card card;
        card.where = rowLocation(file, kCardTable, select.getColumn(0).getString());
        bool whole = true;
        // Notes a value that does not fit and returns 0 in its place, so the loop can run on with
        // its indexes in step. The 0 never reaches the bank, because a card that is not whole is
        // dropped below.
        auto number = [&](int index) {
            const auto value = smallInteger(select.getColumn(index));
            if (!value) whole = false;
            return value.value_or(0);
        };
        card.id = number(0);
        int index = 1;
        for (const auto& column : cardColumns()) {
            if (column.number) {
                card.*column.number = number(index++);
            } else {
                card.*column.text = select.getColumn(index++).getString();
            }
        }
        if (!whole) {
            problems.push_back({card.where, "a number column holds a value beyond 32 bits"});
            continue;
        }
        into.push_back(std::move(card));
    }
}

}  // namespace

void writeBank(const Bank& bank, const std::filesystem::path& target) {
    // Stands outside the try block, so it outlives the database: the file is closed before
    // commit() renames it, and when an exception leaves the function the destructor removes the
    // temporary.
    AtomicOutput output(target);
    try {
        SQLite::Database db(output.temporaryPath().string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // Declared after the database and so destroyed before it; if an insert throws, the
        // transaction rolls back while the connection is still open.
        SQLite::Transaction transaction(db);
        createTable<core::Card>(db, kCardTable);
        createTable<core::Group>(db, kGroupTable);
        createTable<core::Group>(db, kLevelTable);
        insertGroups(db, kGroupTable, bank.groups);
        insertGroups(db, kLevelTable, bank.levels);
        insertCards(db, bank.cards);
        transaction.commit();
    } catch (const SQLite::Exception& error) {
        throw std::runtime_error("cannot write " + target.string() + ": " + error.what());
    }
    output.commit();
}

bool looksLikeDatabase(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<char, kDatabaseMagic.size()> start{};
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    // A file shorter than 16 bytes, or one that cannot be opened, puts the stream in a failed
    // state and gives false before the bytes are compared.
    return in && std::string_view(start.data(), start.size()) == kDatabaseMagic;
}

LoadResult readBankFile(const std::filesystem::path& path) {
    LoadResult result;
    const auto file = path.string();
    result.bank.name = file;
    std::error_code code;
    if (!std::filesystem::is_regular_file(path, code)) {
        result.problems.push_back({file, "no such file"});
        return result;
    }
    if (!looksLikeDatabase(path)) {
        result.problems.push_back({file, "not a question bank: the file is not an SQLite database"});
        return result;
    }
    try {
        SQLite::Database db(file, SQLite::OPEN_READONLY);
        // The three reads are independent: a missing table adds a problem and the next one is
        // still read. An SQLite exception ends them all, but the rows loaded so far stay in the
        // result.
        readCards(db, file, result.bank.cards, result.problems);
        readGroups(db, kGroupTable, file, result.bank.groups, result.problems);
        readGroups(db, kLevelTable, file, result.bank.levels, result.problems);
    } catch (const SQLite::Exception& error) {
        result.problems.push_back({file, std::string("cannot read the database: ") + error.what()});
    }
    return result;
}

}  // namespace bank
