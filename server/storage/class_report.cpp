/*
 * Folds a class's results into a teacher's sums in one pass. Each result feeds its student's tally
 * and the topic tallies of the student and the class, then the tallies of its questions when it
 * has answer lines. Ordered maps hold the tallies, so the lists come out sorted with no separate
 * sort. The results move into the report only after the pass, which reads them by reference.
 */
#include "server/storage/class_report.h"

#include <array>
#include <map>
#include <tuple>

#include "core/class_answers.h"
#include "server/api/class_fields.h"
#include "server/api/url_decoding.h"

namespace server {

namespace {

constexpr std::size_t kChoices = 4;

// Id tallies by group id, then name tallies of older games by name.
class Tallies {
public:
    void add(const TopicLine& line) {
        // An id and a name never share a tally: "1/2 1" counts under group 1, while "1/2
        // Astronomia" has id 0 and counts under its name.
        GroupTally& tally = line.groupId != 0 ? byId_[line.groupId] : byName_[line.name];
        tally.groupId = line.groupId;
        if (line.groupId == 0) tally.legacyName = line.name;
        tally.right += line.right;
        tally.shown += line.shown;
    }

    std::vector<GroupTally> list() const {
        std::vector<GroupTally> out;
        for (const auto& [id, tally] : byId_) out.push_back(tally);
        for (const auto& [name, tally] : byName_) out.push_back(tally);
        return out;
    }

private:
    std::map<std::int32_t, GroupTally> byId_;
    std::map<std::string, GroupTally> byName_;
};

struct QuestionTally {
    std::int64_t shown = 0;
    std::int64_t right = 0;
    std::array<std::int64_t, kChoices> wrong{};
};

struct StudentTally {
    StudentReport report;
    Tallies topics;
};

// The better of two results: the lower Score, then the lower Time, then the earlier.
bool better(const RankingRecord& a, const RankingRecord& b) {
    // A later field matters only when the earlier ones are equal, so 250 in 24000 beats 250 in
    // 25000 whatever the ids.
    return std::tie(a.fields.score, a.fields.time, a.id) < std::tie(b.fields.score, b.fields.time, b.id);
}

std::vector<TopicLine> topicLines(const ClassResult& result) {
    if (!result.topics) return {};
    auto lines = parseTopicLines(*result.topics);
    return lines.ok() ? std::move(*lines.value) : std::vector<TopicLine>{};
}

// "right/shown", or nothing from a result without one.
std::pair<std::int64_t, std::int64_t> ratioCounts(const RankingRecord& record) {
    // "2/3" gives 2 and 3. If either half does not read, both are dropped, so the sums never gain
    // a right count without its shown count.
    if (!record.fields.ratio) return {0, 0};
    const std::string_view ratio = *record.fields.ratio;
    const std::size_t slash = ratio.find('/');
    if (slash == std::string_view::npos) return {0, 0};
    auto right = parseDecimal(ratio.substr(0, slash));
    auto shown = parseDecimal(ratio.substr(slash + 1));
    if (!right || !shown) return {0, 0};
    return {*right, *shown};
}

}  // namespace

ClassReport buildClassReport(ClassSnapshot snapshot) {
    ClassReport report;
    report.info = std::move(snapshot.info);
    report.revision = snapshot.revision;
    std::map<std::pair<std::string, std::string>, StudentTally> students;
    std::map<std::int32_t, QuestionTally> questions;
    Tallies classTopics;
    for (const ClassResult& result : snapshot.results) {
        const NewRecord& fields = result.record.fields;
        StudentTally& student = students[{fields.user, fields.institute}];
        StudentReport& s = student.report;
        // Must come before the attempts are counted: at 0 the best is still an empty record and
        // may not be compared.
        if (s.attempts == 0 || better(result.record, s.best)) s.best = result.record;
        if (s.attempts == 0) {
            s.user = fields.user;
            s.institute = fields.institute;
            // The country of the student's first result in the snapshot stays, even if a later one
            // differs.
            s.country = fields.country;
        }
        ++s.attempts;
        const auto [right, shown] = ratioCounts(result.record);
        s.right += right;
        s.shown += shown;
        for (const TopicLine& line : topicLines(result)) {
            student.topics.add(line);
            classTopics.add(line);
        }
        // Only the question sums are skipped; the result's ratio and topics are already counted.
        if (!result.answers) continue;
        for (const core::QuestionAnswer& answer : core::parseAnswers(*result.answers).value_or(std::vector<core::QuestionAnswer>{})) {
            QuestionTally& q = questions[answer.questionId];
            ++q.shown;
            if (answer.right) {
                ++q.right;
            } else if (answer.choice != 0) {
                // Needs a letter from 'a' to 'd': 'c' goes to slot 2. A question left unanswered
                // has choice 0 and counts as shown only.
                ++q.wrong[static_cast<std::size_t>(answer.choice - 'a')];
            }
        }
    }
    report.results = std::move(snapshot.results);
    for (auto& [key, student] : students) {
        student.report.topics = student.topics.list();
        report.students.push_back(std::move(student.report));
    }
    for (const auto& [id, tally] : questions) {
        QuestionReport q{id, 0, tally.shown, tally.right, 0, 0};
        for (std::size_t c = 0; c < kChoices; ++c) {
            // Strictly greater, so a tie keeps the earlier letter: with b and c once each, b
            // stays. All zeros leave the letter at 0.
            if (tally.wrong[c] > q.commonestWrongCount) {
                q.commonestWrong = static_cast<char>('a' + c);
                q.commonestWrongCount = tally.wrong[c];
            }
        }
        report.questions.push_back(q);
    }
    report.topics = classTopics.list();
    return report;
}

core::ClassSettings storedClassSettings(const std::optional<std::string>& json) {
    if (!json) return {};
    return core::parseClassSettings(*json).value_or(core::ClassSettings{});
}

}  // namespace server
