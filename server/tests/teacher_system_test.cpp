// The teacher's page over real HTTP: a class made on the command line, its settings set on
// the page, results with answers sent as the game sends them, and what the page, its JSON
// and its spreadsheet show; every link that opens no class; closing, reopening and changes.
#include <signal.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <regex>

#include "server/app/question_banks.h"
#include "server/tests/server_process.h"
#include "server/tests/test_server.h"

namespace server::testing {
namespace {

using nlohmann::json;

constexpr const char* kForm = "application/x-www-form-urlencoded";

struct MadeClass {
    std::string code;
    std::string token;
};

// One question of the class's list as a student answered it.
struct Answer {
    std::int32_t question;
    char choice;  // '-' when time ran out
    bool right;
};

class TeacherTest : public ServerTest {
protected:
    // The page names topics and questions from the banks, and draws a class's list from them.
    void SetUp() override {
        ServerTest::SetUp();
        if (!IsSkipped()) restart([](ServerConfig& config) { config.banksFolder = banksFolder(); });
    }

    MadeClass newClass(const std::string& name) {
        AdminRun made = admin({"class", "new", name});
        EXPECT_EQ(made.code, 0) << made.err;
        return {made.out.substr(0, 6), tokenIn(made.out + made.err)};
    }

    static std::string tokenIn(const std::string& text) {
        std::smatch match;
        static const std::regex link(R"(/teacher/([A-Za-z0-9_-]{43}))");
        EXPECT_TRUE(std::regex_search(text, match, link)) << text;
        return match.size() > 1 ? match[1].str() : std::string();
    }

    httplib::Result change(const std::string& token, const std::string& body, const std::string& lang = "EN",
                           const httplib::Headers& headers = {}) {
        return server_->client().Post("/teacher/" + token + "?lang=" + lang, headers, body, kForm);
    }

    json teacher(const std::string& token) {
        auto reply = server_->get("/teacher/" + token + ".json");
        EXPECT_TRUE(reply && reply->status == 200) << (reply ? reply->body : "no reply");
        return reply && reply->status == 200 ? json::parse(reply->body) : json();
    }

    // A won result of the class, with its topics and answers as the game writes them.
    static Fields played(const MadeClass& made, const std::string& user, std::int64_t revision,
                         const std::vector<Answer>& answers) {
        std::map<std::int32_t, std::pair<int, int>> topics;
        std::string lines;
        int right = 0;
        for (const auto& a : answers) {
            lines += (lines.empty() ? "" : "\n") + std::to_string(a.question) + " " + a.choice + " " + (a.right ? "1" : "0");
            auto& [r, shown] = topics[a.question / 100];  // the banks number a group's questions from group × 100
            r += a.right;
            ++shown;
            right += a.right;
        }
        std::string topicLines;
        for (const auto& [group, counts] : topics) {
            topicLines += (topicLines.empty() ? "" : "\n") + std::to_string(counts.first) + "/" +
                          std::to_string(counts.second) + " " + std::to_string(group);
        }
        Fields fields = validResult();
        fields["user"] = user;
        fields["Dificulty"] = "2";
        fields["Score"] = "100";
        fields["ratio"] = std::to_string(right) + "/" + std::to_string(answers.size());
        fields["class"] = made.code;
        fields["classRevision"] = std::to_string(revision);
        fields["topics"] = topicLines;
        fields["answers"] = lines;
        return fields;
    }
};

TEST_P(TeacherTest, TheTeacherSeesEachStudentAndEachQuestionInTheirLanguage) {
    const MadeClass made = newClass("7B <Science>");
    ASSERT_EQ(made.token.size(), 43u);

    auto saved = change(made.token, "action=settings&group=1&group=2&chances=2&same=1", "PT");
    ASSERT_EQ(saved->status, 303) << saved->body;
    EXPECT_EQ(saved->get_header_value("Location"), "/teacher/" + made.token + "?lang=PT&done=settings");
    json before = teacher(made.token);
    EXPECT_EQ(before["settings"]["groups"], json::array({1, 2}));
    EXPECT_EQ(before["settings"]["revision"], 2);
    auto list = before["settings"]["questions"].get<std::vector<std::int32_t>>();
    ASSERT_GE(list.size(), 4u);
    for (std::int32_t q : list) EXPECT_TRUE(q / 100 == 1 || q / 100 == 2) << q;
    // The question everyone misses goes first: of the drawn list, the one whose wrong answer
    // reads longest, so that looking for that text on the public pages finds it only if they
    // show it (a one-letter answer such as "B" stands in any page).
    const QuestionBanks banks = QuestionBanks::load(banksFolder());
    const auto longestWrong = std::max_element(list.begin(), list.end(), [&](std::int32_t a, std::int32_t b) {
        return banks.answerText(a, 'a', "EN").size() < banks.answerText(b, 'a', "EN").size();
    });
    std::iter_swap(list.begin(), longestWrong);

    // Ana plays in English and Bea in Portuguese: the same question ids, the same topics.
    const char wrong = 'a';
    server_->store(played(made, "Ana", 2, {{list[0], wrong, false}, {list[1], 'b', true}, {list[2], '-', false}}));
    server_->store(played(made, "Bea", 2, {{list[0], wrong, false}, {list[1], 'c', true}, {list[3], 'd', true}}));
    // A match played under the first settings is no class result any more.
    auto old = server_->post(played(made, "Caio", 1, {{list[0], 'b', true}}));
    EXPECT_EQ(old->status, 422);
    EXPECT_EQ(json::parse(old->body)["field"], "class");

    json after = teacher(made.token);
    ASSERT_EQ(after["students"].size(), 2u);
    EXPECT_EQ(after["students"][0]["user"], "Ana");
    EXPECT_EQ(after["students"][0]["attempts"], 1);
    EXPECT_EQ(after["students"][0]["right"], 1);
    EXPECT_EQ(after["students"][0]["shown"], 3);
    ASSERT_EQ(after["questions"].size(), 4u);
    const json& hardest = after["questions"][0];
    // Nobody got the first question right, and both saw it: it comes before the one only
    // Ana saw and missed. Both chose the same wrong answer.
    if (hardest["id"] == list[0]) {
        EXPECT_EQ(hardest["right"], 0);
        EXPECT_EQ(hardest["shown"], 2);
        EXPECT_EQ(hardest["commonestWrong"]["count"], 2);
        EXPECT_FALSE(hardest["statement"].get<std::string>().empty());
    } else {
        ADD_FAILURE() << "the hardest question should be " << list[0] << ": " << after["questions"];
    }
    std::int64_t shown = 0;
    for (const auto& topic : after["topics"]) shown += topic["shown"].get<std::int64_t>();
    EXPECT_EQ(shown, 6);

    auto english = server_->get("/teacher/" + made.token + "?lang=EN");
    auto portuguese = server_->get("/teacher/" + made.token + "?lang=PT&done=settings");
    ASSERT_EQ(english->status, 200);
    ASSERT_EQ(portuguese->status, 200);
    const std::string statementEn = hardest["statement"];
    const std::string wrongText = hardest["commonestWrong"]["text"];
    const std::string statementPt =
        json::parse(server_->get("/teacher/" + made.token + ".json?lang=PT")->body)["questions"][0]["statement"];
    EXPECT_NE(statementEn, statementPt);
    EXPECT_NE(portuguese->body.find("A nova configuração foi salva."), std::string::npos);
    EXPECT_NE(portuguese->body.find("7B &lt;Science&gt;"), std::string::npos);
    EXPECT_NE(english->body.find("Questions the class saw (4)"), std::string::npos);
    for (const httplib::Result* page : {&english, &portuguese}) {
        EXPECT_EQ((*page)->get_header_value("Cache-Control"), "no-store");
        EXPECT_EQ((*page)->get_header_value("Referrer-Policy"), "no-referrer");
        EXPECT_EQ((*page)->get_header_value("X-Frame-Options"), "DENY");
        const std::string policy = (*page)->get_header_value("Content-Security-Policy");
        EXPECT_NE(policy.find("default-src 'none'; script-src 'self'; style-src 'self'"), std::string::npos) << policy;
        EXPECT_NE(policy.find("form-action 'self'"), std::string::npos) << policy;
    }

    auto csv = server_->get("/teacher/" + made.token + ".csv?lang=PT");
    ASSERT_EQ(csv->status, 200);
    EXPECT_EQ(csv->get_header_value("Cache-Control"), "no-store");
    EXPECT_NE(csv->body.find("Ana"), std::string::npos);
    EXPECT_NE(csv->body.find(";"), std::string::npos);
    auto xlsx = server_->get("/teacher/" + made.token + ".xlsx?lang=PT");
    ASSERT_EQ(xlsx->status, 200);
    EXPECT_EQ(xlsx->get_header_value("Content-Type"), "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
    EXPECT_EQ(xlsx->get_header_value("Content-Disposition"), "attachment; filename=\"zentrove-class-" + made.code + ".xlsx\"");
    EXPECT_EQ(xlsx->get_header_value("Cache-Control"), "no-store");
    EXPECT_TRUE(xlsx->body.starts_with("PK"));
    EXPECT_NE(server_->get("/teacher-page.css")->body.find(":focus-visible"), std::string::npos);

    // The public board, its JSON and its spreadsheet carry nothing per question.
    for (const std::string& path : {"/class/" + made.code, "/class/" + made.code + ".json", "/class/" + made.code + ".csv"}) {
        auto reply = server_->get(path);
        ASSERT_EQ(reply->status, 200) << path;
        EXPECT_NE(reply->body.find("Bea"), std::string::npos) << path;
        for (const std::string& secret : {statementEn, statementPt, wrongText, made.token, std::string("commonestWrong"),
                                          std::to_string(list[0]) + " a 0"}) {
            EXPECT_EQ(reply->body.find(secret), std::string::npos) << path << " shows " << secret;
        }
    }
}

// Every link that opens no class gets the same reply, which says nothing of any class.
TEST_P(TeacherTest, EveryLinkThatOpensNoClassIsTheSame404) {
    const MadeClass made = newClass("7B Science");
    const MadeClass other = newClass("8A Música");
    ASSERT_EQ(admin({"class", "link", made.code}).code, 0);
    const std::string old = made.token;
    std::string wrong = made.token;
    wrong[10] = wrong[10] == 'A' ? 'B' : 'A';
    std::string upper = made.token;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));

    const std::string paths[] = {
        "/teacher/" + old,           "/teacher/" + wrong,        "/teacher/" + old.substr(0, 42),
        "/teacher/" + old + "A",     "/teacher/",                "/teacher/" + upper,
        "/teacher/" + old + "/",     "/teacher/" + old + ".html", "/teacher/" + made.code,
        "/teacher/" + old + ".json", "/teacher/" + old + ".csv", "/teacher/" + wrong + ".json",
        "/teacher/" + old + ".xlsx", "/teacher/" + old + ".xlsx.json",
    };
    std::map<bool, std::string> bodies;  // by whether a page was asked for
    for (const auto& path : paths) {
        auto reply = server_->get(path);
        ASSERT_TRUE(reply) << path;
        EXPECT_EQ(reply->status, 404) << path;
        EXPECT_EQ(reply->get_header_value("Cache-Control"), "no-store") << path;
        EXPECT_EQ(reply->get_header_value("Referrer-Policy"), "no-referrer") << path;
        for (const std::string& secret : {made.code, other.code, std::string("Science"), std::string("Música")}) {
            EXPECT_EQ(reply->body.find(secret), std::string::npos) << path;
        }
        const bool page = reply->get_header_value("Content-Type").starts_with("text/html");
        if (!bodies.contains(page)) bodies[page] = reply->body;
        EXPECT_EQ(reply->body, bodies[page]) << path;
    }
    auto post = change(old, "action=close");
    EXPECT_EQ(post->status, 404);
    EXPECT_TRUE(teacher(other.token)["open"]);
    EXPECT_EQ(json::parse(server_->get("/class/" + made.code + ".json")->body)["open"], true);

    // The other class's link opens the other class only.
    json seen = teacher(other.token);
    EXPECT_EQ(seen["code"], other.code);
    EXPECT_EQ(seen["name"], "8A Música");
}

TEST_P(TeacherTest, ClosingReopeningAndChangingTheSettingsFromThePage) {
    const MadeClass made = newClass("7B Science");
    auto closed = change(made.token, "action=close", "SP");
    ASSERT_EQ(closed->status, 303);
    EXPECT_EQ(closed->get_header_value("Location"), "/teacher/" + made.token + "?lang=SP&done=close");
    EXPECT_EQ(teacher(made.token)["open"], false);
    Fields late = validResult();
    late["class"] = made.code;
    EXPECT_EQ(server_->post(late)->status, 422);
    EXPECT_NE(server_->get("/teacher/" + made.token + "?lang=SP&done=close")->body.find("Reabrir la clase"),
              std::string::npos);
    ASSERT_EQ(change(made.token, "action=reopen")->status, 303);
    EXPECT_EQ(teacher(made.token)["open"], true);
    EXPECT_EQ(server_->post(late)->status, 201);

    ASSERT_EQ(change(made.token, "action=settings&group=3&chances=1&level=1&level=2")->status, 303);
    json settings = teacher(made.token)["settings"];
    EXPECT_EQ(settings, json::parse(R"({"groups":[3],"chances":1,"levels":[1,2],"questions":[],"revision":2})"));
    // The same settings again change nothing, and say so.
    auto same = change(made.token, "action=settings&group=3&chances=1&level=2&level=1");
    EXPECT_EQ(same->get_header_value("Location"), "/teacher/" + made.token + "?lang=EN&done=unchanged");
    EXPECT_EQ(teacher(made.token)["settings"]["revision"], 2);

    struct Bad {
        std::string body;
        std::string message;
    };
    const Bad bad[] = {
        {"action=settings&chances=2", "Choose at least one topic"},
        {"action=settings&group=99&chances=2", "Choose at least one topic the question banks have"},
        {"action=settings&group=1&chances=5", "Choose a difficulty"},
        {"action=settings&group=1&chances=2&level=9", "Choose only levels"},
        {"action=settings&group=1&chances=2&same=on", "either ticked or not"},
        {"action=settings&group=1&chances=2&drop=table", "field &quot;drop&quot;"},
        {"action=open", "field &quot;action&quot;"},
        {"action=%ZZ", "The form was not understood"},
    };
    for (const auto& b : bad) {
        auto reply = change(made.token, b.body);
        EXPECT_EQ(reply->status, 422) << b.body;
        EXPECT_NE(reply->body.find(b.message), std::string::npos) << b.body << "\n" << reply->body;
        EXPECT_NE(reply->body.find("role=\"alert\""), std::string::npos) << b.body;
    }
    EXPECT_EQ(teacher(made.token)["settings"], settings);

    // Only the page itself may change the class: a form from another site is refused.
    auto forged = change(made.token, "action=close", "EN", {{"Origin", "http://elsewhere.example"}});
    EXPECT_EQ(forged->status, 403);
    EXPECT_EQ(forged->get_header_value("Cache-Control"), "no-store");
    EXPECT_EQ(teacher(made.token)["open"], true);
    // The page sends no referrer, so the browser names its origin "null": the fetch metadata decide.
    struct Site {
        httplib::Headers headers;
        int status;
    };
    const Site sites[] = {
        {{{"Origin", "null"}, {"Sec-Fetch-Site", "cross-site"}}, 403},
        {{{"Origin", "null"}}, 403},
        {{{"Sec-Fetch-Site", "same-site"}}, 403},
        {{{"Origin", "null"}, {"Sec-Fetch-Site", "same-origin"}}, 303},
    };
    for (const auto& site : sites) EXPECT_EQ(change(made.token, "action=reopen", "EN", site.headers)->status, site.status);
    auto json = server_->client().Post("/teacher/" + made.token, "{\"action\":\"close\"}", "application/json");
    EXPECT_EQ(json->status, 415);
    EXPECT_EQ(teacher(made.token)["open"], true);
}

// The real executable's standard output and error, every line it writes, after the teacher's
// requests of every kind: the link's secret is in none of them.
TEST_P(TeacherTest, TheSecretLinkIsInNoLineTheServerWrites) {
    const MadeClass made = newClass("7B Science");
    ServerProcess process({"--listen", "127.0.0.1:0", "--database", database_->address(), "--banks", banksFolder()},
                          ServerProcess::Streams::OutputAndErrors);
    httplib::Client client("127.0.0.1", process.port());
    const std::string base = "/teacher/" + made.token;
    EXPECT_EQ(client.Get(base)->status, 200);
    EXPECT_EQ(client.Get(base + ".json?lang=PT")->status, 200);
    EXPECT_EQ(client.Get(base + ".csv")->status, 200);
    EXPECT_EQ(client.Get(base + ".xlsx")->status, 200);
    EXPECT_EQ(client.Head(base)->status, 200);
    EXPECT_EQ(client.Post(base + "?lang=PT", "action=close", kForm)->status, 303);
    EXPECT_EQ(client.Post(base, "action=nothing", kForm)->status, 422);
    EXPECT_EQ(client.Post(base, "action=close", "text/plain")->status, 415);
    EXPECT_EQ(client.Delete(base)->status, 405);
    EXPECT_EQ(client.Get(base.substr(0, 40))->status, 404);
    process.signal(SIGTERM);
    EXPECT_EQ(process.wait(), 0);
    process.waitForOutput("a line the server never writes");  // reads the rest, to its end

    const std::string& output = process.output();
    for (std::size_t at = 0; at + 8 <= made.token.size(); ++at) {
        EXPECT_EQ(output.find(made.token.substr(at, 8)), std::string::npos) << output;
    }
    std::size_t requests = 0;
    for (std::size_t at = output.find(" /teacher/-\" "); at != std::string::npos; at = output.find(" /teacher/-\" ", at + 1)) {
        ++requests;
    }
    EXPECT_EQ(requests, 10u) << output;
}

INSTANTIATE_TEST_SUITE_P(Storages, TeacherTest, ::testing::Values(StorageKind::Sqlite, StorageKind::Postgres),
                         storageName);

}  // namespace
}  // namespace server::testing
