// Whole matches through the real game as a process, by zentrove-driver: to a win at every
// difficulty and in training, and to an explosion at every difficulty; then home.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/testing/driver_process.h"
#include "quiz/match_math.h"

namespace quiz {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Bounds play() in training, where wrong answers do not end the match and the loop would otherwise
// run on.
constexpr int mostAnswers = 60;
// Seconds to advance after a click, long enough for the next question to accept an answer.
constexpr double pauseAfterAnswer = 1.2;
constexpr const char* frameStep = "0.05";
// Two selected groups, which is why the win test computes the score with scoreFor(2, time): the
// factor is (5 - 2) x 0.15 + 1 = 1.45.
constexpr const char* twoGroups = "{\"Grupos\":[1,4]}";

// The test parameter is the value of the Chances preference: 0 is training, and 1 to 3 run from
// hard to easy.
class DrivenMatch : public platform::testing::DriverFixture<::testing::TestWithParam<int>> {
protected:
    // The preferences are written before the start command, so that the match finds its language,
    // bank, groups and chances in place when the Quiz screen loads.
    DrivenMatch() : DriverFixture("quiz-driver", {"--seed", "7", "--dt", frameStep}) {
        ok({{"cmd", "setpref"}, {"key", "Language"}, {"value", "EN"}});
        ok({{"cmd", "setpref"}, {"key", "Database"}, {"value", "DataBase-Zentrove_EN.db"}});
        ok({{"cmd", "setpref"}, {"key", "Grupos"}, {"value", twoGroups}});
        ok({{"cmd", "setpref"}, {"key", "Chances"}, {"value", GetParam()}});
        ok({{"cmd", "start"}});
        ok({{"cmd", "frames"}, {"n", 3}});
        EXPECT_EQ(ok({{"cmd", "load"}, {"screen", "Quiz"}})["screen"], "Quiz");
    }
    json cards() {
        json quiz = component("Cards");
        if (!quiz.is_null()) return quiz["fields"];
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded and an empty object handed back.
        ADD_FAILURE() << "no Cards on the screen";
        return json::object();
    }
    json prefs() { return ok({{"cmd", "prefs"}})["prefs"]; }
    json object(const std::string& path) { return ok({{"cmd", "get"}, {"path", path}})["object"]; }
    bool visible(const std::string& path) { return object(path).value("visible", false); }

    // Answers right (or wrong) until the match ends; the number of answers given.
    int play(bool right) {
        // The component is read afresh each round, since the phase and the right position change
        // between questions. After twenty right answers the next round finds the phase changed and
        // returns 20.
        for (int answered = 0; answered < mostAnswers; ++answered) {
            json c = cards();
            std::string phase = c["phase"];
            if (phase != "answering") return answered;
            int k = c["correctIndex"];
            // Takes the position after the right one, wrapping round: a right answer at 3 makes 0
            // the wrong choice.
            if (!right) k = (k + 1) % 4;
            std::string path = c["respostas"][k];
            // The reported hit must be the button's own path, so a click that lands on another
            // object fails here.
            EXPECT_EQ(ok({{"cmd", "click"}, {"path", path}})["hit"], path);
            ok({{"cmd", "advance"}, {"seconds", pauseAfterAnswer}});
        }
        return mostAnswers;
    }

};

TEST_P(DrivenMatch, WonByTwentyRightAnswers) {
    EXPECT_EQ(play(true), 20);
    ok({{"cmd", "advance"}, {"seconds", 1.5}});
    json c = cards();
    EXPECT_EQ(c["phase"], "won");
    json p = prefs();
    EXPECT_EQ(p["Win"], 1);
    EXPECT_EQ(p["Ratio"], "20/20");
    EXPECT_EQ(p["Progreso"], 19);
    std::int32_t time = p["Time"];
    // Time is in hundredths. Nineteen advances of 1.2 seconds lie between the first and the
    // twentieth answer, about 2280 hundredths, well over this bound.
    EXPECT_GT(time, 1900);
    EXPECT_EQ(p["Score"], scoreFor(2, time));
    // After a win the clock label shows the score in minutes and seconds, not the time that was
    // left.
    EXPECT_EQ(object(c["tempo"])["text"], scoreClockText(p["Score"]));
    EXPECT_TRUE(visible(c["Resultado"]));
    EXPECT_TRUE(visible(c["gallery"]));
    EXPECT_FALSE(visible(c["Crack"]));
    EXPECT_EQ(ok({{"cmd", "vibrated"}})["vibrated"], 0);
    ok({{"cmd", "click"}, {"path", "Quiz/Canvas/Resultado/Panel/Leave/Home"}});
    ok({{"cmd", "frames"}, {"n", 2}});
    EXPECT_EQ(ok({{"cmd", "screen"}})["name"], "Start");
}

TEST_P(DrivenMatch, ExplodedByWrongAnswers) {
    int chances = GetParam();
    int wrong = play(false);
    json c = cards();
    if (chances == 0) {
        // Training has no countdown: wrong answers never end the match.
        EXPECT_EQ(wrong, mostAnswers);
        // The match is still open here: play() stopped at its own limit, not because the phase
        // changed.
        EXPECT_EQ(c["phase"], "answering");
        EXPECT_EQ(c["timeLeft"], 0.0);
        EXPECT_EQ(ok({{"cmd", "vibrated"}})["vibrated"], mostAnswers);
        return;
    }
    // Wrong answers needed for the explosion, indexed by chances: 1 on hard, 4 on normal, 8 on
    // easy. Entry 0 only fills the place of training, which returned above.
    const int latest[] = {0, 1, 4, 8};
    EXPECT_EQ(wrong, latest[chances]);
    EXPECT_EQ(c["phase"], "exploded");
    EXPECT_EQ(object(c["tempo"])["text"], "BOOOM");
    EXPECT_TRUE(visible(c["Resultado"]));
    EXPECT_TRUE(visible(c["Crack"]));
    EXPECT_FALSE(visible(c["gallery"]));
    json p = prefs();
    EXPECT_EQ(p["Win"], 0);
    EXPECT_EQ(p["Score"], 0);
    EXPECT_EQ(p["Progreso"], 0);
    EXPECT_EQ(p["Ratio"], "0/" + std::to_string(wrong));
    // One vibration for each wrong answer, the one that sets off the explosion included.
    EXPECT_EQ(ok({{"cmd", "vibrated"}})["vibrated"], wrong);
    json played = ok({{"cmd", "played"}})["played"];
    EXPECT_EQ(played.back(), "quiz_explosion");
    std::string shot = (folder / "explosion.png").string();
    EXPECT_EQ(ok({{"cmd", "screenshot"}, {"file", shot}})["file"], shot);
    EXPECT_TRUE(fs::exists(shot));
}

// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores. Their order follows the parameter values, not the order in the instantiation.
std::string difficultyName(const ::testing::TestParamInfo<int>& info) {
    const char* names[] = {"Training", "Hard", "Normal", "Easy"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(EveryDifficulty, DrivenMatch, ::testing::Values(3, 2, 1, 0), difficultyName);

}  // namespace
}  // namespace quiz
