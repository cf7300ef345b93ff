/*
 * Turns a class's report into the rows the teacher's page shows, with names and statements looked
 * up in the question banks. Students are gone through first, because the number of students per
 * topic counted there decides which topics of the class are ranked. Topics and questions are then
 * sorted with the lowest share of right answers first, both through the same exact comparison.
 */
#include "server/page/teacher_view.h"

#include <algorithm>
#include <map>
#include <set>

namespace server {

namespace {

// Group tallies are keyed by id; an older game's name line by its name.
using TallyKey = std::pair<std::int32_t, std::string>;

// The name counts only when the id is 0, so lines of one group fall together even if their legacy
// names differ.
TallyKey keyOf(const GroupTally& tally) { return {tally.groupId, tally.groupId ? std::string() : tally.legacyName}; }

// A group the banks do not know is shown by its number instead of a blank.
std::string groupName(const BankWords& words, std::int32_t group) {
    std::string name = words.groupName(group);
    return name.empty() ? std::to_string(group) : name;
}

TeacherTopic topicOf(const BankWords& words, const GroupTally& tally) {
    TeacherTopic topic;
    topic.groupId = tally.groupId;
    topic.name = tally.groupId ? groupName(words, tally.groupId) : tally.legacyName;
    topic.right = tally.right;
    topic.shown = tally.shown;
    return topic;
}

// a's share of right answers is below b's, without rounding.
bool harder(std::int64_t aRight, std::int64_t aShown, std::int64_t bRight, std::int64_t bShown) {
    // Cross-multiplied in 64-bit integers: 1 of 4 against 3 of 10 gives 10 < 12, so the first is
    // harder. With nothing shown the comparison means nothing, as both products can be 0.
    return aRight * bShown < bRight * aShown;
}

// Chosen ids are merged into the offered ones, so a setting the banks lack still appears, ticked.
// Offered 1, 2, 3 with chosen 2, 5 gives 1, 2, 3, 5, with 2 and 5 ticked.
std::vector<TeacherChoice> choices(std::vector<std::int32_t> offered, const std::vector<std::int32_t>& chosen,
                                   const std::function<std::string(std::int32_t)>& name) {
    offered.insert(offered.end(), chosen.begin(), chosen.end());
    // unique drops only neighbours that are equal, so the sort must come first.
    std::sort(offered.begin(), offered.end());
    offered.erase(std::unique(offered.begin(), offered.end()), offered.end());
    std::vector<TeacherChoice> out;
    for (std::int32_t id : offered) {
        out.push_back({id, name ? name(id) : std::string(),
                       std::find(chosen.begin(), chosen.end(), id) != chosen.end()});
    }
    return out;
}

}  // namespace

TeacherView buildTeacherView(const ClassReport& report, const BankWords& words) {
    TeacherView view;
    view.info = report.info;
    view.results = static_cast<std::int64_t>(report.results.size());
    const auto& settings = report.info.settings;
    view.groups = choices(words.groups, settings.groups, [&](std::int32_t id) { return groupName(words, id); });
    // Without a name function the levels carry their id and an empty name.
    view.levels = choices(words.levels, settings.levels, {});

    std::map<TallyKey, std::int64_t> studentsPerTopic;
    for (const auto& s : report.students) {
        TeacherStudent student{s.user, s.institute, s.country, s.attempts, s.best, s.right, s.shown, {}};
        for (const auto& tally : s.topics) {
            student.topics.push_back(topicOf(words, tally));
            // A line with nothing shown does not make the student count for the topic.
            if (tally.shown > 0) ++studentsPerTopic[keyOf(tally)];
        }
        view.students.push_back(std::move(student));
    }

    for (const auto& tally : report.topics) {
        TeacherTopic topic = topicOf(words, tally);
        // A topic no student was counted for gets 0 here, as the map adds a missing key with that
        // value.
        topic.students = studentsPerTopic[keyOf(tally)];
        topic.ranked = topic.shown >= kRankedTopicAnswers && topic.students >= kRankedTopicStudents;
        view.topics.push_back(std::move(topic));
    }
    // Ranked topics come first, hardest on top; equal shares and unranked topics go by name.
    // Shares of unranked topics are never compared, since few answers say little.
    std::stable_sort(view.topics.begin(), view.topics.end(), [](const TeacherTopic& a, const TeacherTopic& b) {
        if (a.ranked != b.ranked) return a.ranked;
        if (a.ranked && harder(a.right, a.shown, b.right, b.shown)) return true;
        if (a.ranked && harder(b.right, b.shown, a.right, a.shown)) return false;
        return a.name < b.name;
    });

    for (const auto& q : report.questions) {
        // Keeps questions without answers away from the share comparison below.
        if (q.shown <= 0) continue;
        TeacherQuestion question;
        question.id = q.questionId;
        // The report's group wins; the banks are asked only when it is 0. If they answer 0 too,
        // the topic stays empty.
        question.groupId = q.groupId ? q.groupId : words.groupOf(q.questionId);
        question.topic = question.groupId ? groupName(words, question.groupId) : std::string();
        question.statement = words.statement(q.questionId);
        question.shown = q.shown;
        question.right = q.right;
        question.wrong = q.commonestWrong;
        question.wrongCount = q.commonestWrongCount;
        if (q.commonestWrong) question.wrongText = words.answerText(q.questionId, q.commonestWrong);
        view.questions.push_back(std::move(question));
    }
    std::stable_sort(view.questions.begin(), view.questions.end(),
                     [](const TeacherQuestion& a, const TeacherQuestion& b) {
                         if (harder(a.right, a.shown, b.right, b.shown)) return true;
                         if (harder(b.right, b.shown, a.right, a.shown)) return false;
                         // Of two alike, the one more students saw says more.
                         if (a.shown != b.shown) return a.shown > b.shown;
                         // The id settles full ties, so the order does not depend on the report's.
                         return a.id < b.id;
                     });
    return view;
}

}  // namespace server
