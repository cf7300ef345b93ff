// The teacher's page as JSON: the same data the page shows, names in the asked language.
#include "core/class_settings.h"
#include "server/api/columns.h"
#include "server/api/json_writer.h"
#include "server/page/teacher_page.h"

namespace server {

namespace {

// Writes one JSON object into a shared string: the constructor opens the brace and the destructor
// closes it, so the object lasts as long as the variable's scope. A nested object must go out of
// scope before its parent gets another member, or their texts interleave.
class Members {
public:
    explicit Members(std::string& out) : out_(out) { out_ += '{'; }
    ~Members() { out_ += '}'; }
    // A copy would append a second closing brace when destroyed.
    Members(const Members&) = delete;
    Members& operator=(const Members&) = delete;

    // Writes a comma unless this is the first member, then the quoted key and the colon, and hands
    // back the buffer. The caller must append exactly one value to it.
    std::string& name(std::string_view member) {
        if (!first_) out_ += ',';
        first_ = false;
        appendJsonString(out_, member);
        out_ += ':';
        return out_;
    }
    void text(std::string_view member, std::string_view value) { appendJsonString(name(member), value); }
    void number(std::string_view member, std::int64_t value) { name(member) += std::to_string(value); }
    void flag(std::string_view member, bool value) { name(member) += value ? "true" : "false"; }
    // The value goes in unescaped, so it must already be valid JSON, such as null or the settings
    // text.
    void raw(std::string_view member, std::string_view json) { name(member) += json; }

private:
    std::string& out_;
    bool first_ = true;
};

// Places the brackets and commas. `write` is given the item but no buffer, so it must itself
// append one value to the same string as `out`. An empty list gives [].
template <class Items, class Write>
void appendArray(std::string& out, const Items& items, Write&& write) {
    out += '[';
    bool first = true;
    for (const auto& item : items) {
        if (!first) out += ',';
        first = false;
        write(item);
    }
    out += ']';
}

// Serves a student's topics and the class's alike: `whole` adds the percentage, the student count
// and the ranked flag, which a single student's tally goes without. Group id 0 becomes null, so a
// reader cannot take it for a real id.
void appendTally(std::string& out, const TeacherTopic& topic, bool whole) {
    Members m(out);
    if (topic.groupId) {
        m.number("group", topic.groupId);
    } else {
        m.raw("group", "null");
    }
    m.text("name", topic.name);
    m.number("right", topic.right);
    m.number("shown", topic.shown);
    if (!whole) return;
    m.number("percent", percentRight(topic.right, topic.shown));
    m.number("students", topic.students);
    m.flag("ranked", topic.ranked);
}

}  // namespace

std::string teacherJson(const TeacherView& view) {
    std::string out;
    {
        // The block around this object ends before the return, so the last closing brace is
        // already in `out` when it is handed back.
        Members m(out);
        m.text("code", view.info.code);
        m.text("name", view.info.name);
        m.flag("open", view.info.open());
        m.number("createdAt", view.info.createdAt);
        if (view.info.closedAt) {
            m.number("closedAt", *view.info.closedAt);
        } else {
            m.raw("closedAt", "null");
        }
        m.number("results", view.results);
        m.raw("settings", core::classSettingsJson(view.info.settings));
        // m.name returns `out` itself, so what the lambda writes through its captured `out` lands
        // inside this array.
        appendArray(m.name("groups"), view.groups, [&](const TeacherChoice& g) {
            Members group(out);
            group.number("id", g.id);
            group.text("name", g.name);
            group.flag("chosen", g.chosen);
        });
        appendArray(m.name("students"), view.students, [&](const TeacherStudent& s) {
            Members student(out);
            student.text(columnName(Column::User), s.user);
            student.text(columnName(Column::Institute), s.institute);
            student.text(columnName(Column::Country), s.country);
            student.number("attempts", s.attempts);
            {
                // Its own block closes this object before `right` is added to the student.
                Members best(student.name("best"));
                best.number(columnName(Column::Score), s.best.fields.score);
                best.number(columnName(Column::Time), s.best.fields.time);
                best.number(columnName(Column::Dificulty), s.best.fields.dificulty);
                if (s.best.fields.ratio) {
                    best.text(columnName(Column::Ratio), *s.best.fields.ratio);
                } else {
                    best.raw(columnName(Column::Ratio), "null");
                }
            }
            student.number("right", s.right);
            student.number("shown", s.shown);
            appendArray(student.name("topics"), s.topics, [&](const TeacherTopic& t) { appendTally(out, t, false); });
        });
        appendArray(m.name("questions"), view.questions, [&](const TeacherQuestion& q) {
            Members question(out);
            question.number("id", q.id);
            question.number("group", q.groupId);
            question.text("topic", q.topic);
            question.text("statement", q.statement);
            question.number("right", q.right);
            question.number("shown", q.shown);
            // 0 marks a question without a wrong answer to report; the whole object then becomes
            // null rather than holding a zero character.
            if (q.wrong) {
                Members wrong(question.name("commonestWrong"));
                wrong.text("choice", std::string(1, q.wrong));
                wrong.text("text", q.wrongText);
                wrong.number("count", q.wrongCount);
            } else {
                question.raw("commonestWrong", "null");
            }
        });
        appendArray(m.name("topics"), view.topics, [&](const TeacherTopic& t) { appendTally(out, t, true); });
        {
            // Sends the ranking thresholds along, so a reader of the JSON can explain `ranked`
            // without knowing them beforehand.
            Members rule(m.name("rankedTopics"));
            rule.number("answers", kRankedTopicAnswers);
            rule.number("students", kRankedTopicStudents);
        }
    }
    return out;
}

}  // namespace server
