#pragma once
// The teacher's page of a class: its settings, each student's attempts, best result, right
// answers and topics, each question the class saw with how it went, the hardest topics,
// closing and reopening, and the form that changes the settings; and the same as JSON.
// Everything here is reached only through the class's secret link.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "server/page/teacher_texts.h"
#include "server/storage/class_records.h"

namespace server {

// A topic ranks among the hardest only with this many answers from this many students, so
// that one student's few answers never name the class's hardest topic.
inline constexpr std::int64_t kRankedTopicAnswers = 20;
inline constexpr std::int64_t kRankedTopicStudents = 2;

struct TeacherTopic {
    std::int32_t groupId = 0;  // 0 for a name sent by an older game
    std::string name;
    std::int64_t right = 0;
    std::int64_t shown = 0;
    std::int64_t students = 0;
    bool ranked = false;
};

struct TeacherStudent {
    std::string user;
    std::string institute;
    std::string country;
    std::int64_t attempts = 0;
    RankingRecord best;
    std::int64_t right = 0;
    std::int64_t shown = 0;
    std::vector<TeacherTopic> topics;
};

struct TeacherQuestion {
    std::int32_t id = 0;
    std::int32_t groupId = 0;
    std::string topic;
    std::string statement;  // empty when the banks do not have the question
    std::int64_t shown = 0;
    std::int64_t right = 0;
    char wrong = 0;  // 'a'..'d', 0 when nobody chose a wrong answer
    std::string wrongText;
    std::int64_t wrongCount = 0;
};

// A topic or level the settings form offers.
struct TeacherChoice {
    std::int32_t id = 0;
    std::string name;  // empty for a level: the page names levels itself
    bool chosen = false;
};

struct TeacherView {
    ClassInfo info;
    std::int64_t results = 0;
    // Every topic of the banks and every topic of the class, by id.
    std::vector<TeacherChoice> groups;
    // Every level of the banks, by id.
    std::vector<TeacherChoice> levels;
    std::vector<TeacherStudent> students;
    // The lowest share of right answers first; of two alike, the one shown more often.
    std::vector<TeacherQuestion> questions;
    // The ranked topics, hardest first, then the others by name.
    std::vector<TeacherTopic> topics;
};

// What the page says at its top after a change, or what was wrong with a sent form.
struct TeacherNotice {
    std::string text;
    bool error = false;
};

// The teacher's page; `link` is the page's own path ("/teacher/TOKEN").
std::string teacherPageHtml(const TeacherTexts& texts, const TeacherView& view, std::string_view link,
                            const TeacherNotice& notice = {});
std::string teacherJson(const TeacherView& view);
// The page every link that opens no class gets; it names no class.
std::string teacherBadLinkHtml(const TeacherTexts& texts);

// Whole percent of right answers, rounded down; 0 when nothing was shown.
int percentRight(std::int64_t right, std::int64_t shown);
// The name of a class difficulty, as "Chances": 3 easy, 2 normal, 1 hard.
std::string_view chancesName(const TeacherTexts& texts, std::int32_t chances);
std::string levelName(const TeacherTexts& texts, std::int32_t level);

}  // namespace server
