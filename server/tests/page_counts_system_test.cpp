// The "total" of a page comes from counts kept per board in the transaction of every write,
// hide and unhide; each board has a revision of its own, so a write to one board leaves the
// replies of the others cached.
#include <SQLiteCpp/SQLiteCpp.h>

#include <nlohmann/json.hpp>

#include "core/ranking_schema.h"
#include "server/api/query_parser.h"
#include "server/tests/test_server.h"

namespace server::testing {
namespace {

using nlohmann::json;

// The shapes whose totals come from the kept counts; `filter=id,ge,0` matches every record
// and makes the server count them instead, so the two must agree.
const char* const kCountedShapes[] = {
    "",
    "filter=ratio,nis",
    "filter=Dificulty,eq,2",
    "filter=ratio,nis&filter=Dificulty,eq,2",
    "filter=Dificulty,eq,4",
};

class PageCountsTest : public ServerTest {
protected:
    std::int64_t total(const std::string& query) {
        auto reply = server_->get("/api.php/Fusewick?page=1,1&" + query);
        EXPECT_EQ(reply->status, 200) << query << ": " << reply->body;
        return json::parse(reply->body).at("total").get<std::int64_t>();
    }

    void expectTotalsMatchACount(const std::string& when) {
        for (const std::string shape : kCountedShapes) {
            EXPECT_EQ(total(shape), total(shape + "&filter=id,ge,0")) << when << ", query " << shape;
        }
    }

    std::uint64_t revisionOf(const std::string& query) {
        return server_->storage().revision(*parseQuery(query).value);
    }
};

TEST_P(PageCountsTest, TotalsFollowEveryPostHideAndUnhide) {
    std::vector<std::int64_t> ids;
    for (int d = 1; d <= 3; ++d) {
        for (int i = 0; i < d + 1; ++i) {
            Fields fields = validResult();
            fields["Dificulty"] = std::to_string(d);
            if (i == 0) fields.erase("ratio");
            ids.push_back(server_->store(fields));
        }
    }
    expectTotalsMatchACount("after the posts");
    EXPECT_EQ(total("filter=ratio,nis&filter=Dificulty,eq,2"), 2);
    EXPECT_EQ(total(""), 9);

    // One listed record of board 2 and one without a ratio of board 3.
    ASSERT_TRUE(server_->storage().setHidden(ids[3], true));
    ASSERT_TRUE(server_->storage().setHidden(ids[5], true));
    expectTotalsMatchACount("after hiding");
    EXPECT_EQ(total("filter=ratio,nis&filter=Dificulty,eq,2"), 1);
    EXPECT_EQ(total(""), 7);

    // Hiding twice counts once; unhiding brings it back.
    ASSERT_TRUE(server_->storage().setHidden(ids[3], true));
    ASSERT_TRUE(server_->storage().setHidden(ids[3], false));
    expectTotalsMatchACount("after unhiding");
    EXPECT_EQ(total("filter=ratio,nis&filter=Dificulty,eq,2"), 2);
}

TEST_P(PageCountsTest, AWriteMovesTheRevisionOfItsBoardOnly) {
    const std::string board1 = "filter=Dificulty,eq,1&filter=ratio,nis";
    const std::string board2 = "filter=Dificulty,eq,2&filter=ratio,nis";
    server_->store(validResult());
    const std::uint64_t one = revisionOf(board1);
    const std::uint64_t two = revisionOf(board2);
    const std::uint64_t all = revisionOf("");

    Fields second = validResult();
    second["Dificulty"] = "2";
    const std::int64_t id = server_->store(second);
    EXPECT_EQ(revisionOf(board1), one);
    EXPECT_GT(revisionOf(board2), two);
    EXPECT_GT(revisionOf(""), all);

    // Hiding is a write to its board as well.
    const std::uint64_t beforeHide = revisionOf(board2);
    ASSERT_TRUE(server_->storage().setHidden(id, true));
    EXPECT_GT(revisionOf(board2), beforeHide);
    EXPECT_EQ(revisionOf(board1), one);
    EXPECT_EQ(total(board2), 0);
}

// A file of the game's own ranking store, written before the server kept counts, gets them
// from its records when the server opens it.
TEST_P(PageCountsTest, AnExistingFileGetsItsCountsFromItsRecords) {
    if (GetParam() != StorageKind::Sqlite) GTEST_SKIP() << "a game's ranking store is a SQLite file";
    server_.reset();
    // Beside the test's own file, in the folder the test removes.
    const std::string path = database_->address() + ".game.db";
    {
        SQLite::Database db(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        for (const std::string& statement : core::rankingTableStatements()) db.exec(statement);
        db.exec(R"(INSERT INTO "Ranking" ("user", institute, country, "Score", "Time", "Dificulty", ratio) VALUES
            ('A', 'E', 'B', 10, 900, 1, '20/20'), ('B', 'E', 'B', 11, 900, 1, NULL),
            ('C', 'E', 'B', 12, 900, 2, '20/21'), ('D', 'E', 'B', 13, 900, NULL, '20/22'))");
    }
    server_ = std::make_unique<TestServer>(path);
    EXPECT_EQ(total("filter=Dificulty,eq,1"), 2);
    EXPECT_EQ(total("filter=ratio,nis&filter=Dificulty,eq,1"), 1);
    EXPECT_EQ(total("filter=ratio,nis"), 3);
    expectTotalsMatchACount("on opening");
    server_->store(validResult());
    expectTotalsMatchACount("after a post");
    EXPECT_EQ(total("filter=ratio,nis&filter=Dificulty,eq,1"), 2);
}

INSTANTIATE_TEST_SUITE_P(Storages, PageCountsTest, ::testing::Values(StorageKind::Sqlite, StorageKind::Postgres),
                         storageName);

}  // namespace
}  // namespace server::testing
