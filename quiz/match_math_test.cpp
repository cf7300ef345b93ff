// The clock text, the elapsed time, the score factors and the percentages, in 32-bit
// floating point exactly as the game defines them.
#include <gtest/gtest.h>

#include "quiz/match_math.h"

namespace quiz {
namespace {

TEST(ClockText, MinutesAndSecondsWithTwoDigits) {
    struct Case {
        float seconds;
        const char* text;
    };
    const Case cases[] = {
        {899.5f, "14:59"}, {900.0f, "15:00"}, {600.0f, "10:00"}, {65.2f, "01:05"}, {59.99f, "00:59"},
        {60.0f, "01:00"},  {0.5f, "00:00"},   {0.0f, "00:00"},   {5999.9f, "99:59"}, {6000.0f, "100:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(clockText(c.seconds), c.text) << c.seconds;
}

TEST(ClockText, ScoreReadsAsMinutesAndSecondsByIntegerDivision) {
    EXPECT_EQ(scoreClockText(196), "03:16");
    EXPECT_EQ(scoreClockText(0), "00:00");
    EXPECT_EQ(scoreClockText(59), "00:59");
    EXPECT_EQ(scoreClockText(60), "01:00");
    EXPECT_EQ(scoreClockText(6000), "100:00");
}

TEST(ElapsedTime, HundredthsAreTruncatedNeverRounded) {
    EXPECT_EQ(elapsedHundredths(12.0f, 2.5f), 950);  // 9.5 s
    EXPECT_EQ(elapsedHundredths(9.999f, 0.0f), 999);
    EXPECT_EQ(elapsedHundredths(1.0f, 1.0f), 0);
    EXPECT_EQ(elapsedHundredths(0.0149f, 0.0f), 1);
    EXPECT_EQ(elapsedHundredths(123.45678f, 0.0f), 12345);
}

TEST(ScoreFactor, FollowsTheTableOfSelectedGroups) {
    const float table[] = {1.75f, 1.6f, 1.45f, 1.3f, 1.15f, 1.0f, 0.85f, 0.7f};
    for (int n = 0; n < 8; ++n) EXPECT_FLOAT_EQ(scoreFactor(n), table[n]) << n;
    // From eleven groups on the factor stays at its lowest, so no score turns negative.
    EXPECT_NEAR(scoreFactor(11), 0.1f, 1e-6f);
    for (int n : {12, 13, 20, 1000}) EXPECT_EQ(scoreFactor(n), scoreFactor(11)) << n;
    EXPECT_GT(scoreFor(12, 600000), 0);
}

TEST(ScoreFactor, ThreeGroupsGiveTheFloatJustBelowOnePointThree) {
    // 2 x 0.15f + 1 lies exactly between two floats and rounds to the even one, below 1.3.
    EXPECT_EQ(scoreFactor(3), 1.29999995231628418f);
    EXPECT_LT(static_cast<double>(scoreFactor(3)), 1.3);
}

TEST(Score, WholeSecondsTimesTheFactorFloored) {
    struct Case {
        std::int32_t groups;
        std::int32_t time;
        std::int32_t score;
    };
    const Case cases[] = {
        {1, 12345, 196},  // 123 s x 1.6
        {5, 12345, 123},  // factor 1
        {3, 9000, 116},   // 90 x 1.2999999523 = 116.99999571: not 117
        {0, 9000, 157},   // 90 x 1.75 = 157.5
        {2, 10099, 145},  // 100 whole seconds, the hundredths dropped
        {0, 0, 0},
        {7, 1000, 7},     // 10 x 0.7
    };
    for (const auto& c : cases) EXPECT_EQ(scoreFor(c.groups, c.time), c.score) << c.groups << " " << c.time;
}

TEST(Percentage, ComputedInFloatAndTruncated) {
    struct Case {
        std::int32_t right;
        std::int32_t shown;
        std::int32_t percent;
    };
    const Case cases[] = {{29, 50, 58}, {20, 20, 100}, {7, 9, 77}, {2, 3, 66}, {0, 5, 0}, {0, 0, 0}, {1, 3, 33}};
    for (const auto& c : cases) EXPECT_EQ(percentage(c.right, c.shown), c.percent) << c.right << "/" << c.shown;
    // The same sum in 64 bits truncates to 57: the float result is the defined one.
    EXPECT_EQ(static_cast<int>(29.0 / 50.0 * 100.0), 57);
}

}  // namespace
}  // namespace quiz
