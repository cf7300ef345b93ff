// The page query the game sends, and the rest of the query language, over real HTTP.
#include <nlohmann/json.hpp>

#include "server/page/leaderboard_page.h"
#include "server/tests/test_server.h"

namespace server::testing {
namespace {

using nlohmann::json;

// Stores eight records on four boards, then sends page queries over HTTP and compares the names
// that come back, in order. SetUp does the storing for each test, getJson checks the status and
// parses the reply, and users reduces a page to its names. The expected lists are worked out by
// hand from the seeds, so changing a seed or adding one means going through those lists and
// totals. Tests that store more records count them on top of the seeds.
struct Seed {
    const char* user;
    int score;
    int time;
    int dificulty;
    const char* ratio;  // nullptr: sent without a ratio
};

// Difficulty 1 has a tie in Score that Time breaks, and one record without a ratio.
constexpr Seed kSeeds[] = {
    {"Slow", 120, 9000, 1, "20/25"},   {"TieLate", 90, 8000, 1, "20/21"}, {"TieEarly", 90, 7000, 1, "20/20"},
    {"NoRatio", 10, 9000, 1, nullptr}, {"Mid2", 60, 5000, 2, "20/22"},    {"Top2", 50, 5000, 2, "20/20"},
    {"Only3", 70, 6000, 3, "20/24"},   {"Training", 9, 9000, 4, "20/30"},
};

class PageQueryTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        // A skip in the base SetUp leaves only that function. Without this check the seeds would
        // still be sent, though the test is not going to run.
        if (IsSkipped()) return;
        // Board 1 is stored as Slow, TieLate, TieEarly, the reverse of its ranking, so a server
        // that ignored the order would be noticed.
        for (const auto& seed : kSeeds) {
            Fields fields = validResult();
            fields["user"] = seed.user;
            fields["Score"] = std::to_string(seed.score);
            fields["Time"] = std::to_string(seed.time);
            fields["Dificulty"] = std::to_string(seed.dificulty);
            if (seed.ratio) {
                fields["ratio"] = seed.ratio;
            } else {
                // validResult comes with a ratio, so the field has to be taken out for the record
                // to be stored without one.
                fields.erase("ratio");
            }
            server_->store(fields);
        }
    }

    json getJson(const std::string& query, int expectedStatus = 200) {
        auto result = server_->get("/api.php/Fusewick" + (query.empty() ? "" : "?" + query));
        if (!result) {
            // The assertions that end a test work only in functions returning void, so this one
            // records the failure and returns a null value. users then throws on it, which also
            // fails the test.
            ADD_FAILURE() << "no reply: " << httplib::to_string(result.error());
            return {};
        }
        EXPECT_EQ(result->status, expectedStatus) << result->body;
        // Parsed whatever the status, so an error reply that is not JSON throws here.
        return json::parse(result->body);
    }

    std::vector<std::string> users(const std::string& query) {
        std::vector<std::string> names;
        const json page = getJson(query);
        for (const auto& record : page.at("Fusewick")) names.push_back(record.at("user"));
        return names;
    }
};

TEST_P(PageQueryTest, GamePageQueryListsEachDifficultyByScoreThenTime) {
    using Names = std::vector<std::string>;
    // TieEarly and TieLate share Score 90 and are split by Time, 7000 before 8000; Slow follows
    // with 120. NoRatio would lead with 10, but the query asks for records that have a ratio.
    EXPECT_EQ(users(boardQuery(1)), (Names{"TieEarly", "TieLate", "Slow"}));
    EXPECT_EQ(users(boardQuery(2)), (Names{"Top2", "Mid2"}));
    EXPECT_EQ(users(boardQuery(3)), (Names{"Only3"}));
}

TEST_P(PageQueryTest, GamePageQueryGivesEveryColumnByName) {
    // The exact text the game sends, not rebuilt from parts.
    json page = getJson("transform=1&order[]=Score&order[]=Time&page=1,10&filter=Dificulty,eq,2&filter=ratio,nis");
    ASSERT_EQ(page.at("Fusewick").size(), 2u);
    const json& top = page.at("Fusewick").at(0);
    EXPECT_EQ(top.at("user"), "Top2");
    EXPECT_EQ(top.at("institute"), "Escola Azul");
    EXPECT_EQ(top.at("country"), "Brasil");
    // Compared with a number, so a Score sent as the text "50" would fail.
    EXPECT_EQ(top.at("Score"), 50);
    EXPECT_EQ(top.at("Time"), 5000);
    EXPECT_EQ(top.at("Dificulty"), 2);
    EXPECT_EQ(top.at("ratio"), "20/20");
    // Only the type is checked, as the value depends on the order of storing.
    EXPECT_TRUE(top.at("id").is_number_integer());
    EXPECT_EQ(page.at("total"), 2);
}

TEST_P(PageQueryTest, PagesSplitTheOrderedRecords) {
    // Adds P10 to P21 with Scores 100 to 111. With Only3 at 70 the board has 13 records: page 1 of
    // ten ends at P18, and page 2 holds P19, P20 and P21.
    for (int i = 0; i < 12; ++i) {
        Fields fields = validResult();
        fields["user"] = "P" + std::to_string(10 + i);
        fields["Score"] = std::to_string(100 + i);
        fields["Dificulty"] = "3";
        server_->store(fields);
    }
    const std::string base = "transform=1&order[]=Score&filter=Dificulty,eq,3&page=";
    auto first = users(base + "1,10");
    auto second = users(base + "2,10");
    ASSERT_EQ(first.size(), 10u);
    EXPECT_EQ(first.front(), "Only3");
    ASSERT_EQ(second.size(), 3u);
    EXPECT_EQ(second.back(), "P21");
    // A page past the end is an empty list with status 200, not an error.
    EXPECT_TRUE(users(base + "3,10").empty());
    // The total counts every match, not the three records on this page.
    EXPECT_EQ(getJson(base + "2,10").at("total"), 13);
    // Page 2 of five skips Only3 and P10 to P13, so it starts at P14.
    EXPECT_EQ(users(base + "2,5"), (std::vector<std::string>{"P14", "P15", "P16", "P17", "P18"}));
}

struct OperatorCase {
    std::string filter;
    std::vector<std::string> expected;  // by Score, then Time
};

TEST_P(PageQueryTest, EachOperatorSelectsItsRecords) {
    // No filter on Dificulty, so each operator works across the four boards. "user,lt,N" compares
    // texts: Mid2 sorts before "N", while NoRatio is longer than "N" and sorts after it. Both
    // databases must agree on this. The "is" and "nis" operators take no value and ask whether the
    // ratio is missing or present.
    const std::vector<OperatorCase> cases = {
        {"Score,eq,90", {"TieEarly", "TieLate"}},
        {"Score,neq,90", {"Training", "NoRatio", "Top2", "Mid2", "Only3", "Slow"}},
        {"Score,lt,60", {"Training", "NoRatio", "Top2"}},
        {"Score,le,60", {"Training", "NoRatio", "Top2", "Mid2"}},
        {"Score,ge,90", {"TieEarly", "TieLate", "Slow"}},
        {"Score,gt,90", {"Slow"}},
        {"ratio,is", {"NoRatio"}},
        {"ratio,nis", {"Training", "Top2", "Mid2", "Only3", "TieEarly", "TieLate", "Slow"}},
        {"user,eq,Only3", {"Only3"}},
        {"user,lt,N", {"Mid2"}},
        {"ratio,eq,20/20", {"Top2", "TieEarly"}},
        {"Time,ge,8000", {"Training", "NoRatio", "TieLate", "Slow"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(users("transform=1&order[]=Score&order[]=Time&filter=" + c.filter), c.expected) << c.filter;
    }
}

TEST_P(PageQueryTest, FiltersJoinWithAnd) {
    // Board 1 has four records: Score,lt,100 drops Slow and ratio,nis drops NoRatio. Time is not
    // in the order here, so the tie at 90 is not split by it and TieLate, stored first, comes
    // first.
    EXPECT_EQ(users("transform=1&order[]=Score&filter=Dificulty,eq,1&filter=Score,lt,100&filter=ratio,nis"),
              (std::vector<std::string>{"TieLate", "TieEarly"}));
}

TEST_P(PageQueryTest, DescendingOrderAndDefaultShape) {
    EXPECT_EQ(users("transform=1&order[]=Score,desc&filter=Dificulty,eq,2"), (std::vector<std::string>{"Mid2", "Top2"}));
    // Without transform the records come as rows under the column names.
    json page = getJson("order[]=id&filter=Dificulty,eq,3");
    EXPECT_EQ(page.at("Fusewick").at("columns"),
              json({"id", "user", "institute", "country", "Score", "Time", "Dificulty", "ratio"}));
    ASSERT_EQ(page.at("Fusewick").at("records").size(), 1u);
    // A row holds values without names, so its place counts: position 1 is "user" in the column
    // list above.
    EXPECT_EQ(page.at("Fusewick").at("records").at(0).at(1), "Only3");
}

TEST_P(PageQueryTest, ProbeWithoutQueryIsAnswered) {
    auto result = server_->get("/api.php/Fusewick");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    // All eight seeds count, including the one without a ratio and the one on board 4.
    EXPECT_EQ(json::parse(result->body).at("total"), 8);
}

// A reply never carries back more than a short, cut piece of what it was sent.
TEST_P(PageQueryTest, ALongUnknownNameIsNotEchoedBack) {
    const std::string name(10000, 'x');
    // The long name stands in each place where a message might quote it: a filter's column, an
    // order's column and a filter's operator.
    for (const std::string& query : {"filter=" + name + ",eq,1", "order[]=" + name, "filter=Score," + name + ",1"}) {
        auto result = server_->get("/api.php/Fusewick?" + query);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 400);
        EXPECT_LT(result->body.size(), 200u) << result->body;
        // The 32 letters directly before the ellipsis show that the name was cut and not left out,
        // so the message still helps whoever sent it.
        EXPECT_NE(result->body.find(std::string(32, 'x') + "\u2026"), std::string::npos) << result->body;
    }
}

TEST_P(PageQueryTest, UnknownColumnsAndBadPartsAre400WithJson) {
    // Several of these are one step from a valid query: "score" differs from the column in case
    // alone, pages start at 1, and a page size of 0 or 101 is out of range. "ratio,is,x" gives a
    // value to an operator that takes none, and the "%" after 1 begins an escape that is not
    // finished.
    const std::vector<std::string> bad = {
        "filter=score,eq,1",     "filter=hidden,eq,1",   "order[]=password",      "filter=Score,like,1",
        "filter=Score,eq,abc",   "filter=Score",         "page=0,10",             "page=1,101",
        "page=1,0",              "transform=yes",        "order[]=Score,sideways", "filter=ratio,is,x",
        "filter=Dificulty,eq,1%", "filter=Score,eq,",
    };
    for (const auto& query : bad) {
        json reply = getJson(query, 400);
        EXPECT_TRUE(reply.contains("error")) << query;
    }
}

TEST_P(PageQueryTest, AnswersRepeatedQueriesAndSeesNewRecords) {
    const std::string query = boardQuery(3);
    EXPECT_EQ(users(query).size(), 1u);
    // The same query again, so that a cached reply may answer it. The record stored next must
    // still appear in the third reading.
    EXPECT_EQ(users(query).size(), 1u);
    Fields fields = validResult();
    fields["user"] = "Newcomer";
    fields["Score"] = "8";
    fields["Dificulty"] = "3";
    server_->store(fields);
    EXPECT_EQ(users(query), (std::vector<std::string>{"Newcomer", "Only3"}));
}

TEST_P(PageQueryTest, UnknownPathsAnswerNotFound) {
    for (const std::string path : {"/api.php/Other", "/api.php/Fusewick/1", "/index.html", "/api.php"}) {
        auto result = server_->get(path);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 404) << path;
        EXPECT_NE(result->body.find("Not found"), std::string::npos) << path;
    }
    // A post goes through its own request, as the loop above covers reads only.
    auto post = server_->client().Post("/elsewhere", "a=1", "application/x-www-form-urlencoded");
    ASSERT_TRUE(post);
    EXPECT_EQ(post->status, 404);
    EXPECT_NE(post->body.find("Not found"), std::string::npos);
}

TEST_P(PageQueryTest, StoredTextsNeverLookLikeAnErrorPageToTheGame) {
    Fields fields = validResult();
    fields["user"] = "<html>";
    fields["institute"] = "Not found";
    fields["Dificulty"] = "2";
    server_->store(fields);
    auto result = server_->get("/api.php/Fusewick?" + boardQuery(2));
    ASSERT_TRUE(result);
    // The raw reply must hold neither text, although JSON itself would allow both as they are.
    // They have to travel escaped.
    EXPECT_EQ(result->body.find("<html>"), std::string::npos);
    EXPECT_EQ(result->body.find("Not found"), std::string::npos);
    auto records = json::parse(result->body).at("Fusewick");
    ASSERT_EQ(records.size(), 3u);
    // Parsing undoes the escapes, so the game still gets the texts as stored. The record is third
    // because its Score, kept from validResult, is above the 50 and 60 of the two seeds.
    EXPECT_EQ(records.at(2).at("user"), "<html>");
    EXPECT_EQ(records.at(2).at("institute"), "Not found");
}

TEST_P(PageQueryTest, HealthCheckAnswers) {
    auto result = server_->get("/healthz");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(json::parse(result->body).at("status"), "ok");
}

INSTANTIATE_TEST_SUITE_P(Storages, PageQueryTest, ::testing::Values(StorageKind::Sqlite, StorageKind::Postgres),
                         storageName);

}  // namespace
}  // namespace server::testing
