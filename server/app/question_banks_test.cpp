/*
 * Loads the banks the build produced and checks names, filters and reports against their real
 * contents. The expected ids, names and highest group and level are those of the shipped data, so
 * a change to that data can require a change here. The last test makes its own folder with one
 * good, one broken and one absent bank.
 */
#include "server/app/question_banks.h"

#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <cstdlib>
#include <random>

namespace server {
namespace {

namespace fs = std::filesystem;

// The banks the build compiles from the sources, as the game ships them.
fs::path shippedBanks() {
    // Without the variable the path is relative, so the tests must then start in the folder that
    // holds build-ci.
    const char* build = std::getenv("ZENTROVE_BINARY_DIR");
    return build ? fs::path(build) / "assets" : fs::path("build-ci/assets");
}

TEST(QuestionBanks, NamesGroupsAndQuestionsInEachLanguage) {
    const QuestionBanks banks = QuestionBanks::load(shippedBanks());
    ASSERT_FALSE(banks.empty());
    EXPECT_EQ(banks.groupName(3, "PT"), "Química");
    EXPECT_EQ(banks.groupName(3, "en"), "Chemistry");
    EXPECT_EQ(banks.groupName(3, "SP"), "Química");
    EXPECT_EQ(banks.groupName(3, "FR"), "");
    EXPECT_EQ(banks.groupName(99, "EN"), "");
    EXPECT_EQ(banks.groupOf(301), 3);
    EXPECT_EQ(banks.groupOf(99999), 0);
    EXPECT_FALSE(banks.statement(301, "PT").empty());
    // Equal texts would suggest that two languages landed in the same slot.
    EXPECT_NE(banks.statement(301, "PT"), banks.statement(301, "EN"));
    EXPECT_FALSE(banks.answerText(301, 'd', "SP").empty());
    // 'e' is the first letter past the four choices.
    EXPECT_EQ(banks.answerText(301, 'e', "SP"), "");
    EXPECT_EQ(banks.statement(99999, "EN"), "");
    EXPECT_TRUE(banks.hasGroup(8));
    EXPECT_FALSE(banks.hasGroup(9));
    EXPECT_TRUE(banks.hasLevel(3));
    EXPECT_FALSE(banks.hasLevel(4));
}

TEST(QuestionBanks, QuestionsOfTheSettingsGroupsAndLevels) {
    const QuestionBanks banks = QuestionBanks::load(shippedBanks());
    // The first list is the groups and the third the levels; an empty third list takes in every
    // level, so all must contain basic.
    const auto all = banks.questionsOf({{1, 3}, 2, {}, {}, 1});
    const auto basic = banks.questionsOf({{1, 3}, 2, {1}, {}, 1});
    ASSERT_FALSE(basic.empty());
    EXPECT_LT(basic.size(), all.size());
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
    for (std::int32_t id : all) EXPECT_TRUE(banks.groupOf(id) == 1 || banks.groupOf(id) == 3) << id;
    for (std::int32_t id : basic) EXPECT_TRUE(std::binary_search(all.begin(), all.end(), id)) << id;
    EXPECT_TRUE(banks.questionsOf({{42}, 2, {}, {}, 1}).empty());
}

TEST(QuestionBanks, MissingOrBrokenBanksAreReportedAndLeaveTheRest) {
    std::random_device random;
    // The random number in the name keeps runs at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("zentrove-banks-" + std::to_string(random()));
    fs::create_directories(folder);
    fs::copy_file(shippedBanks() / "DataBase-Zentrove_PT.db", folder / "DataBase-Zentrove_PT.db");
    {
        // Not a bank: a database without its tables.
        SQLite::Database other((folder / "DataBase-Zentrove_SP.db").string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        other.exec("CREATE TABLE notes (x)");
    }
    std::vector<std::string> reported;
    const QuestionBanks banks = QuestionBanks::load(folder, [&](std::string_view line) { reported.emplace_back(line); });
    // Reports follow the load order, EN before SP. The count is asserted first because the next
    // lines index into the list.
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_NE(reported[0].find("DataBase-Zentrove_EN.db not found"), std::string::npos) << reported[0];
    EXPECT_NE(reported[1].find("DataBase-Zentrove_SP.db cannot be read"), std::string::npos) << reported[1];
    EXPECT_EQ(banks.groupName(3, "PT"), "Química");
    EXPECT_EQ(banks.groupName(3, "EN"), "");
    // With EN absent, PT is the first bank found and supplies the question's group.
    EXPECT_EQ(banks.groupOf(301), 3);
    EXPECT_TRUE(QuestionBanks::load(folder / "nowhere").empty());
    fs::remove_all(folder);
}

}  // namespace
}  // namespace server
