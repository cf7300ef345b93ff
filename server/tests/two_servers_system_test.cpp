// Where a district outgrows one machine: two server processes on one PostgreSQL database
// serve the same boards. A post through one is on the other's next page, and a record hidden
// while both run is never served again by either, whatever each had cached.
#include <nlohmann/json.hpp>

#include "server/page/leaderboard_page.h"
#include "server/tests/server_process.h"
#include "server/tests/test_server.h"

namespace server::testing {
namespace {

using nlohmann::json;

// Takes the database from the base fixture but serves it from two separate processes, which share
// no memory. The helpers pick one by its index, 0 or 1.
class TwoServersTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        // After a skip there is no database_, so its address must not be read.
        if (IsSkipped()) return;
        // Stops the fixture's own server but keeps its database, so that only the two processes
        // serve it.
        server_.reset();
        for (auto& process : processes_) {
            process = std::make_unique<ServerProcess>(std::vector<std::string>{
                "--listen", "127.0.0.1:0", "--database", database_->address(), "--write-rate", "0", "--read-rate", "0"});
        }
    }

    httplib::Client client(int which) const {
        httplib::Client c("127.0.0.1", processes_[which]->port());
        c.set_read_timeout(kSocketPatience);
        return c;
    }

    // Returns the names in the order served, so comparisons check the ranking as well. A failed
    // request also gives an empty list, but records a failure first, so a test that expects an
    // empty board cannot pass on it.
    std::vector<std::string> board(int which, const std::string& query = boardQuery(1)) {
        auto reply = client(which).Get("/api.php/Fusewick?" + query);
        std::vector<std::string> names;
        if (!reply || reply->status != 200) {
            ADD_FAILURE() << "no page from server " << which;
            return names;
        }
        const json page = json::parse(reply->body);
        for (const auto& record : page.at("Fusewick")) names.push_back(record.at("user"));
        return names;
    }

    // Returns the new record's id, which the hide command needs, or 0 with a recorded failure.
    std::int64_t post(int which, const std::string& user, const std::string& score) {
        Fields fields = validResult();
        fields["user"] = user;
        fields["Score"] = score;
        auto reply = client(which).Post("/api.php/Fusewick", formBody(fields), "application/x-www-form-urlencoded");
        if (!reply || reply->status != 201) {
            ADD_FAILURE() << "post through server " << which << " was not stored: ";
            return 0;
        }
        return json::parse(reply->body).at("id").get<std::int64_t>();
    }

    std::unique_ptr<ServerProcess> processes_[2];
};

TEST_P(TwoServersTest, APostThroughOneIsOnTheOthersNextPage) {
    if (GetParam() != StorageKind::Postgres) GTEST_SKIP() << "two machines share a PostgreSQL database";
    // Both have the empty board cached.
    EXPECT_TRUE(board(0).empty());
    EXPECT_TRUE(board(1).empty());
    post(0, "ThroughFirst", "100");
    EXPECT_EQ(board(1), std::vector<std::string>{"ThroughFirst"});
    post(1, "ThroughSecond", "90");
    // The lower score comes first on this board: 90 stands above 100, although it was posted
    // later.
    EXPECT_EQ(board(0), (std::vector<std::string>{"ThroughSecond", "ThroughFirst"}));
    // A query of the whole table (a costly read) follows too.
    EXPECT_EQ(board(1, "transform=1&order[]=user"), (std::vector<std::string>{"ThroughFirst", "ThroughSecond"}));
}

TEST_P(TwoServersTest, AHiddenRecordIsNeverServedFromEitherCache) {
    if (GetParam() != StorageKind::Postgres) GTEST_SKIP() << "two machines share a PostgreSQL database";
    const std::int64_t rude = post(0, "Rude", "80");
    post(1, "Kind", "100");
    // Both scores, 80 and 100, pass the filter. Sorting by user puts Kind first, while the board
    // puts Rude first with 80, so the two queries expect opposite orders.
    const std::string everyone = "transform=1&order[]=user&filter=Score,gt,10";
    // These reads come before the hiding so that each server has already answered both queries
    // with Rude in them; otherwise the later loop could not show that an earlier answer is
    // dropped.
    for (int which : {0, 1}) {
        EXPECT_EQ(board(which), (std::vector<std::string>{"Rude", "Kind"})) << which;
        EXPECT_EQ(board(which, everyone), (std::vector<std::string>{"Kind", "Rude"})) << which;
    }
    // The command runs in the test process, directly on the database: neither server receives a
    // request that tells it of the change.
    ASSERT_EQ(admin({"hide", std::to_string(rude)}).code, 0);
    for (int which : {0, 1}) {
        EXPECT_EQ(board(which), std::vector<std::string>{"Kind"}) << which;
        EXPECT_EQ(board(which, everyone), std::vector<std::string>{"Kind"}) << which;
        // The HTML page is searched as plain text, so the name may not appear anywhere in it.
        auto page = client(which).Get("/");
        ASSERT_TRUE(page);
        EXPECT_EQ(page->body.find("Rude"), std::string::npos) << which;
    }
    ASSERT_EQ(admin({"unhide", std::to_string(rude)}).code, 0);
    // The record returns to its old place, as 80 still ranks before 100.
    EXPECT_EQ(board(1), (std::vector<std::string>{"Rude", "Kind"}));
}

// SQLite is left out here, so the skips inside the tests matter only if it is added to this list.
INSTANTIATE_TEST_SUITE_P(Storages, TwoServersTest, ::testing::Values(StorageKind::Postgres), storageName);

}  // namespace
}  // namespace server::testing
