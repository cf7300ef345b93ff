/*
 * Writes banks into scratch folders and looks at the files from two sides: through plain SQL, as
 * another program would see them, and through readBankFile. The tests cover the round trip,
 * repeatable output, what is left after a failed write and how files that are not banks are
 * reported. The last test opens the file made by writeRankingSeed and compares its columns and
 * indexes with fixed lists.
 */
#include "tools/bank/bank_file.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "tools/bank/bank_model.h"
#include "tools/bank/ranking_seed.h"
#include "tools/bank/test_support.h"

namespace bank {
namespace {

using testing::hasProblem;
using testing::readAll;
using testing::ScratchFolder;
using testing::validBank;

TEST(BankFile, WritesTheTablesTheGameReadsAndReadsThemBack) {
    ScratchFolder folder;
    // Two cards, 101 and 102. The second gets its own picture and a second level has a name beyond
    // ASCII, so a mix-up of rows or a damaged encoding would show.
    auto bank = validBank(2);
    bank.cards[1].img_url = "moon.png";
    bank.levels.push_back({2, "Intermediário", "x"});
    const auto file = folder / "DataBase-Zentrove_PT.db";
    writeBank(bank, file);

    SQLite::Database db(file.string());
    SQLite::Statement columns(db, "PRAGMA table_info('perguntas')");
    std::vector<std::string> names;
    while (columns.executeStep()) names.push_back(columns.getColumn("name").getString());
    // The id comes before the columns listed in cardColumns(), hence the one extra and the shift
    // by one in the loop.
    ASSERT_EQ(names.size(), kCardColumnCount + 1);
    EXPECT_EQ(names[0], "id");
    for (std::size_t i = 0; i < kCardColumnCount; ++i) EXPECT_EQ(names[i + 1], cardColumns()[i].name);
    // The game reads the questions by plain SQL and the levels by id.
    EXPECT_EQ(db.execAndGet("SELECT img_url FROM 'perguntas' WHERE id = 102;").getString(), "moon.png");
    EXPECT_EQ(db.execAndGet("SELECT nome FROM 'niveis' WHERE id = 2").getString(), "Intermediário");

    const auto read = readBankFile(file);
    ASSERT_TRUE(read.problems.empty()) << testing::describe(read.problems);
    ASSERT_EQ(read.bank.cards.size(), 2u);
    EXPECT_EQ(read.bank.cards[1].where, file.string() + ":perguntas:102");
    EXPECT_EQ(read.bank.cards[1].img_url, "moon.png");
    EXPECT_EQ(read.bank.cards[0].comentario, bank.cards[0].comentario);
    EXPECT_EQ(read.bank.cards[0].grupo_id, 1);
    EXPECT_EQ(read.bank.groups[0].nome, "Astronomy");
    EXPECT_EQ(read.bank.levels.size(), 2u);
}

// Compares the raw bytes and not the rows, so anything that varies between runs, such as a time
// stamp or an unstable row order, would fail here.
TEST(BankFile, TheSameBankGivesTheSameBytes) {
    ScratchFolder folder;
    writeBank(validBank(3), folder / "a.db");
    writeBank(validBank(3), folder / "b.db");
    EXPECT_EQ(readAll(folder / "a.db"), readAll(folder / "b.db"));
}

// The insert fails after the temporary database has been created, which is the case where
// something could be left behind. The folder must then hold one entry, the old bank, with no
// temporary or journal beside it.
TEST(BankFile, AFailedWriteKeepsTheOldFileAndLeavesNothingBeside) {
    ScratchFolder folder;
    const auto file = folder / "bank.db";
    writeBank(validBank(1), file);
    const auto before = readAll(file);
    auto broken = validBank(2);
    broken.cards[1].id = broken.cards[0].id;  // the primary key refuses it
    EXPECT_THROW(writeBank(broken, file), std::runtime_error);
    EXPECT_EQ(readAll(file), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
    // Fails earlier than the case above: the folder does not exist, so AtomicOutput throws before
    // a database is opened.
    EXPECT_THROW(writeBank(validBank(1), folder / "missing" / "bank.db"), std::runtime_error);
}

TEST(BankFile, FilesThatAreNoBankBecomeProblems) {
    ScratchFolder folder;
    // Longer than the 16 bytes of the SQLite header, so it is refused for its content and not for
    // being too short.
    const auto text = folder.write("notes.db", "just some text, long enough to be read");
    {
        // The inner block closes the database before readBankFile opens the same file.
        SQLite::Database db((folder / "partial.db").string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec("CREATE TABLE perguntas (id INTEGER PRIMARY KEY, enunciado TEXT)");
        db.exec("CREATE TABLE grupos (id INTEGER PRIMARY KEY, nome TEXT)");
    }
    EXPECT_TRUE(hasProblem(readBankFile(folder / "absent.db").problems, "absent.db", "no such file"));
    EXPECT_TRUE(hasProblem(readBankFile(text).problems, "notes.db", "not an SQLite database"));
    // Both faults are expected from one read: the incomplete "perguntas" must not keep the missing
    // "niveis" from being reported.
    const auto partial = readBankFile(folder / "partial.db").problems;
    EXPECT_TRUE(hasProblem(partial, "partial.db", "\"perguntas\" has no column \"correta\"")) << testing::describe(partial);
    EXPECT_TRUE(hasProblem(partial, "partial.db", "the table \"niveis\" is missing"));
}

TEST(RankingSeed, HoldsTheEmptyRankingTableWithItsSixIndexes) {
    ScratchFolder folder;
    const auto file = folder / "DataBaseSend.db";
    writeRankingSeed(file);
    // Opened for writing because the test inserts a row at the end; SQLiteCpp opens read-only by
    // default.
    SQLite::Database db(file.string(), SQLite::OPEN_READWRITE);
    EXPECT_EQ(db.execAndGet("SELECT COUNT(*) FROM 'Ranking'").getInt(), 0);
    SQLite::Statement columns(db, "PRAGMA table_info('Ranking')");
    std::vector<std::string> names;
    while (columns.executeStep()) {
        auto type = columns.getColumn("type").getString();
        // SQLite returns a declared type as it was spelled in the CREATE statement, so it is
        // lowered here and the test does not depend on its case. The column names are compared as
        // they are.
        std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::tolower(c); });
        names.push_back(columns.getColumn("name").getString() + " " + type);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"id integer", "user varchar", "institute varchar", "country varchar",
                                               "Score integer", "Time integer", "Dificulty integer",
                                               "ratio varchar"}));
    SQLite::Statement indexes(db, "SELECT name FROM sqlite_master WHERE type = 'index' ORDER BY name");
    std::vector<std::string> indexNames;
    while (indexes.executeStep()) indexNames.push_back(indexes.getColumn(0).getString());
    // The default order compares bytes, so capitals come before small letters: Ranking_Time stands
    // ahead of Ranking_country.
    EXPECT_EQ(indexNames, (std::vector<std::string>{"Ranking_Dificulty", "Ranking_Score", "Ranking_Time",
                                                    "Ranking_country", "Ranking_institute", "Ranking_user"}));
    // The id is given by the database on insert, as the game's record layer expects.
    db.exec("INSERT INTO Ranking (user, Score) VALUES ('Ana', 75)");
    EXPECT_EQ(db.execAndGet("SELECT id FROM Ranking").getInt(), 1);
}

}  // namespace
}  // namespace bank
