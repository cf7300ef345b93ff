// A match through the real game as a process, with two wrong answers, then its review: the
// crosses sit on the answers the player gave, at the positions where they were given.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/testing/driver_process.h"

namespace browser {
namespace {

using nlohmann::json;

// Upper bound for the answering loop, so that a match which never leaves the answering phase still
// ends the test.
constexpr int mostAnswers = 40;
// Game seconds let pass after an answer before the phase is read again.
constexpr double pauseAfterAnswer = 1.2;
constexpr const char* frameStep = "0.05";

// Runs the game with a fixed seed and a fixed time step, so that the same questions and timings
// come up on each run. The preferences are stored before the start command, so the game finds them
// when it starts.
class ReviewedMatch : public platform::testing::DriverFixture<::testing::Test> {
protected:
    ReviewedMatch() : DriverFixture("review-driver", {"--seed", "5", "--dt", frameStep}) {
        ok({{"cmd", "setpref"}, {"key", "Language"}, {"value", "EN"}});
        ok({{"cmd", "setpref"}, {"key", "Database"}, {"value", "DataBase-Zentrove_EN.db"}});
        ok({{"cmd", "setpref"}, {"key", "Grupos"}, {"value", "{\"Grupos\":[1,2]}"}});
        ok({{"cmd", "setpref"}, {"key", "Chances"}, {"value", 3}});
        ok({{"cmd", "start"}});
        ok({{"cmd", "frames"}, {"n", 3}});
    }
    // A missing component is reported as a failure, but an empty object comes back, so the caller
    // reads absent fields instead of indexing null.
    json fields(const std::string& type) {
        json c = component(type);
        if (c.is_null()) ADD_FAILURE() << "no " << type << " on the screen";
        return c.is_null() ? json::object() : c["fields"];
    }
    json object(const std::string& path) { return ok({{"cmd", "get"}, {"path", path}})["object"]; }
    std::string text(const std::string& path) { return object(path).value("text", ""); }
    // The path that was hit must be the path asked for, so a button covered by another object
    // fails here. One frame then runs before the caller looks at the result.
    void click(const std::string& path) {
        EXPECT_EQ(ok({{"cmd", "click"}, {"path", path}})["hit"], path);
        ok({{"cmd", "frames"}, {"n", 1}});
    }
};

TEST_F(ReviewedMatch, TheReviewShowsBothWrongAnswersWhereTheyWereGiven) {
    ASSERT_EQ(ok({{"cmd", "load"}, {"screen", "Quiz"}})["screen"], "Quiz");
    ok({{"cmd", "frames"}, {"n", 2}});
    // Wrong on the second and the fourth question, right on every other.
    const std::map<int, bool> wrongAt{{1, true}, {3, true}};
    std::map<int, std::string> givenWrong;  // position in the match -> the text answered
    int answered = 0;
    for (; answered < mostAnswers; ++answered) {
        json c = fields("Cards");
        if (c["phase"] != "answering") break;
        int k = c["correctIndex"];
        // The neighbour of the right answer, wrapping at four: right 1 gives 2, right 3 gives 0.
        // It can never be the right one itself.
        if (wrongAt.count(answered)) k = (k + 1) % 4;
        std::string button = c["respostas"][k];
        // The label is read before the click, while this question is still on the screen.
        if (wrongAt.count(answered)) givenWrong[answered] = text(button + "/Label");
        EXPECT_EQ(ok({{"cmd", "click"}, {"path", button}})["hit"], button);
        ok({{"cmd", "advance"}, {"seconds", pauseAfterAnswer}});
    }
    ok({{"cmd", "advance"}, {"seconds", pauseAfterAnswer}});
    ASSERT_EQ(fields("Cards")["phase"], "won");
    // The length of the match is pinned here because the position labels below are compared with
    // "/22".
    ASSERT_EQ(answered, 22);
    click("Quiz/Canvas/Resultado/Panel/Actions/Gallery");
    ASSERT_EQ(ok({{"cmd", "screen"}})["name"], "Galeria");

    const std::string answers[] = {"A", "B", "C", "D"};
    // Walks the review in playing order, so `position` is the same zero-based count that keyed
    // `givenWrong`; the label on screen is one higher.
    for (int position = 0; position < answered; ++position) {
        EXPECT_EQ(text("Galeria/Canvas/Navigation/Position"), std::to_string(position + 1) + "/22");
        int crosses = 0, checks = 0;
        for (const auto& a : answers) {
            std::string button = "Galeria/Canvas/Answers/" + a + "/Button";
            json mark = object(button + "/Mark");
            // A hidden mark can still carry a sprite, so visibility decides before the sprite is
            // looked at.
            if (!mark.value("visible", false)) continue;
            if (mark["sprite"] == "quiz_cross") {
                ++crosses;
                EXPECT_EQ(text(button + "/Label"), givenWrong[position]) << "position " << position + 1;
            } else if (mark["sprite"] == "quiz_check") {
                ++checks;
            }
        }
        EXPECT_EQ(crosses, givenWrong.count(position) ? 1 : 0) << "position " << position + 1;
        EXPECT_EQ(checks, 1) << "position " << position + 1;
        // No click on the last question, where the button is disabled.
        if (position + 1 < answered) click("Galeria/Canvas/Navigation/Next");
    }
    EXPECT_FALSE(object("Galeria/Canvas/Navigation/Next").value("interactable", true));
}

}  // namespace
}  // namespace browser
