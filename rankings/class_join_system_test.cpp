// Class mode end to end: the real leaderboard server as a process, a class made by its admin
// command with two topic groups, "normal" and the same questions for everyone, and the real
// game as two students (one in PT, one in EN) who join by the class code before the match,
// by keyboard: the fixed setup, a won match each, and results whose answers and topic lines
// the server keeps under the class, by question and group id whatever the language. A class
// closed while a student plays: the result goes to the public rankings, once, and the student
// is told and out of the class.
#include <map>
#include <regex>

#include "core/sql/database.h"
#include "core/testing/program_run.h"
#include "rankings/rankings_system_fixture.h"

namespace rankings::live {
namespace {

constexpr int mostAnswers = 60;
constexpr double pauseAfterAnswer = 1.2;
constexpr const char* className = "7B Ciências";
const std::vector<std::int32_t> classGroups{1, 3};

class ClassJoinSystem : public ::testing::Test {
protected:
    ClassJoinSystem() : scratch("class-join-system"), server(scratch.dir) {}

    std::string admin(const std::vector<std::string>& arguments) {
        std::vector<std::string> line{"admin", "--database", (scratch.dir / "rankings.db").string()};
        line.insert(line.end(), arguments.begin(), arguments.end());
        return core::testing::programOutput(platform::testing::builtTree() + "/server/zentrove-rankings", line);
    }
    // The class, made as a teacher makes it; its code.
    std::string newClass() {
        const std::string out =
            admin({"class", "new", className, "--groups", "1,3", "--difficulty", "normal", "--same-questions"});
        std::smatch code;
        if (!std::regex_search(out, code, std::regex("[23456789A-HJKMNP-Z]{6}"))) ADD_FAILURE() << out;
        return code.str();
    }
    json classJson(const std::string& code) { return getJson("/class/" + code + ".json"); }
    json getJson(const std::string& path) {
        int fd = connectTo(server.port());
        sendAll(fd, "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
        std::string reply = readMessage(fd);
        close(fd);
        return json::parse(reply.substr(reply.find("\r\n\r\n") + 4), nullptr, false);
    }

    Scratch scratch;
    RankingServer server;
};

json get(Game& game, const std::string& path) {
    return game.ok({{"cmd", "get"}, {"path", path}})["object"];
}
std::string text(Game& game, const std::string& path) {
    return get(game, path)["label"].value("text", "");
}
json fieldsOf(Game& game, const std::string& type) {
    const json reply = game.ok({{"cmd", "components"}});
    for (const auto& c : reply["components"])
        if (c["type"] == type) return c["fields"];
    return json::object();
}

// Tab until the ring is on the control, then Enter, as a player without a mouse does.
void press(Game& game, const std::string& path) {
    const json focus = game.ok({{"cmd", "focus"}});
    const json& order = focus["order"];
    ASSERT_NE(std::find(order.begin(), order.end(), path), order.end()) << path << " cannot take the focus: " << order;
    for (std::size_t i = 0; i <= order.size() && game.ok({{"cmd", "focus"}})["path"] != path; ++i) {
        game.ok({{"cmd", "key"}, {"key", "tab"}});
        game.ok({{"cmd", "frames"}, {"n", 1}});
    }
    ASSERT_EQ(game.ok({{"cmd", "focus"}})["path"], path);
    game.ok({{"cmd", "key"}, {"key", "enter"}});
    game.ok({{"cmd", "frames"}, {"n", 2}});
}

bool eventually(Game& game, const std::function<bool()>& done) {
    for (int i = 0; i < 100; ++i) {
        game.idle();
        if (done()) return true;
        game.ok({{"cmd", "frames"}, {"n", 2}});
    }
    return false;
}

// From the title screen to the class's fixed setup and into the match, by keyboard.
void joinAndStart(Game& game, const std::string& code) {
    press(game, "Start/Canvas/JoinClass");
    ASSERT_EQ(game.ok({{"cmd", "screen"}})["name"], "Turma");
    game.ok({{"cmd", "type"}, {"path", "Turma/Canvas/JoinPanel/Code"}, {"text", code}});
    game.ok({{"cmd", "key"}, {"key", "enter"}});  // Enter in the field joins
    ASSERT_TRUE(eventually(game, [&] { return get(game, "Turma/Canvas/ClassPanel")["active"] == true; }))
        << text(game, "Turma/Canvas/Status");
    EXPECT_EQ(text(game, "Turma/Canvas/ClassPanel/Name"), className);
    EXPECT_EQ(game.ok({{"cmd", "focus"}})["path"], "Turma/Canvas/ClassPanel/Play");
    game.ok({{"cmd", "key"}, {"key", "enter"}});
    game.ok({{"cmd", "frames"}, {"n", 3}});
    game.idle();

    // The class's topics, chosen and fixed.
    ASSERT_EQ(game.ok({{"cmd", "screen"}})["name"], "Grupos");
    json options = fieldsOf(game, "Options");
    EXPECT_EQ(options["classCode"], code);
    ASSERT_EQ(options["tGrupos"].size(), classGroups.size());
    for (const auto& toggle : options["tGrupos"]) {
        json o = get(game, toggle);
        EXPECT_TRUE(o["toggle"]["isOn"]) << toggle;
        EXPECT_FALSE(o["toggle"]["interactable"]) << toggle;
    }
    EXPECT_TRUE(get(game, "Grupos/Canvas/ClassBar")["active"]);
    press(game, "Grupos/Canvas/Next");
    // Its difficulty, fixed.
    ASSERT_EQ(game.ok({{"cmd", "screen"}})["name"], "ModoJogo");
    EXPECT_TRUE(get(game, "ModoJogo/Canvas/Choices/Normal")["toggle"]["isOn"]);
    for (const char* choice : {"Easy", "Normal", "Hard", "Training"})
        EXPECT_FALSE(get(game, std::string("ModoJogo/Canvas/Choices/") + choice)["toggle"]["interactable"]) << choice;
    press(game, "ModoJogo/Canvas/Begin");
    ASSERT_EQ(game.ok({{"cmd", "screen"}})["name"], "Quiz");
}

// Answers by the keys of the answers' places: `wrongFirst` wrong ones, then right to a win.
// The ids of the questions shown, in order.
std::vector<std::int32_t> win(Game& game, int wrongFirst) {
    std::vector<std::int32_t> shown;
    for (int answered = 0; answered < mostAnswers; ++answered) {
        json c = fieldsOf(game, "Cards");
        if (c["phase"] != "answering") break;
        shown.push_back(c["card"]["id"]);
        int k = c["correctIndex"];
        if (answered < wrongFirst) k = (k + 1) % 4;
        const std::string path = c["respostas"][k];
        const auto at = path.find("/Answers/");
        const std::string place(1, static_cast<char>(std::tolower(path[at + 9])));
        game.ok({{"cmd", "key"}, {"key", place}});
        game.ok({{"cmd", "advance"}, {"seconds", pauseAfterAnswer}});
    }
    game.ok({{"cmd", "advance"}, {"seconds", 1.5}});
    EXPECT_EQ(fieldsOf(game, "Cards")["phase"], "won");
    return shown;
}

void sendFromThePanel(Game& game, const std::string& user) {
    press(game, "Quiz/Canvas/Resultado/Panel/Leave/Ranking");
    game.idle();
    const std::string form = "Cadastro/Overlay/Panel/";
    for (auto [field, value] :
         {std::pair{"Name", user}, {"Institute", std::string("Escola Azul")}, {"Country", std::string("Brasil")}})
        game.ok({{"cmd", "type"}, {"path", form + field}, {"text", value}});
    press(game, form + "Send");
    game.idle();
}

TEST_F(ClassJoinSystem, TwoStudentsJoinByCodePlayTheFixedQuizAndCountUnderTheSameGroups) {
    const std::string code = newClass();
    ASSERT_EQ(code.size(), 6u);
    const json settings = classJson(code)["settings"];
    ASSERT_TRUE(settings.is_object()) << classJson(code).dump();
    const std::vector<std::int32_t> list = settings["questions"];
    ASSERT_FALSE(list.empty());

    struct Student {
        const char* user;
        const char* language;
        int wrong;
    };
    std::vector<std::vector<std::int32_t>> shownBy;
    for (const Student& s : {Student{"Ana", "PT", 1}, Student{"Ben", "EN", 0}}) {
        Game game(scratch.dir / s.user, server.url());
        if (std::string(s.language) != "EN")
            game.ok({{"cmd", "click"}, {"path", std::string("Start/Canvas/") + s.language}});
        game.ok({{"cmd", "frames"}, {"n", 3}});
        joinAndStart(game, code);
        shownBy.push_back(win(game, s.wrong));
        sendFromThePanel(game, s.user);
        // The form showed the class, fixed.
        json input = get(game, "Cadastro/Overlay/Panel/Class");
        EXPECT_EQ(input["input"]["text"], code);
        EXPECT_FALSE(input["input"]["interactable"]);
        EXPECT_EQ(game.ok({{"cmd", "prefs"}})["prefs"].value("Score", 0), 0) << "sent";
        game.quit();
    }
    // The same questions for everyone, in the class's order.
    for (const auto& shown : shownBy)
        for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], list[i % list.size()]) << i;

    const json board = classJson(code);
    EXPECT_EQ(board["results"], 2) << board.dump();
    // Both languages' topic lines count under the class's two group ids.
    ASSERT_EQ(board["topics"].size(), classGroups.size()) << board["topics"].dump();
    // Named from the shipped banks in the board's language, whichever language each student played in.
    const std::map<std::int32_t, std::string> named{{1, "Astronomy"}, {3, "Chemistry"}};
    for (const json& topic : board["topics"]) {
        const auto group = topic.value("group", 0);
        ASSERT_TRUE(named.count(group)) << topic.dump();
        EXPECT_EQ(topic.value("name", ""), named.at(group)) << topic.dump();
    }
    // Every answer is kept, question by question.
    core::Database db((scratch.dir / "rankings.db").string());
    EXPECT_EQ(db.countRows("SELECT record_id FROM result_answers"),
              static_cast<std::int64_t>(shownBy[0].size() + shownBy[1].size()));
    EXPECT_EQ(db.countRows("SELECT record_id FROM result_answers WHERE is_right = 0"), 1);

    // The teacher's page, through a fresh secret link, holds both students and every question
    // they saw, each with its statement and how many got it right.
    const std::string link = admin({"class", "link", code});
    std::smatch token;
    ASSERT_TRUE(std::regex_search(link, token, std::regex("/teacher/[A-Za-z0-9_-]{43}"))) << link;
    const json teacher = getJson(token.str() + ".json");
    ASSERT_EQ(teacher["students"].size(), 2u) << teacher.dump();
    std::int64_t shownAll = 0;
    std::int64_t rightAll = 0;
    for (const json& question : teacher["questions"]) {
        EXPECT_FALSE(question.value("statement", "").empty()) << question.dump();
        shownAll += question.value("shown", 0);
        rightAll += question.value("right", 0);
    }
    EXPECT_EQ(shownAll, static_cast<std::int64_t>(shownBy[0].size() + shownBy[1].size()));
    EXPECT_EQ(rightAll, shownAll - 1);
}

TEST_F(ClassJoinSystem, AClassClosedWhileAStudentPlaysGetsNoResultTheRankingsDoAndTheStudentIsTold) {
    const std::string code = newClass();
    Game game(scratch.dir / "Caio", server.url());
    joinAndStart(game, code);
    admin({"class", "close", code});
    win(game, 0);
    sendFromThePanel(game, "Caio");
    EXPECT_EQ(text(game, "Cadastro/Overlay/Panel/ClassMark"),
              std::string("Class ") + className +
                  " takes no more results: your score goes to the public rankings, and you have left the class.");
    EXPECT_TRUE(eventually(game, [&] {
        const auto all = server.records();
        return std::count_if(all.begin(), all.end(), [](const json& r) { return r["user"] == "Caio"; }) == 1;
    }));
    EXPECT_EQ(classJson(code)["results"], 0);
    const json prefs = game.ok({{"cmd", "prefs"}})["prefs"];
    EXPECT_FALSE(prefs.contains("ClassCode")) << "out of the closed class";
    EXPECT_FALSE(prefs.contains("Score")) << "sent once";
}

}  // namespace
}  // namespace rankings::live
