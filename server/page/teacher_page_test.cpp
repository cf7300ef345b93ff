/*
 * Checks the teacher's page from a class report to the finished text. The fixtures report() and
 * words() stand for the stored results and the question banks; buildTeacherView joins them, and
 * the tests look at the view itself, at the HTML and at the JSON. The expected values follow from
 * the fixtures' numbers, so changing one tally moves ranks, percentages and sums in several tests.
 */
#include "server/page/teacher_page.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <regex>

#include "server/page/leaderboard_page.h"
#include "server/page/teacher_view.h"

namespace server {
namespace {

using nlohmann::json;

constexpr std::string_view kLink = "/teacher/tok";

// A small bank of three topics and two statements. The maps are static, so the lambdas can use
// them without a capture after this function has returned.
BankWords words() {
    static const std::map<std::int32_t, std::string> groups = {{1, "Astronomy"}, {2, "Biology"}, {3, "Chemistry"}};
    static const std::map<std::int32_t, std::string> statements = {{101, "Which planet is red?"},
                                                                   {201, "What do <cells> hold?"}};
    BankWords w;
    w.groupName = [](std::int32_t g) { return groups.contains(g) ? groups.at(g) : std::string(); };
    w.statement = [](std::int32_t q) { return statements.contains(q) ? statements.at(q) : std::string(); };
    w.answerText = [](std::int32_t q, char c) { return "answer " + std::string(1, c) + " of " + std::to_string(q); };
    // The hundreds of an id give its topic: 201 belongs to 2, while 999 would give 9 and so
    // becomes 0. 305 has a topic but no statement, which is the case of a question the banks lack.
    w.groupOf = [](std::int32_t q) { return q / 100 <= 3 ? q / 100 : 0; };
    w.groups = {1, 2, 3};
    w.levels = {1, 2, 3};
    return w;
}

// `legacy` is the name used with group 0, where no id can supply one.
GroupTally tally(std::int32_t group, std::int64_t right, std::int64_t shown, std::string legacy = {}) {
    return {group, std::move(legacy), right, shown};
}

// Adds up the student's right and shown answers from the topics, so these totals cannot disagree
// with the tallies. Ana's come to 17 of 67.
StudentReport student(std::string user, std::vector<GroupTally> topics) {
    StudentReport s;
    s.user = std::move(user);
    s.institute = "Escola Azul";
    s.country = "Brasil";
    s.attempts = 2;
    // Reads the fields of `s`, as `user` has already been moved from.
    s.best.fields = {s.user, s.institute, s.country, 95, 9000, 2, "20/23"};
    for (const auto& t : topics) {
        s.right += t.right;
        s.shown += t.shown;
    }
    // Must come after the loop, which still reads `topics`.
    s.topics = std::move(topics);
    return s;
}

// Astronomy: 30 answers from two students, 60 % right. Biology: 24 from two, 25 %.
// Chemistry: 40 from one student, 10 %: below the rule, however hard it looks.
// An older game's name line: 5 answers.
ClassReport report() {
    ClassReport r;
    r.info.code = "K7QM4P";
    r.info.name = "7B <Science>";
    r.info.createdAt = 1798106400;
    r.info.settings = {{1, 2}, 2, {1}, {101, 201, 305}, 3};
    r.students = {student("Ana", {tally(1, 10, 15), tally(2, 3, 12), tally(3, 4, 40)}),
                  student("Bea", {tally(1, 8, 15), tally(2, 3, 12), tally(0, 4, 5, "Astronomia")})};
    // These totals are written by hand and must match the students above: Astronomy is 10 + 8 of
    // 15 + 15, Biology 3 + 3 of 12 + 12.
    r.topics = {tally(1, 18, 30), tally(2, 6, 24), tally(3, 4, 40), tally(0, 4, 5, "Astronomia")};
    // After the id come shown, right, the commonest wrong letter and its count in the last four
    // places: 201 was shown 4 times, answered right once, and b was chosen twice. 999 was never
    // shown.
    r.questions = {{101, 0, 4, 3, 'c', 1}, {201, 0, 4, 1, 'b', 2}, {305, 0, 2, 2, 0, 0}, {999, 0, 0, 0, 0, 0}};
    // Two students with two attempts each make four results; the tests use just their count.
    r.results.resize(4);
    return r;
}

// Covers both halves of the rule: Chemistry has 40 answers but one student, Astronomia 5 answers
// from one. Biology at 25 % precedes Astronomy at 60 %, and the unranked pair follows by name
// although Chemistry has the lowest share.
TEST(TeacherView, RanksOnlyTopicsWithEnoughAnswersFromEnoughStudents) {
    TeacherView view = buildTeacherView(report(), words());
    std::vector<std::pair<std::string, bool>> topics;
    for (const auto& t : view.topics) topics.emplace_back(t.name, t.ranked);
    EXPECT_EQ(topics, (std::vector<std::pair<std::string, bool>>{
                          {"Biology", true}, {"Astronomy", true}, {"Astronomia", false}, {"Chemistry", false}}));
    EXPECT_EQ(view.topics[0].students, 2);
    EXPECT_EQ(view.topics[3].students, 1);
    EXPECT_EQ(view.students[1].topics[2].name, "Astronomia");
}

// The shares are 1 of 4 for 201, 3 of 4 for 101 and 2 of 2 for 305, which gives the expected
// order.
TEST(TeacherView, NamesEachQuestionFromTheBanksHardestFirst) {
    TeacherView view = buildTeacherView(report(), words());
    // ASSERT rather than EXPECT, because the lines below index into the list and must not run if
    // it is shorter.
    ASSERT_EQ(view.questions.size(), 3u);  // one never shown is left out
    EXPECT_EQ(view.questions[0].id, 201);
    EXPECT_EQ(view.questions[0].statement, "What do <cells> hold?");
    EXPECT_EQ(view.questions[0].topic, "Biology");
    EXPECT_EQ(view.questions[0].wrongText, "answer b of 201");
    EXPECT_EQ(view.questions[1].id, 101);
    EXPECT_EQ(view.questions[2].id, 305);
    EXPECT_EQ(view.questions[2].statement, "");
    EXPECT_EQ(view.questions[2].wrong, 0);
    // The form offers every topic of the banks, the class's ticked.
    ASSERT_EQ(view.groups.size(), 3u);
    EXPECT_TRUE(view.groups[0].chosen);
    EXPECT_FALSE(view.groups[2].chosen);
}

// Each language is checked for its own wording, and the markup rules are checked again for each.
// The class name and one statement contain angle brackets, so a missing escape would show up as a
// tag.
TEST(TeacherPage, ShowsTheClassInEachLanguageWithStoredTextsEscaped) {
    const TeacherView view = buildTeacherView(report(), words());
    struct Case {
        PageLanguage language;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {PageLanguage::EN, {"<html lang=\"en\">", "Normal", "Level 1 (basic)", "Yes: 3 questions", "Close the class",
                            "Question 305 (not in the question banks)", "at least 20 answers from at least 2 students"}},
        {PageLanguage::PT, {"<html lang=\"pt\">", "Código da turma", "Nível 1 (básico)", "Sim: 3 perguntas",
                            "Encerrar a turma", "Pergunta 305", "pelo menos 20 respostas de pelo menos 2 alunos"}},
        {PageLanguage::SP, {"<html lang=\"es\">", "Código de la clase", "Nivel 1 (básico)", "Sí: 3 preguntas",
                            "Cerrar la clase", "Pregunta 305", "al menos 20 respuestas de al menos 2 estudiantes"}},
    };
    for (const auto& c : cases) {
        const std::string html = teacherPageHtml(teacherTexts(c.language), view, kLink);
        for (const auto& w : c.words) EXPECT_NE(html.find(w), std::string::npos) << w;
        // The page has no brace of its own, so one in the output can only come from a text or a
        // stored value.
        EXPECT_EQ(html.find('{'), std::string::npos) << "a text left a blank unfilled";
        EXPECT_NE(html.find("7B &lt;Science&gt;"), std::string::npos);
        EXPECT_NE(html.find("What do &lt;cells&gt; hold?"), std::string::npos);
        EXPECT_EQ(html.find("<Science>"), std::string::npos);
        // The policy allows no inline code: no script, no style attribute, no handler.
        EXPECT_EQ(html.find("<script"), std::string::npos);
        EXPECT_EQ(html.find("style="), std::string::npos);
        // Matches a space followed by a name such as onclick and an equals sign, the form of an
        // inline handler.
        EXPECT_FALSE(std::regex_search(html, std::regex(R"(\son[a-z]+=)")));
    }
}

TEST(TeacherPage, FormsPostToThePageAndKeepTheSettingsTicked) {
    const std::string html = teacherPageHtml(teacherTexts(PageLanguage::PT), buildTeacherView(report(), words()),
                                             kLink, {"Nada mudou", false});
    EXPECT_NE(html.find("<form method=\"post\" action=\"/teacher/tok?lang=PT\""), std::string::npos);
    EXPECT_NE(html.find("name=\"group\" value=\"1\" checked"), std::string::npos);
    // The bracket straight after the value proves that this box is not checked.
    EXPECT_NE(html.find("name=\"group\" value=\"3\">"), std::string::npos);
    EXPECT_NE(html.find("name=\"chances\" value=\"2\" checked"), std::string::npos);
    EXPECT_NE(html.find("name=\"level\" value=\"1\" checked"), std::string::npos);
    EXPECT_NE(html.find("name=\"same\" value=\"1\" checked"), std::string::npos);
    EXPECT_NE(html.find("name=\"action\" value=\"close\""), std::string::npos);
    EXPECT_NE(html.find("role=\"status\">Nada mudou</p>"), std::string::npos);
    EXPECT_NE(html.find("href=\"/teacher/tok.csv?lang=PT\""), std::string::npos);

    // A closing time is what turns the class closed; the page must then offer reopening and no
    // closing.
    ClassReport closed = report();
    closed.info.closedAt = closed.info.createdAt + 60;
    const std::string reopen = teacherPageHtml(teacherTexts(PageLanguage::EN), buildTeacherView(closed, words()),
                                               kLink, {"Choose a difficulty", true});
    EXPECT_NE(reopen.find("name=\"action\" value=\"reopen\""), std::string::npos);
    EXPECT_EQ(reopen.find("value=\"close\""), std::string::npos);
    EXPECT_NE(reopen.find("role=\"alert\">Choose a difficulty</p>"), std::string::npos);
}

// Objects are compared as parsed JSON, so the order of members does not matter, but a missing or
// an extra one fails.
TEST(TeacherPage, JsonHoldsTheSameData) {
    json j = json::parse(teacherJson(buildTeacherView(report(), words())));
    EXPECT_EQ(j["code"], "K7QM4P");
    EXPECT_EQ(j["open"], true);
    EXPECT_EQ(j["closedAt"], nullptr);
    EXPECT_EQ(j["results"], 4);
    EXPECT_EQ(j["settings"], json::parse(R"({"groups":[1,2],"chances":2,"levels":[1],"questions":[101,201,305],"revision":3})"));
    EXPECT_EQ(j["students"][0]["user"], "Ana");
    EXPECT_EQ(j["students"][0]["best"], json::parse(R"({"Score":95,"Time":9000,"Dificulty":2,"ratio":"20/23"})"));
    EXPECT_EQ(j["students"][0]["right"], 17);
    // A student's topic has no percent, students or ranked member, unlike the class topic checked
    // below, and group 0 arrives as null.
    EXPECT_EQ(j["students"][1]["topics"][2], json::parse(R"({"group":null,"name":"Astronomia","right":4,"shown":5})"));
    EXPECT_EQ(j["questions"][0]["statement"], "What do <cells> hold?");
    EXPECT_EQ(j["questions"][0]["commonestWrong"], json::parse(R"({"choice":"b","text":"answer b of 201","count":2})"));
    EXPECT_EQ(j["questions"][2]["commonestWrong"], nullptr);
    EXPECT_EQ(j["topics"][0], json::parse(R"({"group":2,"name":"Biology","right":6,"shown":24,"percent":25,"students":2,"ranked":true})"));
    EXPECT_EQ(j["rankedTopics"], json::parse(R"({"answers":20,"students":2})"));
}

TEST(TeacherPage, TheBadLinkPageNamesNoClass) {
    for (PageLanguage language : kPageLanguages) {
        const std::string html = teacherBadLinkHtml(teacherTexts(language));
        // The expected text is escaped just as the page does it, so a translation with a quote or
        // an ampersand still matches.
        EXPECT_NE(html.find(htmlEscape(teacherTexts(language).badLink)), std::string::npos);
        EXPECT_EQ(html.find("K7QM4P"), std::string::npos);
    }
}

}  // namespace
}  // namespace server
