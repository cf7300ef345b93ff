/*
 * Exercises the record layer against real SQLite, mostly in memory, so what is checked is SQLite's
 * own behaviour together with the mapping. Each test creates its tables either from a record's
 * layout or with hand-written SQL where it needs a shape the layout does not give. Results are
 * then compared as whole records, as names in SQLite's catalog, or as exact error texts. Several
 * tests go on using the database after a failure or a drop, because kept statements must survive
 * both.
 */
#include "core/sql/database.h"

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <set>

#include "core/card.h"
#include "core/ranking_schema.h"

namespace core {
namespace {

using namespace std::string_literals;

// One field of every kind, with defaults that a missing column must leave alone.
struct Sample {
    std::int64_t key = 0;
    // The defaults are 7 and not 0 so that a column that is missing (7 stays) can be told from one
    // that is NULL (becomes 0).
    std::int32_t small = 7;
    std::int64_t big = 7;
    float ratio = 7.0f;
    double exact = 7.0;
    std::string text = "seven";
    bool flag = true;
    struct Tag {
        std::string name;
        static void describe(RecordFields<Tag>& f) { f.column("name", &Tag::name); }
        bool operator==(const Tag&) const = default;
    };
    std::vector<Tag> tags;
    static void describe(RecordFields<Sample>& f) {
        f.key("key", &Sample::key);
        f.column("small", &Sample::small);
        f.column("big", &Sample::big);
        f.column("ratio", &Sample::ratio);
        f.column("exact", &Sample::exact);
        f.column("text", &Sample::text);
        f.column("flag", &Sample::flag);
        f.list("tags", &Sample::tags);
    }
    // Compares every member, tags and floating point included, without tolerance, so one
    // comparison covers the whole record.
    bool operator==(const Sample&) const = default;
};

struct Keyless {
    std::string name;
    static void describe(RecordFields<Keyless>& f) { f.column("name", &Keyless::name); }
};

class DatabaseTest : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each starts with an empty database of its
    // own.
    Database db{":memory:"};

    // Reads SQLite's catalog through query() itself, with a record local to the function. A set
    // makes the comparison independent of catalog order.
    std::set<std::string> schemaNames(const std::string& type) {
        struct Entry {
            std::string name;
            static void describe(RecordFields<Entry>& f) { f.column("name", &Entry::name); }
        };
        std::set<std::string> names;
        // `type` goes straight into the SQL text, so it is meant for literals such as "table" and
        // "index".
        for (const Entry& e : db.query<Entry>("SELECT name FROM sqlite_master WHERE type = '" + type + "'")) {
            names.insert(e.name);
        }
        return names;
    }
};

TEST_F(DatabaseTest, QueryFillsFieldsFromColumnsOfTheSameName) {
    db.execute("CREATE TABLE grupos (id INTEGER PRIMARY KEY, nome TEXT, cor TEXT);"
               "INSERT INTO grupos VALUES (3, 'Historia', 'red'), (5, 'Ciencia', 'blue');");
    const auto groups = db.query<Group>("SELECT * FROM 'grupos' ORDER BY id");
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].id, 3);
    EXPECT_EQ(groups[0].nome, "Historia");
    EXPECT_EQ(groups[1].id, 5);
    EXPECT_EQ(groups[1].nome, "Ciencia");

    // Only some columns: the rest of the record keeps its defaults.
    const auto partial = db.query<Sample>("SELECT 11 AS small, 'x' AS text, 'ignored' AS unknown");
    ASSERT_EQ(partial.size(), 1u);
    // Comparing with a default record that has two fields changed also proves the others
    // untouched: big is still 7 and key still 0.
    Sample expected;
    expected.small = 11;
    expected.text = "x";
    EXPECT_EQ(partial[0], expected);
    EXPECT_TRUE(db.query<Group>("SELECT * FROM grupos WHERE id = 99").empty());
}

TEST_F(DatabaseTest, RowsOneAtATimeStopWhereTheVisitorSaysAndCountingReadsNone) {
    db.execute("CREATE TABLE grupos (id INTEGER PRIMARY KEY, nome TEXT);"
               "INSERT INTO grupos VALUES (1, 'a'), (2, NULL), (3, 'c'), (4, 'd');");
    std::vector<std::pair<std::int32_t, std::string>> seen;
    db.forEachRow<Group>("SELECT * FROM grupos ORDER BY id", [&](const Group& g) {
        seen.emplace_back(g.id, g.nome);
        // Row 3 is handed over before its answer stops the loop, so three rows are seen and row 4
        // is not.
        return g.id < 3;
    });
    // The record is filled again for each row: row 2's NULL does not keep row 1's text.
    const std::vector<std::pair<std::int32_t, std::string>> firstThree{{1, "a"}, {2, ""}, {3, "c"}};
    EXPECT_EQ(seen, firstThree);

    int visits = 0;
    // This visitor would never ask to stop, so a count of 0 means it was not called at all.
    db.forEachRow<Group>("SELECT * FROM grupos WHERE id > 9", [&](const Group&) { return ++visits > 0; });
    EXPECT_EQ(visits, 0);

    // The closing semicolon is deliberate: the text runs as given, whereas wrapping it in a SELECT
    // COUNT(*) would make it a syntax error.
    EXPECT_EQ(db.countRows("SELECT * FROM grupos ORDER BY RANDOM();"), 4);
    EXPECT_EQ(db.countRows("SELECT * FROM grupos WHERE id > 9"), 0);
    EXPECT_THROW(db.countRows("SELECT * FROM nowhere"), DatabaseError);
    EXPECT_THROW(db.forEachRow<Group>("SELECT * FROM nowhere", [](const Group&) { return true; }), DatabaseError);
}

TEST_F(DatabaseTest, NullReadsAsZeroAndEmptyText) {
    const auto rows = db.query<Sample>(
        "SELECT NULL AS key, NULL AS small, NULL AS big, NULL AS ratio, NULL AS exact, NULL AS text, NULL AS flag");
    ASSERT_EQ(rows.size(), 1u);
    const Sample& row = rows[0];
    // Sample's defaults are 7, so a 0 here shows that NULL was read into the field and not passed
    // over like a missing column.
    EXPECT_EQ(row.small, 0);
    EXPECT_EQ(row.big, 0);
    EXPECT_EQ(row.ratio, 0.0f);
    EXPECT_EQ(row.exact, 0.0);
    EXPECT_EQ(row.text, "");
    EXPECT_FALSE(row.flag);
}

TEST_F(DatabaseTest, ColumnNamesMatchExactlyFirstThenIgnoringCase) {
    const auto rows = db.query<Ranking>("SELECT 1 AS score, 2 AS Score, 3 AS TIME, 'ana' AS USER");
    ASSERT_EQ(rows.size(), 1u);
    // The exact pass binds Score to the second column, value 2. The case-blind pass then finds
    // Score taken, ignores "score" and its 1, and goes on to match TIME and USER.
    EXPECT_EQ(rows[0].Score, 2);
    EXPECT_EQ(rows[0].Time, 3);
    EXPECT_EQ(rows[0].user, "ana");
}

TEST_F(DatabaseTest, AValueTooLargeForItsFieldIsAnErrorNamingTheColumn) {
    try {
        // This is 2 to the power 32, whose low 32 bits are all zero: a plain cast would pass it
        // off as id 0.
        db.query<Group>("SELECT 4294967296 AS id");
        FAIL() << "expected a DatabaseError";
    } catch (const DatabaseError& e) {
        EXPECT_STREQ(e.what(), "column \"id\" holds 4294967296, which does not fit a 32-bit field");
    }
}

TEST_F(DatabaseTest, CreateTableDeclaresTheKeyTypesAndIndexes) {
    db.createTable<Ranking>("Ranking");
    db.createTable<Ranking>("Ranking");  // already there: nothing happens
    // SQLite adds sqlite_sequence by itself for AUTOINCREMENT keys, to remember the highest key
    // given out.
    EXPECT_EQ(schemaNames("table"), (std::set<std::string>{"Ranking", "sqlite_sequence"}));
    // The key is missing from the list because an INTEGER PRIMARY KEY is the row id itself and
    // needs no index.
    EXPECT_EQ(schemaNames("index"), (std::set<std::string>{"Ranking_user", "Ranking_institute", "Ranking_country",
                                                           "Ranking_Score", "Ranking_Time", "Ranking_Dificulty"}));
    // The catalog keeps the text of the CREATE statement, so this pins column order, types and
    // quoting exactly.
    const std::string sql = db.raw().execAndGet("SELECT sql FROM sqlite_master WHERE name = 'Ranking'").getString();
    EXPECT_EQ(sql,
              "CREATE TABLE \"Ranking\" (\"id\" INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, \"user\" VARCHAR, "
              "\"institute\" VARCHAR, \"country\" VARCHAR, \"Score\" INTEGER, \"Time\" INTEGER, \"Dificulty\" INTEGER, "
              "\"ratio\" VARCHAR)");

    // List fields are not columns; floating point is REAL.
    db.createTable<Sample>("samples");
    const std::string samples = db.raw().execAndGet("SELECT sql FROM sqlite_master WHERE name = 'samples'").getString();
    EXPECT_EQ(samples,
              "CREATE TABLE \"samples\" (\"key\" INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, \"small\" INTEGER, "
              "\"big\" INTEGER, \"ratio\" REAL, \"exact\" REAL, \"text\" VARCHAR, \"flag\" INTEGER)");
}

TEST_F(DatabaseTest, InsertFetchRemoveCountAndDrop) {
    db.createTable<Ranking>("Ranking");
    EXPECT_EQ(db.count("Ranking"), 0);
    std::vector<Ranking> rows;
    // Keys start at 1 while i starts at 0, so the row fetched below with key 2 is the one from i =
    // 1: "user1", score 99, ratio "20/21".
    for (int i = 0; i < 3; ++i) {
        Ranking r;
        r.user = "user" + std::to_string(i);
        r.Score = 100 - i;
        r.ratio = "20/2" + std::to_string(i);
        EXPECT_EQ(db.insert("Ranking", r), i + 1);
        EXPECT_EQ(r.id, i + 1);
        rows.push_back(r);
    }
    EXPECT_EQ(db.count("Ranking"), 3);

    const auto fetched = db.fetch<Ranking>("Ranking", 2);
    ASSERT_TRUE(fetched.has_value());
    EXPECT_EQ(fetched->user, "user1");
    EXPECT_EQ(fetched->Score, 99);
    EXPECT_EQ(fetched->ratio, "20/21");
    EXPECT_FALSE(db.fetch<Ranking>("Ranking", 42).has_value());

    db.remove("Ranking", rows[2]);
    EXPECT_EQ(db.count("Ranking"), 2);
    EXPECT_FALSE(db.fetch<Ranking>("Ranking", 3).has_value());
    db.remove("Ranking", rows[2]);  // no such row any more: nothing to delete
    EXPECT_EQ(db.count("Ranking"), 2);

    // Autoincrement never hands out a key again, not even that of the last row removed.
    Ranking next;
    // Three rows were stored and the third removed. A plain row id would be 3 again; AUTOINCREMENT
    // gives 4.
    EXPECT_EQ(db.insert("Ranking", next), 4);

    db.dropTable<Ranking>("Ranking");
    EXPECT_TRUE(schemaNames("index").empty());
    db.dropTable<Ranking>("Ranking");  // already gone
    EXPECT_THROW(db.count("Ranking"), DatabaseError);

    // Created again, the table numbers from 1 again, through the same kept statements.
    db.createTable<Ranking>("Ranking");
    Ranking again;
    // Dropping the table also cleared its entry in sqlite_sequence. The insert text is the same as
    // before, so the statement kept from the dropped table runs here, and SQLite prepares it again
    // for the new schema.
    EXPECT_EQ(db.insert("Ranking", again), 1);
}

// Replacing a table is one step: inside a transaction that is rolled back nothing changed,
// so a kill between the drop and the create can never leave the file without the table.
TEST_F(DatabaseTest, ATableIsReplacedInOneStepThatACallersRollbackUndoesWhole) {
    db.createTable<Ranking>("Ranking");
    Ranking kept;
    // One row is enough to tell the old table from its empty replacement.
    db.insert("Ranking", kept);

    // With a transaction open, the savepoint in replaceTable() nests, and releasing it commits
    // nothing. That is why the ROLLBACK can still bring back the row and all six indexes.
    db.execute("BEGIN");
    db.replaceTable<Ranking>("Ranking");
    EXPECT_EQ(db.count("Ranking"), 0);
    db.execute("ROLLBACK");
    EXPECT_EQ(db.count("Ranking"), 1);
    EXPECT_EQ(schemaNames("index").size(), 6u);

    // With no transaction open, the same call commits by itself.
    db.replaceTable<Ranking>("Ranking");
    EXPECT_EQ(db.count("Ranking"), 0);
    EXPECT_EQ(schemaNames("index").size(), 6u);
    // Creating a table inside a caller's transaction is no error either.
    db.execute("BEGIN");
    db.createTable<Group>("grupos");
    db.execute("COMMIT");
    EXPECT_EQ(db.count("grupos"), 0);
}

TEST_F(DatabaseTest, EveryFieldKindSurvivesTheRoundTrip) {
    db.createTable<Sample>("samples");
    Sample stored;
    // The values are picked to break on a lossy path: both integers sit at the edge of their
    // range, and the 64-bit one is too large for a double to hold exactly.
    stored.small = std::numeric_limits<std::int32_t>::min();
    stored.big = std::numeric_limits<std::int64_t>::max();
    // Neither 0.1f nor a third is exact in binary, so equality holds only if the bits come back
    // unchanged.
    stored.ratio = 0.1f;
    stored.exact = 1.0 / 3;
    // The s suffix makes a std::string of the full literal; as a plain C string it would end at
    // the zero byte and test nothing beyond it.
    stored.text = "it's \"quoted\", \xC3\xA7 and a \0 inside"s;
    stored.flag = false;
    stored.tags = {{"kept in memory only"}};
    const std::int64_t key = db.insert("samples", stored);
    auto fetched = db.fetch<Sample>("samples", key);
    ASSERT_TRUE(fetched.has_value());
    stored.tags.clear();  // lists are not stored
    // The key is compared too, so this also shows that insert() wrote the assigned key back into
    // `stored`.
    EXPECT_EQ(*fetched, stored);
}

TEST_F(DatabaseTest, TableNamesAreQuotedNeverSpliced) {
    // Pasted between quotes without doubling the inner ones, this name would close the identifier
    // early and run the DROP.
    const std::string table = "odd \"name\"; DROP TABLE other; --";
    db.execute("CREATE TABLE other (x)");
    db.createTable<Group>(table);
    Group g{0, "a"};
    EXPECT_EQ(db.insert(table, g), 1);
    EXPECT_EQ(db.count(table), 1);
    // Had the table been dropped, the count would throw instead of returning 0.
    EXPECT_EQ(db.count("other"), 0);
    EXPECT_EQ(quoteIdentifier("a\"b"), "\"a\"\"b\"");
    // A zero byte would end the SQL text early, so such a name is refused, not quoted. The suffix
    // keeps the byte in the argument.
    EXPECT_THROW(quoteIdentifier("a\0b"s), DatabaseError);
}

TEST_F(DatabaseTest, FailuresCarrySqlitesOwnText) {
    struct Case {
        std::function<void()> run;
        std::string text;
    };
    Group g;
    // The cases cover text from a caller as well as the statements the class writes and keeps,
    // since both must report errors alike.
    const std::vector<Case> cases = {
        {[&] { db.query<Group>("SELECT * FROM x"); }, "no such table: x"},
        {[&] { db.insert("x", g); }, "no such table: x"},
        {[&] { db.fetch<Group>("x", 1); }, "no such table: x"},
        {[&] { db.remove("x", g); }, "no such table: x"},
        {[&] { db.count("x"); }, "no such table: x"},
        {[&] { db.execute("SELEC 1"); }, "near \"SELEC\": syntax error"},
    };
    for (const Case& c : cases) {
        try {
            c.run();
            // ADD_FAILURE records the failure and goes on, so one missing error does not hide the
            // remaining cases.
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.what(), c.text);
            EXPECT_EQ(e.sqliteCode(), SQLITE_ERROR);
        }
    }
    // The database stays usable after each failure.
    db.createTable<Group>("grupos");
    EXPECT_EQ(db.insert("grupos", g), 1);
}

TEST_F(DatabaseTest, AConstraintFailureKeepsTheStatementReusable) {
    // Written by hand because the test needs a UNIQUE column.
    db.execute("CREATE TABLE grupos (id INTEGER PRIMARY KEY AUTOINCREMENT, nome TEXT NOT NULL UNIQUE)");
    Group g{0, "same"};
    db.insert("grupos", g);
    Group twin{0, "same"};
    // Preparing and binding succeed here and only the step fails, so the statement is already kept
    // and has to be reset on the way out.
    EXPECT_THROW(db.insert("grupos", twin), DatabaseError);
    // The key is written back only after a successful insert, so the record still counts as never
    // stored.
    EXPECT_EQ(twin.id, 0);
    Group other{0, "other"};
    // The insert text is the same for all three, so this reuses the statement that just failed;
    // SQLite would refuse new bindings had it not been reset. The failed row used up no key, hence
    // 2.
    EXPECT_EQ(db.insert("grupos", other), 2);
}

// No fixture here, since the constructor itself is what must throw.
TEST(DatabaseOpen, AFileThatCannotBeOpenedIsADatabaseError) {
    try {
        // Opening creates a missing file but not a missing folder, so this fails on the path
        // alone.
        Database db("/nonexistent-folder/x.db");
        FAIL() << "expected a DatabaseError";
    } catch (const DatabaseError& e) {
        EXPECT_STREQ(e.what(), "unable to open database file");
        EXPECT_EQ(e.sqliteCode(), SQLITE_CANTOPEN);
    }
}

TEST_F(DatabaseTest, ARecordWithoutKeyCanBeQueriedAndInsertedButNotFetched) {
    db.execute("CREATE TABLE names (name TEXT)");
    Keyless k{"ana"};
    // With no key field to write to, the row id 1 comes back only as the return value.
    EXPECT_EQ(db.insert("names", k), 1);
    EXPECT_EQ(db.query<Keyless>("SELECT name FROM names").at(0).name, "ana");
    // The type matters: logic_error is unrelated to DatabaseError, so code that handles database
    // failures does not swallow this programming mistake.
    EXPECT_THROW(db.fetch<Keyless>("names", 1), std::logic_error);
    EXPECT_THROW(db.remove("names", k), std::logic_error);
}

}  // namespace
}  // namespace core
