// A class that fixes its quiz, over real HTTP and the real databases: made on the command
// line with its groups, difficulty and one question list, results refused when played
// outside it, the teacher's link made, looked up and replaced, the report per student and
// per question, and a database from before settings brought up to date with nothing lost.
#include <nlohmann/json.hpp>

#include <algorithm>

#include "core/class_answers.h"
#include "server/app/teacher_token.h"
#include "server/tests/test_server.h"

namespace server::testing {
namespace {

using nlohmann::json;

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        out.push_back(text.substr(start, end - start));
    }
    return out;
}

class ClassSettingsTest : public ServerTest {
protected:
    struct Made {
        std::string code;
        std::string token;
    };

    Made made(std::vector<std::string> options) {
        std::vector<std::string> args = {"class", "new", "7B Ciências", "--banks", banksFolder()};
        args.insert(args.end(), options.begin(), options.end());
        AdminRun run = admin(args);
        EXPECT_EQ(run.code, 0) << run.err;
        // The code on standard output; the board and the teacher's page for the teacher.
        EXPECT_EQ(run.out.size(), 7u) << run.out;
        const std::string code = run.out.substr(0, 6);
        EXPECT_NE(run.err.find("the board:          /class/" + code + "\n"), std::string::npos) << run.err;
        const std::size_t page = run.err.find("the teacher's page: /teacher/");
        if (page == std::string::npos) {
            ADD_FAILURE() << run.err;
            return {};
        }
        const std::string link = run.err.substr(page, run.err.find('\n', page) - page);
        return {code, link.substr(link.find("/teacher/") + std::string("/teacher/").size())};
    }

    json settings(const std::string& code) {
        auto reply = server_->get("/class/" + code + ".json");
        EXPECT_TRUE(reply && reply->status == 200);
        return reply ? json::parse(reply->body).at("settings") : json();
    }

    // A normal match under the class: two questions of the list, one right.
    Fields played(const std::string& code, const std::vector<std::int32_t>& questions) {
        Fields fields = validResult();
        fields["class"] = code;
        fields["Dificulty"] = "2";
        fields["ratio"] = "1/2";
        fields["topics"] = "1/2 1";
        fields["answers"] = std::to_string(questions.at(0)) + " a 1\n" + std::to_string(questions.at(1)) + " - 0";
        fields["classRevision"] = "1";
        return fields;
    }

    int total() { return json::parse(server_->get("/api.php/Fusewick?transform=1")->body).at("total"); }
};

TEST_P(ClassSettingsTest, AClassFixesItsQuizAndRefusesResultsPlayedOutsideIt) {
    const Made m = made({"--groups", "3,1", "--difficulty", "normal", "--same-questions"});
    json s = settings(m.code);
    EXPECT_EQ(s["groups"], json({1, 3}));
    EXPECT_EQ(s["chances"], 2);
    EXPECT_EQ(s["levels"], json::array());
    EXPECT_EQ(s["revision"], 1);
    // Every question of the two groups, once, in an order of its own.
    std::vector<std::int32_t> questions = s["questions"].get<std::vector<std::int32_t>>();
    ASSERT_GE(questions.size(), 60u);
    std::vector<std::int32_t> sorted = questions;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_NE(sorted, questions);
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    EXPECT_TRUE(std::all_of(sorted.begin(), sorted.end(), [](std::int32_t id) { return id / 100 == 1 || id / 100 == 3; }));

    EXPECT_EQ(server_->post(played(m.code, questions))->status, 201);

    struct Case {
        const char* what;
        const char* field;
        std::string value;  // empty: left out
        const char* refused;
    };
    const Case cases[] = {
        {"an older revision", "classRevision", "2", "class"},
        {"no revision", "classRevision", "", "class"},
        {"another difficulty", "Dificulty", "1", "class"},
        {"a group outside the class", "topics", "1/1 1\n0/1 2", "class"},
        {"a question outside the list", "answers", "101 a 1\n99999 b 0", "class"},
        {"answers that do not add up", "answers", std::to_string(questions[0]) + " a 1", "answers"},
        {"a group id with a leading zero", "topics", "1/2 01", "topics"},
    };
    for (const auto& c : cases) {
        Fields fields = played(m.code, questions);
        if (c.value.empty()) {
            fields.erase(c.field);
        } else {
            fields[c.field] = c.value;
        }
        auto reply = server_->post(fields);
        ASSERT_TRUE(reply) << c.what;
        EXPECT_EQ(reply->status, 422) << c.what;
        json error = json::parse(reply->body);
        EXPECT_EQ(error["field"], c.refused) << c.what;
        if (std::string(c.refused) == "class") {
            EXPECT_NE(error["error"].get<std::string>().find("outside the class's settings"), std::string::npos)
                << error;
        }
    }
    // The game sends a refused result again without the class: it is stored as before.
    Fields publicly = played(m.code, questions);
    publicly.erase("class");
    publicly["Dificulty"] = "1";
    EXPECT_EQ(server_->post(publicly)->status, 201);
    EXPECT_EQ(total(), 2);
    EXPECT_EQ(json::parse(server_->get("/class/" + m.code + ".json")->body)["results"], 1);
}

TEST_P(ClassSettingsTest, ChangedSettingsMoveTheRevisionAndTheBoardAtOnce) {
    const Made m = made({"--groups", "1", "--difficulty", "normal", "--levels", "1,2"});
    EXPECT_EQ(settings(m.code)["levels"], json({1, 2}));
    EXPECT_EQ(settings(m.code)["questions"], json::array());
    const std::vector<std::int32_t> any = {101, 102};
    EXPECT_EQ(server_->post(played(m.code, any))->status, 201);

    core::ClassSettings changed{{1, 5}, 1, {}, {}, 99};
    ASSERT_TRUE(server_->storage().setClassSettings(m.code, changed));
    EXPECT_FALSE(server_->storage().setClassSettings("ZZZZZZ", changed));
    json s = settings(m.code);
    EXPECT_EQ(s["groups"], json({1, 5}));
    EXPECT_EQ(s["chances"], 1);
    EXPECT_EQ(s["revision"], 2);  // the stored one moved, whatever was asked

    Fields old = played(m.code, any);
    EXPECT_EQ(server_->post(old)->status, 422);
    old["classRevision"] = "2";
    old["Dificulty"] = "3";
    EXPECT_EQ(server_->post(old)->status, 201);

    // Closed, it says so; reopened, it takes results again.
    ASSERT_EQ(admin({"class", "close", m.code}).code, 0);
    auto closed = server_->post(old);
    EXPECT_NE(json::parse(closed->body)["error"].get<std::string>().find("closed"), std::string::npos);
    AdminRun reopened = admin({"class", "reopen", m.code});
    EXPECT_EQ(reopened.code, 0) << reopened.err;
    EXPECT_EQ(json::parse(server_->get("/class/" + m.code + ".json")->body)["open"], true);
    EXPECT_EQ(server_->post(old)->status, 201);

    const std::string list = admin({"class", "list"}).out;
    EXPECT_NE(list.find(m.code + "  open"), std::string::npos) << list;
    EXPECT_NE(list.find("hard, groups 1,5, every level, revision 2"), std::string::npos) << list;
}

TEST_P(ClassSettingsTest, TheTeachersLinkIsFoundByItsHashOnlyAndANewOneEndsTheOld) {
    const Made m = made({"--groups", "1", "--difficulty", "easy"});
    ASSERT_TRUE(looksLikeTeacherToken(m.token)) << m.token;
    RankingStorage& storage = server_->storage();
    EXPECT_EQ(storage.classCodeForToken(teacherTokenHash(m.token)), m.code);
    const std::string other = made({"--groups", "2", "--difficulty", "easy"}).token;
    EXPECT_NE(other, m.token);
    for (const std::string& wrong : {m.token.substr(0, 42), m.token + "A", std::string(43, 'A'), std::string()}) {
        EXPECT_EQ(storage.classCodeForToken(teacherTokenHash(wrong)), std::nullopt) << wrong;
    }
    // The database keeps the hash, never the token.
    EXPECT_EQ(storage.classCodeForToken(m.token), std::nullopt);

    AdminRun link = admin({"class", "link", m.code});
    ASSERT_EQ(link.code, 0) << link.err;
    ASSERT_TRUE(link.out.starts_with("/teacher/")) << link.out;
    const std::string fresh = lines(link.out).at(0).substr(std::string("/teacher/").size());
    EXPECT_EQ(storage.classCodeForToken(teacherTokenHash(fresh)), m.code);
    EXPECT_EQ(storage.classCodeForToken(teacherTokenHash(m.token)), std::nullopt);

    // Neither the list nor the server's lines show a token.
    const std::string list = admin({"class", "list"}).out;
    for (const std::string& token : {m.token, fresh, other}) {
        EXPECT_EQ(list.find(token), std::string::npos);
        for (const auto& line : server_->log().lines()) EXPECT_EQ(line.find(token), std::string::npos) << line;
    }
}

TEST_P(ClassSettingsTest, TheReportCountsStudentsQuestionsAndTopicsOverEveryLanguage) {
    const Made m = made({"--groups", "1,3", "--difficulty", "normal"});
    Fields ana = played(m.code, {101, 102});  // 101 right, 102 unanswered
    ana["topics"] = "1/2 1";
    Fields joao = played(m.code, {101, 301});
    joao["user"] = "João";
    joao["answers"] = "101 c 0\n301 b 1";
    joao["topics"] = "0/1 1\n1/1 3";
    Fields bea = joao;
    bea["user"] = "Bea";
    bea["answers"] = "101 c 0\n301 d 1";
    const std::int64_t hidden = server_->store(bea);
    server_->store(ana);
    server_->store(joao);
    Fields plain = played(m.code, {101, 102});  // from an older game: no answers, a name
    plain.erase("answers");
    plain["user"] = "Zé";
    plain["topics"] = "1/2 Astronomia";
    server_->store(plain);
    ASSERT_EQ(admin({"hide", std::to_string(hidden)}).code, 0);

    auto report = server_->storage().classReport(m.code);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->info.settings.groups, (std::vector<std::int32_t>{1, 3}));
    ASSERT_EQ(report->results.size(), 3u);
    EXPECT_EQ(report->results[0].answers, "101 a 1\n102 - 0");
    EXPECT_EQ(report->results[2].answers, std::nullopt);
    ASSERT_EQ(report->students.size(), 3u);
    EXPECT_EQ(report->students[0].user, "Ana");
    EXPECT_EQ(report->students[1].user, "João");
    EXPECT_EQ(report->students[1].right, 1);
    EXPECT_EQ(report->students[1].shown, 2);
    ASSERT_EQ(report->questions.size(), 3u);
    EXPECT_EQ(report->questions[0].questionId, 101);
    EXPECT_EQ(report->questions[0].shown, 2);
    EXPECT_EQ(report->questions[0].right, 1);
    EXPECT_EQ(report->questions[0].commonestWrong, 'c');  // the hidden result's c is not counted
    EXPECT_EQ(report->questions[0].commonestWrongCount, 1);
    EXPECT_EQ(report->questions[1].questionId, 102);
    EXPECT_EQ(report->questions[1].commonestWrong, 0);
    ASSERT_EQ(report->topics.size(), 3u);
    EXPECT_EQ(std::tie(report->topics[0].groupId, report->topics[0].right, report->topics[0].shown),
              std::make_tuple(1, 1, 3));
    EXPECT_EQ(report->topics[1].groupId, 3);
    EXPECT_EQ(report->topics[2].legacyName, "Astronomia");
    EXPECT_EQ(server_->storage().classReport("ZZZZZZ"), std::nullopt);
    // The board's snapshot leaves the answer lines to the report.
    EXPECT_EQ(server_->storage().classSnapshot(m.code)->results[0].answers, std::nullopt);
}

TEST_P(ClassSettingsTest, ADatabaseFromBeforeSettingsGainsThemWithNothingLost) {
    server_.reset();
    // The tables as the server before settings left them, with a class and its result.
    database_->exec(
        "DROP INDEX classes_teacher_token; DROP TABLE result_answers; "
        "ALTER TABLE classes DROP COLUMN settings; ALTER TABLE classes DROP COLUMN teacher_token; "
        "INSERT INTO classes (code, name, created_at) VALUES ('K7QM4P', '6A', 1700000000); "
        R"(INSERT INTO "Ranking" ("user", institute, country, "Score", "Time", "Dificulty", ratio, received_at) )"
        "VALUES ('Ana', 'EB1', 'Brasil', 150, 9000, 1, '20/23', 1700000001); "
        "INSERT INTO result_details (record_id, class_code, topics) VALUES (1, 'K7QM4P', '20/23 Astronomia');");
    // An admin command lists it before any newer server has opened the database.
    AdminRun list = admin({"class", "list"});
    EXPECT_EQ(list.code, 0) << list.err;
    EXPECT_NE(list.out.find("K7QM4P  open          1"), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("no settings"), std::string::npos) << list.out;

    restart({});
    json board = json::parse(server_->get("/class/K7QM4P.json")->body);
    EXPECT_EQ(board["results"], 1);
    EXPECT_EQ(board["settings"], nullptr);
    // A class from before settings takes results as it always did; answers are kept.
    Fields fields = validResult();
    fields["class"] = "K7QM4P";
    fields["ratio"] = "1/2";
    fields["answers"] = "101 a 1\n205 b 0";
    server_->store(fields);
    auto report = server_->storage().classReport("K7QM4P");
    ASSERT_TRUE(report);
    ASSERT_EQ(report->results.size(), 2u);
    EXPECT_EQ(report->results[0].topics, "20/23 Astronomia");
    EXPECT_EQ(report->results[1].answers, "101 a 1\n205 b 0");
    // The class gains a teacher's link.
    AdminRun link = admin({"class", "link", "K7QM4P"});
    ASSERT_EQ(link.code, 0) << link.err;
    EXPECT_EQ(server_->storage().classCodeForToken(teacherTokenHash(lines(link.out).at(0).substr(9))), "K7QM4P");
}

INSTANTIATE_TEST_SUITE_P(Storages, ClassSettingsTest, ::testing::Values(StorageKind::Sqlite, StorageKind::Postgres),
                         storageName);

}  // namespace
}  // namespace server::testing
