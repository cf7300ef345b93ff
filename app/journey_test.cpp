// The whole journey through the real game as a process: the first launch, Portuguese, one
// topic, easy, a match won, home, and a switch to English,
// checking every screen and every stored choice on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/testing/driver_process.h"

namespace {

using nlohmann::json;

constexpr int rightAnswersToWin = 20;
constexpr int answerAttempts = 40;      // far more than a won match needs
constexpr double pauseAfterAnswer = 1.2;  // the quiz waits one second before the next question
constexpr const char* frameStep = "0.25";  // coarse frames: the journey is about flow, not smoothness

class Journey : public platform::testing::DriverFixture<::testing::Test> {
protected:
    Journey() : DriverFixture("journey", {"--seed", "11", "--dt", frameStep}) {}
    void click(const std::string& path) {
        json reply = ok({{"cmd", "click"}, {"path", path}});
        EXPECT_EQ(reply.value("hit", json()), json(path)) << "the click on " << path << " went elsewhere";
        ok({{"cmd", "frames"}, {"n", 1}});
    }
    std::string screen() { return ok({{"cmd", "screen"}})["name"]; }
    json prefs() { return ok({{"cmd", "prefs"}})["prefs"]; }
    json object(const std::string& path) { return ok({{"cmd", "get"}, {"path", path}})["object"]; }
    std::string text(const std::string& path) { return object(path).value("text", ""); }
    // Every label on show, so that no screen shows the missing-text string.
    void expectNoMissingText(const std::string& where) {
        json reply = ok({{"cmd", "tree"}});
        for (const auto& o : reply["objects"]) {
            if (o.value("visible", false) && o.contains("text")) {
                EXPECT_NE(o["text"], "Localized text not found") << where << ": " << o["path"];
            }
        }
    }
    void expectNoErrors(const std::string& where) {
        json reply = ok({{"cmd", "log"}});
        for (const auto& line : reply["lines"]) {
            EXPECT_NE(line["level"], "error") << where << ": " << line["text"];
        }
    }

    // Answers every question right until the result panel shows.
    void winTheMatch() {
        json cards = component("Cards");
        ASSERT_FALSE(cards.is_null()) << "the quiz screen has no Cards: no match was played";
        std::string panel = cards["fields"]["Resultado"];
        for (int i = 0; i < answerAttempts && !object(panel).value("visible", false); ++i) {
            cards = component("Cards");
            int right = cards["fields"]["correctIndex"];
            ASSERT_GE(right, 0) << "the question on show has no right answer";
            click(cards["fields"]["respostas"][right]);
            ok({{"cmd", "advance"}, {"seconds", pauseAfterAnswer}});
        }
        EXPECT_TRUE(object(panel).value("visible", false)) << "the result panel never showed";
    }

    // The visible navigation button of the result panel that leads home.
    std::string homeButton() {
        std::string found;
        json reply = ok({{"cmd", "components"}});
        for (const auto& c : reply["components"])
            if (c["type"] == "SceneButton" && c["fields"]["nomeCena"] == "Start" &&
                c["path"].get<std::string>().rfind("Quiz/", 0) == 0 && object(c["path"]).value("visible", false))
                found = c["fields"]["BotaoBack"];
        return found;
    }

    // Keyboard only: a key, and Tab until the ring is on a control, then Enter.
    void key(const std::string& name) { ok({{"cmd", "key"}, {"key", name}}); }
    void pressByKeyboard(const std::string& path) {
        json order = ok({{"cmd", "focus"}})["order"];
        ASSERT_NE(std::find(order.begin(), order.end(), json(path)), order.end()) << path << " cannot take the focus";
        for (std::size_t i = 0; i <= order.size() && ok({{"cmd", "focus"}})["path"] != json(path); ++i) key("tab");
        ASSERT_EQ(ok({{"cmd", "focus"}})["path"], json(path));
        key("enter");
        ok({{"cmd", "frames"}, {"n", 1}});
    }
};

TEST_F(Journey, FirstLaunchToAWonMatchAndBackHomeByKeyboardAlone) {
    ok({{"cmd", "start"}});
    pressByKeyboard("PreLoad/Canvas/EN");
    EXPECT_EQ(screen(), "Start");
    pressByKeyboard("Start/Canvas/Play");
    EXPECT_EQ(screen(), "Grupos");
    // Space switches a topic; the list scrolls to show the one with the ring.
    pressByKeyboard("Grupos/Canvas/List/Mathematics");
    EXPECT_EQ(prefs()["Grupos"], "{\"Grupos\":[7]}");
    pressByKeyboard("Grupos/Canvas/Next");
    EXPECT_EQ(screen(), "ModoJogo");
    pressByKeyboard("ModoJogo/Canvas/Begin");
    EXPECT_EQ(screen(), "Quiz");
    std::string panel = component("Cards")["fields"]["Resultado"];
    for (int i = 0; i < answerAttempts && !object(panel).value("visible", false); ++i) {
        json cards = component("Cards");
        int right = cards["fields"]["correctIndex"];
        ASSERT_GE(right, 0);
        // The letter on the button in the right answer's place.
        std::string button = cards["fields"]["respostas"][right];
        std::string letter = text(button + "/Letter");
        ASSERT_EQ(letter.size(), 1u);
        // By letter and by number in turn.
        char place = static_cast<char>(letter[0] - 'A');
        key(i % 2 ? std::string(1, static_cast<char>('a' + place)) : std::string(1, static_cast<char>('1' + place)));
        ok({{"cmd", "advance"}, {"seconds", pauseAfterAnswer}});
    }
    ASSERT_TRUE(object(panel).value("visible", false)) << "the result panel never showed";
    EXPECT_EQ(prefs()["Win"], 1);
    pressByKeyboard(homeButton());
    EXPECT_EQ(screen(), "Start");
    expectNoErrors("the keyboard's journey");
}

TEST_F(Journey, FirstLaunchToAWonMatchAndBackHomeInAnotherLanguage) {
    // First launch: the language choice waits.
    EXPECT_EQ(ok({{"cmd", "start"}})["screen"], "PreLoad");
    ok({{"cmd", "frames"}, {"n", 5}});
    EXPECT_EQ(screen(), "PreLoad");
    EXPECT_EQ(prefs(), (json{{"Chances", 3}}));

    click("PreLoad/Canvas/PT");
    EXPECT_EQ(screen(), "Start");
    json p = prefs();
    EXPECT_EQ(p["Language"], "PT");
    EXPECT_EQ(p["Database"], "DataBase-Zentrove_PT.db");
    EXPECT_EQ(text("Start/Canvas/Play/Label"), "Jogar");
    EXPECT_EQ(object("Start/Canvas/TitleArt")["sprite"], "menu_title_pt");
    expectNoMissingText("Start");

    // One topic.
    click("Start/Canvas/Play");
    EXPECT_EQ(screen(), "Grupos");
    EXPECT_EQ(prefs()["Grupos"], "{\"Grupos\":[]}");
    EXPECT_EQ(text("Grupos/Canvas/Count"), "Perguntas disponíveis: 0");
    EXPECT_EQ(object("Grupos/Canvas/Next")["color"], "#2B4566FF");  // looks switched off
    click("Grupos/Canvas/Next");
    EXPECT_EQ(screen(), "Grupos");
    EXPECT_EQ(text("Grupos/Canvas/Count"), "Escolha pelo menos um tema primeiro.");  // and says why
    click("Grupos/Canvas/List/Biologia");
    EXPECT_EQ(prefs()["Grupos"], "{\"Grupos\":[2]}");
    EXPECT_EQ(text("Grupos/Canvas/Count"), "Perguntas disponíveis: 60");  // biology's 60 questions
    EXPECT_EQ(object("Grupos/Canvas/Next")["color"], "#F2A541FF");
    expectNoMissingText("Grupos");

    // Easy.
    click("Grupos/Canvas/Next");
    EXPECT_EQ(screen(), "ModoJogo");
    EXPECT_TRUE(object("ModoJogo/Canvas/Choices/Easy")["isOn"]);
    click("ModoJogo/Canvas/Choices/Hard");
    EXPECT_EQ(prefs()["Chances"], 1);
    click("ModoJogo/Canvas/Choices/Easy");
    EXPECT_EQ(prefs()["Chances"], 3);
    expectNoMissingText("ModoJogo");
    expectNoErrors("setup");

    // The match.
    click("ModoJogo/Canvas/Begin");
    EXPECT_EQ(screen(), "Quiz");
    winTheMatch();
    ASSERT_FALSE(HasFatalFailure());
    p = prefs();
    EXPECT_EQ(p["Win"], 1);
    EXPECT_EQ(p["Ratio"], std::to_string(rightAnswersToWin) + "/" + std::to_string(rightAnswersToWin));
    EXPECT_GT(p.value("Time", 0), 0);
    EXPECT_GT(p.value("Score", 0), 0);
    expectNoMissingText("Quiz");
    std::string home = homeButton();
    ASSERT_FALSE(home.empty()) << "no way home on the result panel";
    click(home);

    // Home, and a switch to English.
    EXPECT_EQ(screen(), "Start");
    EXPECT_EQ(text("Start/Canvas/Play/Label"), "Jogar");
    click("Start/Canvas/EN");
    EXPECT_EQ(screen(), "Start");
    p = prefs();
    EXPECT_EQ(p["Language"], "EN");
    EXPECT_EQ(p["Database"], "DataBase-Zentrove_EN.db");
    EXPECT_EQ(p["Grupos"], "{\"Grupos\":[2]}");
    EXPECT_EQ(p["Chances"], 3);
    EXPECT_EQ(text("Start/Canvas/Play/Label"), "Play");
    EXPECT_EQ(object("Start/Canvas/TitleArt")["sprite"], "menu_title_en");
    expectNoMissingText("Start in English");

    // The back key on the home screen ends the game.
    driver->send({{"cmd", "key"}, {"key", "escape"}});
    EXPECT_EQ(driver->finish(), 0);
}

}  // namespace
