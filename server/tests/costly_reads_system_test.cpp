// Page queries the kept counts and the indexes do not cover, on a table large enough for
// them to take a while: they are read off the event loops, so the game's page reads go
// on meanwhile; each client has one of them at a time; and one that would read too much is
// refused with a clear 400.
#include <SQLiteCpp/SQLiteCpp.h>

#include <nlohmann/json.hpp>

#include "server/tests/server_process.h"
#include "server/tests/test_server.h"

namespace server::testing {
namespace {

using namespace std::chrono_literals;

constexpr int kRows = 400000;
constexpr const char* kGamePage =
    "/api.php/Fusewick?transform=1&order[]=Score&order[]=Time&page=1,10&filter=Dificulty,eq,1&filter=ratio,nis";
// Counts and sorts the whole table: no kept count or index answers it.
constexpr const char* kUncovered = "/api.php/Fusewick?filter=Score,gt,20&order[]=user";

std::string get(const std::string& target) { return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"; }

int statusOf(const std::string& reply) { return reply.size() > 12 ? std::stoi(reply.substr(9, 3)) : 0; }

class CostlyReadsTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        if (IsSkipped()) return;
        server_.reset();
        // Written in one statement through the server's own triggers, so the counts are kept.
        {
            SQLite::Database db(database_->address(), SQLite::OPEN_READWRITE);
            db.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                    std::to_string(kRows) +
                    R"() INSERT INTO "Ranking" ("user", institute, country, "Score", "Time", "Dificulty", ratio, hidden,
                         received_at) SELECT 'P' || i, 'E', 'B', 10 + i % 140, 9000, 1 + i % 3, '20/20', 0, 0 FROM n)");
        }
    }

    // One event loop: any read on it would hold up every other.
    void start(const TestServer::Adjust& more = {}) {
        restart([more](ServerConfig& config) {
            config.workerThreads = 1;
            config.readLimit = {0, 0};
            if (more) more(config);
        });
    }
};

TEST_P(CostlyReadsTest, TheGamesReadsAreAnsweredWhileOneIsUnderWay) {
    start();
    RawConnection costly(server_->port());
    ASSERT_TRUE(costly.send(get(kUncovered)));
    RawConnection game(server_->port());
    ASSERT_TRUE(game.send(get(kGamePage)));
    const std::string page = game.receiveReply();
    EXPECT_EQ(statusOf(page), 200) << page;
    // The costly read has not been answered before the game's page was.
    EXPECT_FALSE(costly.replyArrived()) << "the game's page waited for the costly read";
    const std::string answer = costly.receiveReply();
    ASSERT_EQ(statusOf(answer), 200) << answer;
    int above = 0;
    for (int i = 1; i <= kRows; ++i) above += 10 + i % 140 > 20 ? 1 : 0;
    const auto total = nlohmann::json::parse(answer.substr(answer.find("\r\n\r\n"))).at("total").get<int>();
    EXPECT_EQ(total, above);
}

TEST_P(CostlyReadsTest, OneClientHasOneAtATime) {
    start();
    RawConnection first(server_->port());
    RawConnection second(server_->port());
    ASSERT_TRUE(first.send(get(kUncovered)));
    ASSERT_TRUE(second.send(get("/api.php/Fusewick?filter=user,neq,P7")));
    const std::string refused = second.receiveReply();
    EXPECT_EQ(statusOf(refused), 429) << refused;
    EXPECT_NE(refused.find("Retry-After: 1"), std::string::npos) << refused;
    EXPECT_EQ(statusOf(first.receiveReply()), 200);
    // Once answered, the client's next one is taken.
    ASSERT_TRUE(second.send(get("/api.php/Fusewick?filter=user,neq,P8")));
    EXPECT_EQ(statusOf(second.receiveReply()), 200);
}

TEST_P(CostlyReadsTest, OneThatReadsTooMuchIsRefusedClearly) {
    start([](ServerConfig& config) { config.costlyReadLimit.work = 1ms; });
    auto reply = server_->get(kUncovered);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 400) << reply->body;
    EXPECT_NE(reply->body.find("reads too much of the table"), std::string::npos) << reply->body;
    // The game's query, at the same size, is not costly at all.
    EXPECT_EQ(server_->get(kGamePage)->status, 200);
}

INSTANTIATE_TEST_SUITE_P(Storages, CostlyReadsTest, ::testing::Values(StorageKind::Sqlite), storageName);

}  // namespace
}  // namespace server::testing
