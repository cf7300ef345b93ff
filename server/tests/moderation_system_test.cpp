// Hiding and showing records with the admin command while the server runs.
#include <nlohmann/json.hpp>

#include "server/page/leaderboard_page.h"
#include "server/tests/test_server.h"

namespace server::testing {
namespace {

using nlohmann::json;

// Runs the admin command against the database of a running server and checks that the very next
// replies reflect it. boardUsers reads the board of difficulty 1 with the game's own query, so the
// list keeps its order and a stale cached reply would show as a wrong list of names. Each test
// goes through the exit code and output of the command as well as through HTTP.
class ModerationTest : public ServerTest {
protected:
    std::vector<std::string> boardUsers() {
        std::vector<std::string> names;
        auto page = json::parse(server_->get("/api.php/Fusewick?" + boardQuery(1))->body);
        for (const auto& record : page.at("Fusewick")) names.push_back(record.at("user"));
        return names;
    }
};

TEST_P(ModerationTest, HiddenRecordsAreNeverServedUntilShownAgain) {
    Fields rude = validResult();
    rude["user"] = "Rude";
    // A low score ranks first, so this record leads the board while it is visible.
    rude["Score"] = "10";
    const std::int64_t rudeId = server_->store(rude);
    server_->store(validResult());
    // The board is read once so that a cached reply exists when the record is hidden.
    EXPECT_EQ(boardUsers(), (std::vector<std::string>{"Rude", "Ana"}));

    AdminRun hide = admin({"hide", std::to_string(rudeId)});
    EXPECT_EQ(hide.code, 0) << hide.err;
    EXPECT_EQ(boardUsers(), (std::vector<std::string>{"Ana"}));
    // Asking by id is a different query from the board's, so it must leave out the hidden record
    // by itself.
    auto byId = json::parse(server_->get("/api.php/Fusewick?transform=1&filter=id,eq," + std::to_string(rudeId))->body);
    EXPECT_TRUE(byId.at("Fusewick").empty());
    EXPECT_EQ(server_->get("/")->body.find("Rude"), std::string::npos);

    AdminRun list = admin({"list"});
    EXPECT_EQ(list.code, 0);
    // The admin list still shows what the server no longer serves; it is where the id needed for
    // unhide can be found.
    EXPECT_NE(list.out.find("hidden"), std::string::npos);
    EXPECT_NE(list.out.find("Rude"), std::string::npos);

    AdminRun unhide = admin({"unhide", std::to_string(rudeId)});
    EXPECT_EQ(unhide.code, 0) << unhide.err;
    EXPECT_EQ(boardUsers(), (std::vector<std::string>{"Rude", "Ana"}));
}

TEST_P(ModerationTest, BadAdminCommandsSayWhatIsWrong) {
    // Code 1 means a well-formed command that found no record; code 2 means the command itself
    // could not be understood.
    EXPECT_EQ(admin({"hide", "999"}).code, 1);
    EXPECT_NE(admin({"hide", "999"}).err.find("no record"), std::string::npos);
    EXPECT_EQ(admin({"hide", "x"}).code, 2);
    EXPECT_EQ(admin({"remove", "1"}).code, 2);
    EXPECT_EQ(admin({}).code, 2);
}

INSTANTIATE_TEST_SUITE_P(Storages, ModerationTest, ::testing::Values(StorageKind::Sqlite, StorageKind::Postgres),
                         storageName);

}  // namespace
}  // namespace server::testing
