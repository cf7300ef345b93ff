/*
 * Checks the report's sums against one small hand-made class, and the fallback for stored
 * settings. Each report test builds the same snapshot afresh through lesson and compares one part
 * of the result: students, topics or questions. The expected rows are in the report's own order,
 * so the tests fix the sorting as well as the numbers.
 */
#include "server/storage/class_report.h"

#include <gtest/gtest.h>

namespace server {
namespace {

// Country and difficulty are fixed because no test here looks at them.
ClassResult result(std::int64_t id, std::string user, std::string institute, int score, int time, std::string ratio,
                   std::optional<std::string> topics, std::optional<std::string> answers) {
    ClassResult r;
    r.record.id = id;
    r.record.fields.user = std::move(user);
    r.record.fields.institute = std::move(institute);
    r.record.fields.country = "Brasil";
    r.record.fields.score = score;
    r.record.fields.time = time;
    r.record.fields.dificulty = 2;
    r.record.fields.ratio = std::move(ratio);
    r.topics = std::move(topics);
    r.answers = std::move(answers);
    return r;
}

std::vector<std::tuple<std::int32_t, std::string, std::int64_t, std::int64_t>> tallies(const std::vector<GroupTally>& t) {
    std::vector<std::tuple<std::int32_t, std::string, std::int64_t, std::int64_t>> out;
    for (const auto& g : t) out.emplace_back(g.groupId, g.legacyName, g.right, g.shown);
    return out;
}

// Three students, one of them twice and from two schools under one name; one older game's
// result with name lines; one stored answer text that no longer reads.
ClassSnapshot lesson() {
    ClassSnapshot s;
    s.info.code = "K7QM4P";
    s.revision = 9;
    // Topic lines hold right/shown and then a group id or an older name. Answer lines hold a
    // question id, a letter or "-", and 1 when right. The ids rise, as buildClassReport expects of
    // a snapshot.
    s.results = {
        result(1, "Ana", "EB1", 300, 30000, "2/3", "1/2 1\n1/1 3", "101 a 1\n102 c 0\n301 b 1"),
        result(2, "Bruno", "EB1", 250, 25000, "1/3", "0/1 1\n1/2 3", "101 b 0\n302 - 0\n301 b 1"),
        result(3, "Ana", "EB1", 200, 26000, "3/3", "2/2 1\n1/1 3", "101 a 1\n102 a 1\n301 b 1"),
        result(4, "Ana", "Liceu", 400, 40000, "1/2", "1/2 Astronomia", std::nullopt),
        result(5, "Carla", "EB1", 250, 24000, "0/2", "0/2 1", "101 c 0\n102 c 0"),
        result(6, "Dora", "EB1", 500, 50000, "1/1", "1/1 1", "broken"),
    };
    return s;
}

TEST(ClassReport, StudentsAreNameAndSchoolWithTheirBestAndTheirSums) {
    ClassReport report = buildClassReport(lesson());
    EXPECT_EQ(report.info.code, "K7QM4P");
    EXPECT_EQ(report.revision, 9u);
    EXPECT_EQ(report.results.size(), 6u);
    struct Expected {
        const char* user;
        const char* institute;
        std::int64_t attempts;
        std::int64_t bestId;
        std::int64_t right;
        std::int64_t shown;
    };
    // Ana at EB1 has results 1 and 3: the best is 3, since 200 is below 300, and 2/3 with 3/3 sums
    // to 5 of 6. Ana at Liceu is another student. Dora's unreadable answers do not cost her the
    // ratio 1/1.
    const Expected expected[] = {
        {"Ana", "EB1", 2, 3, 5, 6}, {"Ana", "Liceu", 1, 4, 1, 2}, {"Bruno", "EB1", 1, 2, 1, 3},
        {"Carla", "EB1", 1, 5, 0, 2}, {"Dora", "EB1", 1, 6, 1, 1},
    };
    // Stops the test on a wrong count, since the loop indexes both lists by the same number.
    ASSERT_EQ(report.students.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const StudentReport& s = report.students[i];
        EXPECT_EQ(s.user, expected[i].user) << i;
        EXPECT_EQ(s.institute, expected[i].institute) << i;
        EXPECT_EQ(s.attempts, expected[i].attempts) << i;
        EXPECT_EQ(s.best.id, expected[i].bestId) << i;
        EXPECT_EQ(s.right, expected[i].right) << i;
        EXPECT_EQ(s.shown, expected[i].shown) << i;
    }
    using T = std::tuple<std::int32_t, std::string, std::int64_t, std::int64_t>;
    // Group 1 sums 1/2 and 2/2 to 3/4; group 3 sums 1/1 twice to 2/2.
    EXPECT_EQ(tallies(report.students[0].topics), (std::vector<T>{{1, "", 3, 4}, {3, "", 2, 2}}));
    EXPECT_EQ(tallies(report.students[1].topics), (std::vector<T>{{0, "Astronomia", 1, 2}}));
}

TEST(ClassReport, TopicsCountByGroupIdWithOlderNamesApart) {
    using T = std::tuple<std::int32_t, std::string, std::int64_t, std::int64_t>;
    // Group 1 adds 1/2, 0/1, 2/2, 0/2 and 1/1 to 4/8, and group 3 adds 1/1, 1/2 and 1/1 to 3/4.
    // The named tally comes last although its group id is 0.
    EXPECT_EQ(tallies(buildClassReport(lesson()).topics),
              (std::vector<T>{{1, "", 4, 8}, {3, "", 3, 4}, {0, "Astronomia", 1, 2}}));
}

TEST(ClassReport, QuestionsTellTheirRightAnswersAndTheCommonestWrongOne) {
    struct Expected {
        std::int32_t id;
        std::int64_t shown;
        std::int64_t right;
        char wrong;
        std::int64_t wrongCount;
    };
    // 101: b once, c once: the tie goes to b. 102: c twice. 302: unanswered is no wrong letter.
    const Expected expected[] = {
        {101, 4, 2, 'b', 1}, {102, 3, 1, 'c', 2}, {301, 3, 3, 0, 0}, {302, 1, 0, 0, 0},
    };
    // Results 4 and 6 add no questions: one has no answer text and the other's does not read.
    // Question 101 is therefore shown four times, in results 1, 2, 3 and 5.
    ClassReport report = buildClassReport(lesson());
    ASSERT_EQ(report.questions.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const QuestionReport& q = report.questions[i];
        EXPECT_EQ(q.questionId, expected[i].id);
        EXPECT_EQ(q.groupId, 0) << q.questionId;
        EXPECT_EQ(q.shown, expected[i].shown) << q.questionId;
        EXPECT_EQ(q.right, expected[i].right) << q.questionId;
        EXPECT_EQ(q.commonestWrong, expected[i].wrong) << q.questionId;
        EXPECT_EQ(q.commonestWrongCount, expected[i].wrongCount) << q.questionId;
    }
}

TEST(ClassReport, StoredSettingsThatDoNotReadAreAnOlderClass) {
    EXPECT_EQ(storedClassSettings(std::nullopt), core::ClassSettings{});
    // JSON cut off in the middle falls back to the defaults as a whole; no half-read groups
    // remain.
    EXPECT_EQ(storedClassSettings("{\"groups\":[2"), core::ClassSettings{});
    const core::ClassSettings set{{2, 5}, 1, {1}, {}, 4};
    // Text that does read must come back as the settings it was written from.
    EXPECT_EQ(storedClassSettings(core::classSettingsJson(set)), set);
}

}  // namespace
}  // namespace server
