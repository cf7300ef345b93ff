/*
 * Checks the rules for a posted result and for an idempotency key by calling the validator
 * directly, with no server or storage behind it. Tests of whole results start from one accepted
 * set of fields, change what they are about, and look at the record or at the name of the refused
 * field. The score limits are tested alone first and then through validateSubmission, so a wrong
 * limit and a wrong use of it show up in different tests.
 */
#include "server/api/submission_validator.h"

#include <gtest/gtest.h>

namespace server {
namespace {

// The score has to fit the time: 12345 hundredths allow 12 to 215, so 196 passes. Changing Time
// alone can therefore get the fields refused for Score.
SubmittedFields valid() {
    return {{"user", "Ana"}, {"institute", "Escola"}, {"country", "Brasil"}, {"Score", "196"},
            {"Time", "12345"}, {"Dificulty", "1"}, {"ratio", "20/24"}};
}

TEST(SubmissionValidator, MaxScoreFollowsTheFastestFactor) {
    // 1.75 x whole seconds, floored.
    EXPECT_EQ(maxScoreForTime(12345), 215);
    // 90 x 1.75 is 157.5, floored to 157. 99 hundredths hold no whole second, hence the 0 below.
    EXPECT_EQ(maxScoreForTime(9000), 157);
    EXPECT_EQ(maxScoreForTime(99), 0);
    EXPECT_EQ(maxScoreForTime(400), 7);
}

TEST(SubmissionValidator, MinScoreFollowsTheSlowestFactorAndIsNeverZero) {
    // The eleventh group's factor, 0.1 rounded down in 32 bits: 90 s give 8.99999..., floored.
    EXPECT_EQ(minScoreForTime(9000), 8);
    EXPECT_EQ(minScoreForTime(12345), 12);
    // 1000 s times a factor just under 0.1 stays just under 100, so the floor is 99.
    EXPECT_EQ(minScoreForTime(100000), 99);
    // A score of 0 is what the game never sends, however short the match.
    EXPECT_EQ(minScoreForTime(500), 1);
    EXPECT_EQ(minScoreForTime(99), 1);
}

TEST(SubmissionValidator, ScoresOutsideWhatTheTimeAllowsAreRefused) {
    // At 90 s both limits, 8 and 157, pass and their neighbours 7 and 158 do not. At 100
    // hundredths both limits are 1; at 99 the highest is 0 and the lowest 1, so no score can pass.
    const struct {
        const char* score;
        const char* time;
        bool ok;
    } cases[] = {
        {"157", "9000", true},  {"158", "9000", false},        {"8", "9000", true},
        {"7", "9000", false},   {"0", "9000", false},          {"-2147483648", "9000", false},
        {"1", "100", true},     {"0", "99", false},            {"1", "99", false},
    };
    for (const auto& c : cases) {
        auto fields = valid();
        fields["Score"] = c.score;
        fields["Time"] = c.time;
        auto record = validateSubmission(fields);
        EXPECT_EQ(record.ok(), c.ok) << c.score << " in " << c.time;
        if (!c.ok) {
            EXPECT_EQ(record.error.field, "Score");
        }
    }
}

TEST(SubmissionValidator, AcceptsAValidResult) {
    auto record = validateSubmission(valid());
    ASSERT_TRUE(record.ok()) << record.error.message;
    EXPECT_EQ(record.value->user, "Ana");
    EXPECT_EQ(record.value->score, 196);
    EXPECT_EQ(record.value->time, 12345);
    EXPECT_EQ(record.value->dificulty, 1);
    EXPECT_EQ(record.value->ratio, "20/24");
}

TEST(SubmissionValidator, ARatioLeftOutOrEmptyIsStoredAsMissing) {
    auto fields = valid();
    fields.erase("ratio");
    auto record = validateSubmission(fields);
    ASSERT_TRUE(record.ok());
    EXPECT_FALSE(record.value->ratio.has_value());
    fields["ratio"] = std::nullopt;
    EXPECT_FALSE(validateSubmission(fields).value->ratio.has_value());
    fields["ratio"] = "";
    record = validateSubmission(fields);
    ASSERT_TRUE(record.ok()) << record.error.message;
    EXPECT_FALSE(record.value->ratio.has_value());
    // Only the empty text: a ratio of spaces is still no ratio the game writes.
    fields["ratio"] = " ";
    EXPECT_FALSE(validateSubmission(fields).ok());
}

TEST(SubmissionValidator, DirectionControlsAreRefusedAndRightToLeftLettersTaken) {
    // U+202E reverses how the text after it is displayed, so the first name would look like
    // "aexe.png".
    for (const char* name : {"a\u202Egnp.exe", "\u202Ax", "\u202Cx", "\u2066x", "\u2069"}) {
        EXPECT_TRUE(checkText("user", name).has_value()) << name;
    }
    EXPECT_FALSE(checkText("user", "\u05E2\u05D3\u05D9").has_value());
    EXPECT_FALSE(checkText("user", "\u0639\u0644\u064A 2").has_value());
}

TEST(SubmissionValidator, CountsCharactersNotBytes) {
    auto fields = valid();
    std::string name;
    // é takes two bytes in UTF-8, so the accepted name is 128 bytes long and a limit on bytes
    // would refuse it.
    for (int i = 0; i < 64; ++i) name += "é";
    fields["user"] = name;
    EXPECT_TRUE(validateSubmission(fields).ok());
    fields["user"] = name + "é";
    EXPECT_EQ(validateSubmission(fields).error.field, "user");
}

TEST(SubmissionValidator, ChecksTheFieldsInOrder) {
    SubmittedFields empty;
    EXPECT_EQ(validateSubmission(empty).error.field, "user");
    auto fields = valid();
    fields["country"] = "";
    // Two fields are wrong at once. The map sorts "Dificulty" before "country", capitals first, so
    // a validator that simply walked the map would name the other one.
    fields["Dificulty"] = "9";
    EXPECT_EQ(validateSubmission(fields).error.field, "country");
}

TEST(IdempotencyKey, AcceptsVisibleAsciiUpTo255) {
    EXPECT_FALSE(checkIdempotencyKey("6f1c2a5e-8d7b-4c1e-9a3f-2b4d6e8f0a1c").has_value());
    EXPECT_FALSE(checkIdempotencyKey(std::string(255, 'k')).has_value());
    EXPECT_TRUE(checkIdempotencyKey(std::string(256, 'k')).has_value());
    EXPECT_TRUE(checkIdempotencyKey("").has_value());
    EXPECT_TRUE(checkIdempotencyKey("a b").has_value());
    EXPECT_TRUE(checkIdempotencyKey("ключ").has_value());
}

}  // namespace
}  // namespace server
