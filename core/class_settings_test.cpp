/*
 * Checks the JSON form of class settings and the difficulty mapping. Settings are written,
 * compared with exact text and read back; the limits are tried at their edge and one step past it;
 * and malformed texts must give nothing. Further tests read members in another order with an
 * unknown one among them, and take the difficulty words through chances in both directions. The
 * tests share no state, only the helper that builds id lists.
 */
#include "core/class_settings.h"

#include <gtest/gtest.h>

namespace core {
namespace {

// Gives the ids 1 to `count`, ascending and without repeats, so the result satisfies the rules for
// groups, levels and questions alike and only its length matters.
std::vector<std::int32_t> upTo(std::int32_t count) {
    std::vector<std::int32_t> ids;
    for (std::int32_t id = 1; id <= count; ++id) ids.push_back(id);
    return ids;
}

TEST(ClassSettings, JsonHasItsMembersInTheirOrderAndReadsBack) {
    struct Case {
        ClassSettings settings;
        const char* json;
    };
    // The last revision is 2 to the power 53 plus 1, which a double cannot hold exactly, so
    // reading it back unchanged shows that it stays an integer throughout. The same case carries
    // the largest 32-bit id.
    const Case cases[] = {
        {{{1, 3}, 2, {}, {301, 104, 205}, 1},
         R"({"groups":[1,3],"chances":2,"levels":[],"questions":[301,104,205],"revision":1})"},
        {{{8}, 3, {1, 2}, {}, 42}, R"({"groups":[8],"chances":3,"levels":[1,2],"questions":[],"revision":42})"},
        {{{2147483647}, 1, {3}, {}, 9007199254740993},
         R"({"groups":[2147483647],"chances":1,"levels":[3],"questions":[],"revision":9007199254740993})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(classSettingsJson(c.settings), c.json);
        EXPECT_EQ(parseClassSettings(c.json), c.settings) << c.json;
    }
}

TEST(ClassSettings, TheLimitsAreReachedNotPassed) {
    ClassSettings largest{upTo(kMaxClassGroups), 2, upTo(kMaxClassLevels), upTo(kMaxClassQuestions), 1};
    EXPECT_EQ(parseClassSettings(classSettingsJson(largest)), largest);
    using Grow = void (*)(ClassSettings&);
    // Each step appends the next higher id, for example 65 after the groups 1 to 64. The list
    // stays ascending and free of repeats, so its length is the only reason left for a refusal.
    const Grow oneMore[] = {
        [](ClassSettings& s) { s.groups.push_back(kMaxClassGroups + 1); },
        [](ClassSettings& s) { s.levels.push_back(kMaxClassLevels + 1); },
        [](ClassSettings& s) { s.questions.push_back(kMaxClassQuestions + 1); },
    };
    for (std::size_t i = 0; i < std::size(oneMore); ++i) {
        // A new copy for each round keeps the other two lists at their limit, so a failure names
        // the one list whose check let the extra id through.
        ClassSettings over = largest;
        oneMore[i](over);
        EXPECT_EQ(parseClassSettings(classSettingsJson(over)), std::nullopt) << i;
    }
}

// Most texts are a valid object with one thing changed, so each refusal can be traced to one rule.
// The last revision fits an unsigned 64-bit number but not the signed field, and must be refused
// rather than wrap to a negative value. The questions 104,301,104 repeat an id without the two
// being neighbours, which a check of adjacent ids in play order would miss.
TEST(ClassSettings, AnythingMalformedIsRefused) {
    const char* cases[] = {
        "",
        "[]",
        "null",
        R"({"groups":[1,3],"chances":2,"levels":[],"questions":[],"revision":1)",      // cut
        R"({"groups":[1,3],"chances":2,"levels":[],"questions":[],"revision":1} x)",   // trailing text
        R"({"chances":2,"levels":[],"questions":[],"revision":1})",                    // no groups
        R"({"groups":[],"chances":2,"levels":[],"questions":[],"revision":1})",        // no group
        R"({"groups":[3,1],"chances":2,"levels":[],"questions":[],"revision":1})",     // not ascending
        R"({"groups":[1,1],"chances":2,"levels":[],"questions":[],"revision":1})",     // repeated
        R"({"groups":[0],"chances":2,"levels":[],"questions":[],"revision":1})",       // ids from 1
        R"({"groups":[-1],"chances":2,"levels":[],"questions":[],"revision":1})",
        R"({"groups":[2147483648],"chances":2,"levels":[],"questions":[],"revision":1})",
        R"({"groups":[1.0],"chances":2,"levels":[],"questions":[],"revision":1})",
        R"({"groups":["1"],"chances":2,"levels":[],"questions":[],"revision":1})",
        R"({"groups":1,"chances":2,"levels":[],"questions":[],"revision":1})",
        R"({"groups":[1],"chances":0,"levels":[],"questions":[],"revision":1})",       // training
        R"({"groups":[1],"chances":4,"levels":[],"questions":[],"revision":1})",
        R"({"groups":[1],"chances":true,"levels":[],"questions":[],"revision":1})",
        R"({"groups":[1],"levels":[],"questions":[],"revision":1})",
        R"({"groups":[1],"chances":2,"levels":[2,1],"questions":[],"revision":1})",
        R"({"groups":[1],"chances":2,"questions":[],"revision":1})",
        R"({"groups":[1],"chances":2,"levels":[],"questions":[104,301,104],"revision":1})",
        R"({"groups":[1],"chances":2,"levels":[],"revision":1})",
        R"({"groups":[1],"chances":2,"levels":[],"questions":[],"revision":0})",
        R"({"groups":[1],"chances":2,"levels":[],"questions":[]})",
        R"({"groups":[1],"chances":2,"levels":[],"questions":[],"revision":18446744073709551615})",
    };
    for (const char* json : cases) EXPECT_EQ(parseClassSettings(json), std::nullopt) << json;
}

TEST(ClassSettings, QuestionsKeepTheirPlayOrderAndNewerMembersArePassedOver) {
    // Members stand in reverse order with spaces around the object, so reading must go by name and
    // not by position.
    auto settings = parseClassSettings(
        R"( {"revision":5,"questions":[301,104],"levels":[],"chances":3,"groups":[1,3],"names":{"1":"x"}} )");
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->questions, (std::vector<std::int32_t>{301, 104}));
    // Writing restores the fixed member order and leaves out "names", since the settings have no
    // field to carry an unknown member.
    EXPECT_EQ(classSettingsJson(*settings),
              R"({"groups":[1,3],"chances":3,"levels":[],"questions":[301,104],"revision":5})");
}

TEST(ClassSettings, DifficultyWordsAndChances) {
    const std::pair<const char*, std::int32_t> words[] = {{"easy", 3}, {"normal", 2}, {"hard", 1}};
    for (const auto& [word, chances] : words) {
        EXPECT_EQ(classChancesFor(word), chances);
        EXPECT_EQ(classDifficultyName(chances), word);
    }
    // A result's "Dificulty" numbers the boards from easy up.
    EXPECT_EQ(dificultyOfChances(kClassChancesEasy), 1);
    // Normal is the middle value of both scales, so it stays 2 (3 + 1 - 2), while easy and hard
    // change places.
    EXPECT_EQ(dificultyOfChances(kClassChancesNormal), 2);
    EXPECT_EQ(dificultyOfChances(kClassChancesHard), 3);
    // The words are not trimmed or case-folded, and neither the empty word nor "training" names a
    // class difficulty. On the way back, 0 and 4 lie just outside the accepted chances.
    for (const char* word : {"", "Easy", "training", "normal "}) EXPECT_EQ(classChancesFor(word), std::nullopt);
    for (std::int32_t chances : {0, 4, -1}) EXPECT_EQ(classDifficultyName(chances), std::nullopt);
}

}  // namespace
}  // namespace core
