/*
 * Runs the question bank service against a real SQLite file in a temporary folder, with
 * preferences and log kept in memory. The fixture writes the packaged bank before each test; the
 * test then constructs the service, which copies that bank into the data folder and queries the
 * copy. Tests steer a draw by storing a selection, and judge it by the returned rows and by the
 * logged lines, whose exact text and order matter. The last test needs no bank and checks only how
 * an answer letter becomes an index.
 */
#include "gamedata/data_service_card.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "gamedata/preference_keys.h"
#include "platform/services/files.h"
#include "platform/services/log.h"
#include "platform/services/memory_preferences.h"

namespace gamedata {
namespace {

namespace fs = std::filesystem;

constexpr const char* bankName = "DataBase-Zentrove_EN.db";

// A packaged folder with a small bank: groups 1 to 3, two questions each (group 3 none).
class QuestionBank : public ::testing::Test {
protected:
    QuestionBank() : sink(log) {
        // Process id and test name keep tests that run at the same time out of each other's
        // folders; a leftover folder of the same name is cleared before use.
        root = fs::temp_directory_path() / ("zentrove-bank-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "assets");
        fs::create_directories(root / "data");
        // This connection is a local of the constructor, so it is gone before a test has the
        // service copy the file.
        core::Database db((root / "assets" / bankName).string());
        db.createTable<Card>("perguntas");
        db.createTable<Group>("grupos");
        db.createTable<Group>("niveis");
        for (auto [id, nome] : {std::pair{1, "Astronomy"}, {2, "Biology"}, {3, "Empty"}}) {
            Group g{id, nome};
            db.insert("grupos", g);
        }
        Group level{1, "Basic"};
        db.insert("niveis", level);
        for (int id = 1; id <= 4; ++id) {
            Card c;
            c.id = id;
            // Ids 1 and 2 go to group 1, ids 3 and 4 to group 2, which leaves group 3 selectable
            // but without questions.
            c.grupo_id = id <= 2 ? 1 : 2;
            c.enunciado = "Question " + std::to_string(id);
            c.enunciado_a = "A" + std::to_string(id);
            c.enunciado_e = "E" + std::to_string(id);
            c.imagem_e = "e.png";
            c.correta = "a";
            db.insert("perguntas", c);
        }
        files = std::make_unique<platform::DesktopFiles>((root / "data").string(), (root / "assets").string());
    }
    // A test's services are locals of its body, so their connections are closed before the folder
    // is removed.
    ~QuestionBank() override { fs::remove_all(root); }

    fs::path root;
    platform::MemoryLog log;
    // Declared after the log it writes to, so it is destroyed first and never outlives it.
    platform::ScopedLogSink sink;
    platform::MemoryPreferences prefs;
    std::unique_ptr<platform::DesktopFiles> files;
};

TEST_F(QuestionBank, FirstConstructionCopiesTheBankAndASecondOnlyOpensIt) {
    std::string working = (root / "data" / bankName).string();
    { DataServiceCard first(bankName, *files, prefs); }
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"Database not in Persistent path", "Database written",
                                                     "Final PATH: " + working}));
    log.clear();
    DataServiceCard second(bankName, *files, prefs);
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"Final PATH: " + working}));
    EXPECT_EQ(second.GetGroups().size(), 3u);
}

TEST_F(QuestionBank, TheQuestionQueryFollowsTheSelection) {
    DataServiceCard cards(bankName, *files, prefs);
    // The ids keep their stored order in the SQL, 3 before 1. Group 3 has no questions, so the two
    // rows expected below both come from group 1.
    prefs.setString(keys::Grupos, "{\"Grupos\":[3,1]}");
    EXPECT_EQ(cards.questionQuery(), "SELECT * FROM 'perguntas' WHERE grupo_id = 3 OR grupo_id = 1 ORDER BY RANDOM();");
    log.clear();
    auto some = cards.GetCards();
    EXPECT_EQ(some.size(), 2u);
    for (const auto& c : some) EXPECT_EQ(c.grupo_id, 1);
    EXPECT_EQ(log.texts().back(), "SELECT * FROM 'perguntas' WHERE grupo_id = 3 OR grupo_id = 1 ORDER BY RANDOM();");

    // A selection that names only an empty group draws nothing; it does not fall back to the whole
    // bank.
    prefs.setString(keys::Grupos, "{\"Grupos\":[3]}");
    EXPECT_TRUE(cards.GetCards().empty());
    // An object without "Grupos" yields no ids, so the query loses its WHERE and returns all four
    // questions.
    prefs.setString(keys::Grupos, "{\"other\":[1]}");
    EXPECT_EQ(cards.GetCards().size(), 4u);
}

TEST_F(QuestionBank, RowByRowAndCountingRunTheSameLoggedQueryAsTheList) {
    DataServiceCard cards(bankName, *files, prefs);
    struct Case {
        const char* grupos;
        std::size_t questions;
    };
    for (const Case& c : {Case{"{\"Grupos\":[3,1]}", 2}, Case{"{\"Grupos\":[3]}", 0}, Case{"{\"Grupos\":[]}", 4}}) {
        SCOPED_TRACE(c.grupos);
        prefs.setString(keys::Grupos, c.grupos);
        const std::string sql = cards.questionQuery();
        // questionQuery() itself logs nothing, so the two lines expected below come from
        // countCards() and eachCard(), one each.
        log.clear();
        EXPECT_EQ(cards.countCards(), c.questions);
        std::set<std::int32_t> ids;
        // insert().second turns false on a repeated id, which would end the walk early and leave
        // the set smaller than the expected count.
        cards.eachCard([&](const Card& row) { return ids.insert(row.id).second; });
        EXPECT_EQ(ids.size(), c.questions);
        EXPECT_EQ(log.texts(), (std::vector<std::string>{sql, sql}));
    }
    // Stopping after the first row reads no more of them.
    int visits = 0;
    cards.eachCard([&](const Card& row) {
        ++visits;
        EXPECT_FALSE(row.enunciado.empty());
        return false;
    });
    EXPECT_EQ(visits, 1);
}

TEST_F(QuestionBank, WithoutAStoredSelectionTheQueryStoresTheEmptyOneAndReturnsEverything) {
    DataServiceCard cards(bankName, *files, prefs);
    log.clear();
    auto all = cards.GetCards();
    EXPECT_EQ(all.size(), 4u);
    // Building the query stores the selection as a side effect. With no ids the text reads "WHERE
    // ORDER BY RANDOM();", and replacing "WHERE ORDER" with "ORDER" gives the SQL expected below.
    EXPECT_EQ(prefs.getString(keys::Grupos, ""), "{\"Grupos\":[]}");
    EXPECT_EQ(log.texts().back(), "SELECT * FROM 'perguntas' ORDER BY RANDOM();");
}

TEST_F(QuestionBank, LookupsByIdAndTheRecordsTextForms) {
    DataServiceCard cards(bankName, *files, prefs);
    log.clear();
    auto one = cards.GetCards(3);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(log.texts().back(), "SELECT * FROM 'perguntas' WHERE id = 3;");
    EXPECT_EQ(one[0].toString(), "Card Object id 3");
    EXPECT_EQ(one[0].getEnunciado(0), "A3");
    EXPECT_EQ(one[0].getEnunciado(4), "E3");
    EXPECT_EQ(one[0].getImagem(4), "e.png");
    // One step outside each end of the valid positions 0 to 4: both accessors answer with the text
    // "error" instead of throwing.
    for (int n : {5, -1}) {
        EXPECT_EQ(one[0].getEnunciado(n), "error");
        EXPECT_EQ(one[0].getImagem(n), "error");
    }
    EXPECT_TRUE(cards.GetCards(99).empty());
    EXPECT_EQ(cards.GetGroup(2).at(0).toString(), "Grupo 2: Biology");
    EXPECT_TRUE(cards.GetGroup(9).empty());
    EXPECT_EQ(cards.GetLevels().size(), 1u);
    EXPECT_EQ(cards.GetLevel(1).at(0).nome, "Basic");
}

TEST_F(QuestionBank, AnUnreadablePackagedBankLeavesNoWorkingCopySoTheNextTryCopiesAgain) {
    // Moving the packaged file aside makes the copy step fail; it is moved back below to show that
    // the failure left nothing that blocks a later copy.
    fs::rename(root / "assets" / bankName, root / "assets" / "aside.db");
    {
        DataServiceCard broken(bankName, *files, prefs);
        EXPECT_FALSE(fs::exists(root / "data" / bankName));
        EXPECT_FALSE(broken.readable());
        EXPECT_TRUE(broken.GetCards().empty()) << "answers as an empty bank";
    }
    auto texts = log.texts();
    // An assertion that ends the test here, because the lines below index into the list.
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0], "Database not in Persistent path");
    EXPECT_NE(texts[1].find("Cannot read the packaged database"), std::string::npos);
    fs::rename(root / "assets" / "aside.db", root / "assets" / bankName);
    log.clear();
    DataServiceCard repaired(bankName, *files, prefs);
    EXPECT_EQ(repaired.GetCards().size(), 4u);
    EXPECT_EQ(log.texts()[1], "Database written");
}

TEST(CardLetters, TheRightAnswersPositionIsTheLettersDistanceFromA) {
    struct Case {
        const char* letter;
        int index;
    };
    // Only a single lowercase letter from a to d counts: "c" is two places from "a" and gives 2,
    // while "e", capitals, empty text and longer text give -1.
    for (auto [letter, index] : {Case{"a", 0}, {"b", 1}, {"c", 2}, {"d", 3}, {"e", -1}, {"A", -1}, {"", -1}, {"ab", -1}}) {
        Card c;
        c.correta = letter;
        EXPECT_EQ(c.correctIndex(), index) << letter;
    }
}

}  // namespace
}  // namespace gamedata
