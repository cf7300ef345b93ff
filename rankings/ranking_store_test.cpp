// The local ranking stores on real SQLite files: provisioning from the packaged seed, the
// queries and their order, the logged insert error, the leaderboard line, and the send
// queue's keys and refused results beside the untouched "Ranking" table.
#include <regex>
#include <set>

#include "rankings/rankings_fixture.h"
#include "rankings/rankings_texts.h"

namespace rankings {
namespace {

using testing::entry;

// Adds just the path of the packaged seed of the send queue to the shared fixture, for the test
// that opens the seed itself.
class Stores : public testing::RankingScreen {
protected:
    std::string seedPath() { return game->assetsFolder() + "/" + files::sendQueue; }
};

TEST_F(Stores, TheFirstOpeningCopiesTheSeedAndLaterOnesKeepTheFile) {
    {
        // The inner block ends this store before the file is opened a second time, so the count of
        // 1 below has to come from disk.
        auto queue = store(files::sendQueue);
        EXPECT_EQ(queue.path(), game->dataFolder() + "/DataBaseSend.db");
        EXPECT_EQ(queue.Count(), 0);
        queue.CreateRanking("Ana", "Liceu", "Chile", 125, 9050, 1, "20/23");
    }
    // These three lines, in this order, mark a first opening: no file yet, seed written, path in
    // use.
    EXPECT_EQ(game->logTexts(), (std::vector<std::string>{"Database not in Persistent path", "Database written",
                                                          "Final PATH: " + game->dataFolder() + "/DataBaseSend.db"}));
    game->log().clear();
    auto again = store(files::sendQueue);
    EXPECT_EQ(again.Count(), 1) << "an existing file is never replaced by the seed";
    // The path alone is logged now; a "Database written" here would mean that the seed had gone
    // over the player's rows.
    EXPECT_EQ(game->logTexts(), (std::vector<std::string>{"Final PATH: " + game->dataFolder() + "/DataBaseSend.db"}));
}

TEST_F(Stores, TheSeedHoldsTheTableWithItsColumnsInOrderAndItsSixIndexes) {
    // Opens the packaged file directly instead of a store's copy, so the table is checked as it is
    // delivered.
    core::Database seed(seedPath());
    struct Column {
        std::string name, type;
        std::int32_t pk = 0;
        static void describe(core::RecordFields<Column>& f) {
            f.column("name", &Column::name);
            f.column("type", &Column::type);
            f.column("pk", &Column::pk);
        }
    };
    auto columns = seed.query<Column>("SELECT name, type, pk FROM pragma_table_info('Ranking')");
    std::vector<std::string> names;
    for (const auto& c : columns) names.push_back(c.name);
    EXPECT_EQ(names, (std::vector<std::string>{"id", "user", "institute", "country", "Score", "Time", "Dificulty", "ratio"}));
    struct Index {
        std::string name;
        static void describe(core::RecordFields<Index>& f) { f.column("name", &Index::name); }
    };
    // Indexes that SQLite makes for itself have no SQL text and are left out. Names sort by byte,
    // capitals first, so "Ranking_Time" stands before "Ranking_country".
    auto indexes = seed.query<Index>(
        "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'Ranking' AND sql IS NOT NULL ORDER BY name");
    std::vector<std::string> indexNames;
    for (const auto& i : indexes) indexNames.push_back(i.name);
    EXPECT_EQ(indexNames, (std::vector<std::string>{"Ranking_Dificulty", "Ranking_Score", "Ranking_Time",
                                                    "Ranking_country", "Ranking_institute", "Ranking_user"}));
}

TEST_F(Stores, ListsComeByScoreThenTimeAndPerDifficulty) {
    // B and D tie at 80 points and 6000, so in the full list only the places after them are
    // checked.
    auto copy = store(files::leaderboardCopy);
    copy.CreateRanking("C", "i", "c", 90, 5000, 1, "r");
    copy.CreateRanking("A", "i", "c", 80, 7000, 1, "r");
    copy.CreateRanking("B", "i", "c", 80, 6000, 3, "r");
    copy.CreateRanking("D", "i", "c", 80, 6000, 1, "r");
    std::vector<std::string> all, beginners;
    for (const auto& r : copy.GetRanking()) all.push_back(r.user);
    for (const auto& r : copy.GetRanking(1)) beginners.push_back(r.user);
    EXPECT_EQ(all.size(), 4u);
    EXPECT_EQ(all[2], "A");
    EXPECT_EQ(all[3], "C");
    // The lower score leads and time breaks ties: D and A have 80, D being faster, and C comes
    // last with 90 although its time is the shortest. B belongs to difficulty 3.
    EXPECT_EQ(beginners, (std::vector<std::string>{"D", "A", "C"}));
    EXPECT_TRUE(copy.GetRanking(2).empty());
    // Creating the table again over an existing one leaves it empty.
    copy.CreateDB();
    EXPECT_EQ(copy.Count(), 0);
}

TEST_F(Stores, AnInsertWithoutTheTableIsLoggedAndGivesARecordWithoutId) {
    auto copy = store(files::leaderboardCopy);
    // Taking the table away makes the next insert fail for certain.
    copy.database().execute("DROP TABLE \"Ranking\"");
    game->log().clear();
    Ranking made = copy.CreateRanking("Ana", "Liceu", "Chile", 125, 9050, 1, "20/23");
    // A failed insert does not throw: the caller gets the filled record back, and id 0 is the sign
    // that no row exists.
    EXPECT_EQ(made.id, 0);
    EXPECT_EQ(made.user, "Ana");
    ASSERT_EQ(game->log().lines().size(), 1u);
    EXPECT_EQ(game->log().lines()[0].level, platform::LogLevel::Error);
    EXPECT_NE(game->log().lines()[0].text.find("no such table"), std::string::npos);
    // Reading differs from inserting: without the table it throws, so callers have to catch.
    EXPECT_THROW(copy.GetRanking(), core::DatabaseError);
}

TEST_F(Stores, RemovingAMissingRowIsAnError) {
    auto copy = store(files::leaderboardCopy);
    Ranking made = copy.CreateRanking("Ana", "Liceu", "Chile", 125, 9050, 1, "20/23");
    // The table holds a single row, so the id after it cannot exist.
    EXPECT_THROW(copy.RemoveRanking(made.id + 1), core::DatabaseError);
    copy.RemoveRanking(made.id);
    EXPECT_EQ(copy.Count(), 0);
}

TEST_F(Stores, TheLeaderboardLineFillsMinutesAndSecondsOfTimeAndScore) {
    // Time is in hundredths: 12345 / 6000 is 2 minutes, and 12345 / 100 is 123 seconds, 3 past the
    // two minutes. Score is in whole seconds, so 75 is 1 and 15.
    Ranking r = entry("Ana", 75, 12345, 1);
    // {1} 2, {2} 3, {5} 1, {6} 15 through the EN format.
    EXPECT_EQ(ToString(r), "Ana \u00B7 Escola Azul, Brasil \u00B7 time 02:03 \u00B7 score 01:15");
}

TEST_F(Stores, TheSendQueueKeepsAKeyPerResultUntilItLeaves) {
    auto queue = store(files::sendQueue);
    SendQueue side(queue);
    Ranking a = side.enqueue(entry("Ana", 125, 9050, 1));
    Ranking b = side.enqueue(entry("Bia", 130, 9050, 1));
    ASSERT_NE(a.id, 0);
    const std::string key = side.keyFor(a.id);
    EXPECT_EQ(side.keyFor(a.id), key) << "the same key on every try";
    EXPECT_NE(side.keyFor(b.id), key);
    // The shape of a random UUID: version digit 4, then a variant digit from 8 to b.
    EXPECT_TRUE(std::regex_match(key, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << key;
    // A row queued without a key (by an older game) gets one, kept from then on.
    Ranking old = queue.CreateRanking("Caio", "Liceu", "Chile", 90, 9050, 2, "20/20");
    // The first call makes the key and stores it; the second must find that one.
    const std::string late = side.keyFor(old.id);
    EXPECT_EQ(side.keyFor(old.id), late);

    // The two ways out of the queue: an uploaded row simply goes, a refused one moves to the
    // refused list with its status, the server's body and its key.
    side.uploaded(a.id);
    side.refuse(b, 422, "{\"error\":\"Score too high\",\"field\":\"Score\"}");
    auto rows = queue.GetRanking();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].user, "Caio");
    auto refused = side.refused();
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].result.user, "Bia");
    EXPECT_EQ(refused[0].result.Score, 130);
    EXPECT_EQ(refused[0].refusal.status, 422);
    // 32 hex digits and four hyphens: the key is kept with the refusal.
    EXPECT_EQ(refused[0].refusal.idempotency_key.size(), 36u);
    EXPECT_EQ(refused[0].refusal.message, "{\"error\":\"Score too high\",\"field\":\"Score\"}");
    // Only Caio's key is left; the other two went with their rows.
    EXPECT_EQ(queue.database().count(keyTable), 1);
    // Settling a row twice (two answers for the same result) changes nothing more.
    side.uploaded(a.id);
    // The store's own RemoveRanking throws for a missing row; the queue accepts the repeat.
    EXPECT_EQ(queue.Count(), 1);
}

}  // namespace
}  // namespace rankings
