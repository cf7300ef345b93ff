/*
 * Builds the teacher's page as one HTML string. teacherPageHtml writes the head, the header with
 * its links and an optional notice, then calls the append functions, which each add one complete
 * section to the same string. The view arrives already sorted and counted; the code here formats
 * it and relies on its order. Stored names and translated texts pass through esc at the point
 * where they enter the markup, so values travel raw between functions unless a parameter is named
 * as HTML.
 */
#include "server/page/teacher_page.h"

#include "server/api/utc_time.h"
#include "server/page/leaderboard_page.h"

namespace server {

namespace {

// First-strong isolate and pop directional isolate: invisible characters that keep a name's
// writing direction from reordering the text around it.
constexpr const char* kIsolateStart = "\u2068";
constexpr const char* kIsolateEnd = "\u2069";
constexpr const char* kStylePath = "/teacher-page.css";
constexpr int kPercent = 100;
// Easy has the larger number of chances, so it is the upper bound of the range and hard the lower
// one.
constexpr std::int32_t kEasyChances = core::kClassChancesEasy;
constexpr std::int32_t kHardChances = core::kClassChancesHard;

std::string esc(std::string_view text) { return htmlEscape(text); }

// 18 right of 30 shown gives "18/30 (60%)". The result holds digits and fixed signs only, so
// callers insert it without escaping.
std::string share(std::int64_t right, std::int64_t shown) {
    return std::to_string(right) + "/" + std::to_string(shown) + " (" + std::to_string(percentRight(right, shown)) +
           "%)";
}

// Takes the title raw and escapes it here; a caller that escapes first would show entities in the
// browser's tab.
std::string pageHead(const TeacherTexts& texts, const std::string& title) {
    const PageTexts& page = *texts.board->page;
    // The link is the page's secret: no address of it leaves with a request for anything else.
    return "<!DOCTYPE html>\n<html lang=\"" + std::string(page.htmlLang) + "\">\n<head>\n<meta charset=\"utf-8\">\n" +
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
           "<meta name=\"referrer\" content=\"no-referrer\">\n<title>" +
           esc(title) + "</title>\n<link rel=\"stylesheet\" href=\"" + kStylePath + "\">\n</head>\n";
}

// Links the page to itself in each language. `link` must carry no query of its own, since ?lang=
// is appended straight to it. The current language is found by its code and marked with
// aria-current.
void appendLanguages(std::string& out, const PageTexts& current, std::string_view link) {
    out += "<nav class=\"languages\" aria-label=\"" + esc(current.languages) + "\">";
    for (PageLanguage language : kPageLanguages) {
        const PageTexts& texts = pageTexts(language);
        out += "<a href=\"" + esc(link) + "?lang=" + std::string(texts.code) + "\" hreflang=\"" +
               std::string(texts.htmlLang) + "\"" + (texts.code == current.code ? " aria-current=\"page\"" : "") +
               ">" + std::string(texts.code) + "</a>";
    }
    out += "</nav>\n";
}

// The term is escaped here but the detail is inserted as it stands, because some details are
// lists. Callers must escape any text they put in it.
void appendTerm(std::string& out, std::string_view term, const std::string& detailHtml) {
    out += "<div><dt>" + esc(term) + "</dt><dd>" + detailHtml + "</dd></div>";
}

// view.groups also holds topics the class does not use, as the form needs them, so the summary
// filters by `chosen`.
std::string groupList(const TeacherView& view) {
    std::string out = "<ul class=\"inline\">";
    for (const auto& group : view.groups) {
        if (group.chosen) out += "<li><bdi>" + esc(group.name) + "</bdi></li>";
    }
    return out + "</ul>";
}

// An empty list of levels means no restriction, so it is written as every level instead of an
// empty list.
std::string levelList(const TeacherTexts& texts, const TeacherView& view) {
    if (view.info.settings.levels.empty()) return esc(texts.everyLevel);
    std::string out = "<ul class=\"inline\">";
    for (std::int32_t level : view.info.settings.levels) out += "<li>" + esc(levelName(texts, level)) + "</li>";
    return out + "</ul>";
}

// Shows the current settings, then a form with a single button that closes an open class or
// reopens a closed one. `action` arrives raw and is escaped in the attribute.
void appendSettings(std::string& out, const TeacherTexts& texts, const TeacherView& view, std::string_view action) {
    const core::ClassSettings& settings = view.info.settings;
    out += "<section id=\"settings\" aria-labelledby=\"settings-title\">\n<h2 id=\"settings-title\">" +
           esc(texts.settings) + "</h2>\n<dl class=\"settings\">";
    appendTerm(out, texts.topics, groupList(view));
    appendTerm(out, texts.board->difficulty, esc(chancesName(texts, settings.chances)));
    appendTerm(out, texts.levels, levelList(texts, view));
    // An empty question list means the class has no fixed set; otherwise its size fills the blank
    // in the text.
    appendTerm(out, texts.sameQuestions,
               esc(settings.questions.empty() ? std::string(texts.sameNo)
                                              : fillIn(texts.sameYes, {std::to_string(settings.questions.size())})));
    appendTerm(out, texts.revision, std::to_string(settings.revision));
    appendTerm(out, texts.createdAt, esc(utcText(view.info.createdAt, "%Y-%m-%d %H:%M")));
    out += "</dl>\n";
    // Read once so that the form's style, hidden action, hint and button agree on the same state.
    const bool open = view.info.open();
    out += "<form method=\"post\" action=\"" + esc(action) + "\" class=\"state-change" +
           std::string(open ? "" : " reopen") + "\">";
    out += "<input type=\"hidden\" name=\"action\" value=\"" + std::string(open ? "close" : "reopen") + "\">";
    out += "<p>" + esc(open ? texts.closeHint : texts.reopenHint) + "</p>";
    out += "<button type=\"submit\">" + esc(open ? texts.closeClass : texts.reopenClass) + "</button></form>\n";
    out += "</section>\n";
}

void appendStudents(std::string& out, const TeacherTexts& texts, const TeacherView& view) {
    const PageTexts& page = *texts.board->page;
    out += "<section id=\"students\" aria-labelledby=\"students-title\">\n<h2 id=\"students-title\">" +
           esc(texts.studentsTitle) + " (" + std::to_string(view.students.size()) + ")</h2>\n";
    // The early return has to close the section itself, since the closing tags at the end are
    // skipped.
    if (view.students.empty()) {
        out += "<p class=\"empty\">" + esc(texts.noStudents) + "</p>\n</section>\n";
        return;
    }
    out += "<div class=\"table\"><table>\n<thead><tr><th scope=\"col\">" + esc(page.name) + "</th><th scope=\"col\">" +
           esc(page.institute) + "</th><th scope=\"col\">" + esc(page.country) + "</th><th scope=\"col\">" +
           esc(texts.attempts) + "</th><th scope=\"col\">" + esc(texts.best) + "</th><th scope=\"col\">" +
           esc(texts.rightAnswers) + "</th><th scope=\"col\">" + esc(texts.topics) + "</th></tr></thead>\n<tbody>";
    for (const auto& s : view.students) {
        const NewRecord& best = s.best.fields;
        out += "<tr><th scope=\"row\"><bdi>" + esc(s.user) + "</bdi></th><td><bdi>" + esc(s.institute) +
               "</bdi></td><td><bdi>" + esc(s.country) + "</bdi></td><td class=\"number\">" +
               std::to_string(s.attempts) + "</td><td class=\"number\">" + clockText(best.score) + " \u00b7 " +
               esc(difficultyName(*texts.board, best.dificulty)) +
               (best.ratio ? " \u00b7 " + esc(*best.ratio) : std::string()) + "</td><td class=\"number\">" +
               share(s.right, s.shown) + "</td><td><ul class=\"tallies\">";
        for (const auto& t : s.topics) {
            out += "<li><bdi>" + esc(t.name) + "</bdi> " + std::to_string(t.right) + "/" + std::to_string(t.shown) +
                   "</li>";
        }
        out += "</ul></td></tr>\n";
    }
    out += "</tbody></table></div>\n</section>\n";
}

void appendTopics(std::string& out, const TeacherTexts& texts, const TeacherView& view) {
    out += "<section id=\"hardest\" aria-labelledby=\"hardest-title\">\n<h2 id=\"hardest-title\">" +
           esc(texts.hardestTitle) + "</h2>\n<p class=\"rule\">" +
           esc(fillIn(texts.hardestRule,
                      {std::to_string(kRankedTopicAnswers), std::to_string(kRankedTopicStudents)})) +
           "</p>\n";
    if (view.topics.empty()) {
        out += "<p class=\"empty\">" + esc(texts.board->noTopics) + "</p>\n</section>\n";
        return;
    }
    out += "<div class=\"table\"><table>\n<thead><tr><th scope=\"col\">#</th><th scope=\"col\">" + esc(texts.topic) +
           "</th><th scope=\"col\">" + esc(texts.rightAnswers) + "</th><th scope=\"col\">" +
           esc(texts.studentsTitle) + "</th></tr></thead>\n<tbody>";
    // Counts ranked topics only, so the numbers stay 1, 2, 3 whatever else the list holds. It
    // relies on view.topics having the ranked ones first, hardest at the top; in another order the
    // wrong row would be marked.
    int rank = 0;
    for (const auto& t : view.topics) {
        if (t.ranked) ++rank;
        // The first ranked row gets the `hardest` class, later ranked rows none. An unranked row
        // gets its own class and the too-few text in place of a number.
        out += std::string("<tr") + (t.ranked ? (rank == 1 ? " class=\"hardest\"" : "") : " class=\"unranked\"") +
               "><td class=\"number\">" + (t.ranked ? std::to_string(rank) : esc(texts.tooFew)) +
               "</td><th scope=\"row\"><bdi>" + esc(t.name) + "</bdi></th><td class=\"number\">" +
               share(t.right, t.shown) + "</td><td class=\"number\">" + std::to_string(t.students) + "</td></tr>\n";
    }
    out += "</tbody></table></div>\n</section>\n";
}

void appendQuestions(std::string& out, const TeacherTexts& texts, const TeacherView& view) {
    out += "<section id=\"questions\" aria-labelledby=\"questions-title\">\n<h2 id=\"questions-title\">" +
           esc(texts.questionsTitle) + " (" + std::to_string(view.questions.size()) + ")</h2>\n";
    if (view.questions.empty()) {
        out += "<p class=\"empty\">" + esc(texts.noQuestions) + "</p>\n</section>\n";
        return;
    }
    out += "<div class=\"table\"><table>\n<thead><tr><th scope=\"col\">" + esc(texts.question) +
           "</th><th scope=\"col\">" + esc(texts.topic) + "</th><th scope=\"col\">" + esc(texts.rightAnswers) +
           "</th><th scope=\"col\">" + esc(texts.commonestWrong) + "</th></tr></thead>\n<tbody>";
    for (const auto& q : view.questions) {
        // A question missing from the banks has an empty statement; a text naming its id stands
        // in, so the row still says which question it is.
        const std::string statement =
            q.statement.empty() ? fillIn(texts.unknownQuestion, {std::to_string(q.id)}) : q.statement;
        out += "<tr><th scope=\"row\"><span class=\"id\">" + std::to_string(q.id) + "</span> <bdi>" + esc(statement) +
               "</bdi></th><td><bdi>" + esc(q.topic) + "</bdi></td><td class=\"number\">" + share(q.right, q.shown) +
               "</td><td>";
        // `wrong` is a letter, or 0 when nobody chose a wrong answer. The test comes first because
        // a zero character must not be written into the page.
        if (q.wrong) {
            out += "<span class=\"letter\">" + std::string(1, q.wrong) + ")</span> <bdi>" + esc(q.wrongText) +
                   "</bdi> <span class=\"count\">(" + std::to_string(q.wrongCount) + "\u00d7)</span>";
        } else {
            out += esc(texts.noneWrong);
        }
        out += "</td></tr>\n";
    }
    out += "</tbody></table></div>\n</section>\n";
}

// One checkbox or radio button with its label. The label is escaped here, while `type` and `name`
// go in as they are and so must be plain literals.
void appendChoice(std::string& out, const char* type, const char* name, std::int32_t value, const std::string& label,
                  bool checked) {
    out += "<label><input type=\"" + std::string(type) + "\" name=\"" + name + "\" value=\"" + std::to_string(value) +
           "\"" + (checked ? " checked" : "") + "> <bdi>" + esc(label) + "</bdi></label>";
}

// The form that changes the settings, filled with the present ones. Its hidden `action` value
// tells this post from the close and reopen form, which goes to the same address. Checkboxes of
// one list share a name, so the browser sends one pair for each ticked box and nothing for the
// others.
void appendForm(std::string& out, const TeacherTexts& texts, const TeacherView& view, std::string_view action) {
    const core::ClassSettings& settings = view.info.settings;
    out += "<section id=\"change\" aria-labelledby=\"change-title\">\n<h2 id=\"change-title\">" +
           esc(texts.changeTitle) + "</h2>\n<p>" + esc(texts.changeHint) + "</p>\n";
    out += "<form method=\"post\" action=\"" + esc(action) + "\" class=\"settings-form\">";
    out += "<input type=\"hidden\" name=\"action\" value=\"settings\">\n";
    out += "<fieldset><legend>" + esc(texts.topics) + "</legend>";
    for (const auto& group : view.groups) appendChoice(out, "checkbox", "group", group.id, group.name, group.chosen);
    out += "</fieldset>\n<fieldset><legend>" + esc(texts.board->difficulty) + "</legend>";
    // Counts down so that the easiest choice comes first. If the class's chances lie outside this
    // range, no radio button is checked.
    for (std::int32_t chances = kEasyChances; chances >= kHardChances; --chances) {
        appendChoice(out, "radio", "chances", chances, std::string(chancesName(texts, chances)),
                     settings.chances == chances);
    }
    out += "</fieldset>\n<fieldset><legend>" + esc(texts.levels) + "</legend>";
    for (const auto& level : view.levels) {
        // A level's choice carries no name of its own, so the label comes from levelName.
        appendChoice(out, "checkbox", "level", level.id, levelName(texts, level.id), level.chosen);
    }
    out += "<p class=\"hint\">" + esc(texts.levelsHint) + "</p></fieldset>\n";
    // Ticked when the class already has a fixed set of questions. The box sends just a 1, not the
    // questions themselves.
    out += "<label class=\"same\"><input type=\"checkbox\" name=\"same\" value=\"1\"" +
           std::string(settings.questions.empty() ? "" : " checked") + "> " + esc(texts.sameLabel) + "</label>\n";
    out += "<button type=\"submit\">" + esc(texts.save) + "</button></form>\n</section>\n";
}

}  // namespace

// Multiplies before dividing, as an integer division first would give 0 for any share below one. 2
// of 3 gives 200 / 3 = 66, with the fraction dropped.
int percentRight(std::int64_t right, std::int64_t shown) {
    return shown > 0 ? static_cast<int>(right * kPercent / shown) : 0;
}

// The names are stored from easy to hard while chances fall, hence the subtraction: with easy at
// 3, chances 3, 2 and 1 read entries 0, 1 and 2. A value outside the range gets the training text
// instead of an index past the names.
std::string_view chancesName(const TeacherTexts& texts, std::int32_t chances) {
    const auto& names = texts.board->page->difficulties;
    if (chances >= kHardChances && chances <= kEasyChances) return names[static_cast<std::size_t>(kEasyChances - chances)];
    return texts.board->training;
}

std::string levelName(const TeacherTexts& texts, std::int32_t level) {
    // Levels count from 1 and the names from 0. Testing for at least 1 first keeps a zero or
    // negative level from becoming a huge index in the cast; a level without a name falls through
    // to the numbered text.
    if (level >= 1 && static_cast<std::size_t>(level) <= kNamedLevels) {
        return std::string(texts.levelNames[static_cast<std::size_t>(level - 1)]);
    }
    return fillIn(texts.levelNumber, {std::to_string(level)});
}

// `link` is the page's bare path, without a query or an extension, because both are added to it
// here. An empty notice text leaves the notice out.
std::string teacherPageHtml(const TeacherTexts& texts, const TeacherView& view, std::string_view link,
                            const TeacherNotice& notice) {
    const PageTexts& page = *texts.board->page;
    const std::string lang = "?lang=" + std::string(page.code);
    // Kept raw: the two forms that use it escape it in their own attributes, and escaping here as
    // well would do it twice.
    const std::string action = std::string(link) + lang;
    const std::string code = esc(view.info.code);
    // A title holds no markup: the name goes between first-strong and pop isolate marks.
    std::string out = pageHead(texts, kIsolateStart + view.info.name + kIsolateEnd + " \u00b7 " + std::string(texts.title));
    // The name's own first strong letter sets the heading's direction, the counterpart in markup
    // of the title's isolate marks.
    out += "<body>\n<header>\n<h1 dir=\"auto\">" + esc(view.info.name) + "</h1>\n";
    out += "<p class=\"code\"><span class=\"label\">" + esc(texts.board->classCode) + "</span> <strong id=\"class-code\">" +
           code + "</strong></p>\n";
    out += "<p class=\"state " + std::string(view.info.open() ? "open" : "closed") + "\"><span class=\"label\">" +
           esc(texts.state) + "</span> <strong id=\"class-state\">" +
           esc(view.info.open() ? texts.open : texts.closed) + "</strong></p>\n";
    appendLanguages(out, page, link);
    // The extension goes between the path and the query, as in /teacher/tok.csv?lang=PT, so the
    // downloads keep the page's language.
    out += "<nav class=\"links\" aria-label=\"" + esc(texts.downloads) + "\"><a href=\"/class/" + code + lang + "\">" +
           esc(texts.classBoard) + "</a><a href=\"" + esc(link) + ".csv" + lang + "\">CSV</a><a href=\"" + esc(link) +
           ".xlsx" + lang + "\">XLSX</a><a href=\"" + esc(link) + ".json" + lang + "\">JSON</a></nav>\n</header>\n";
    if (!notice.text.empty()) {
        // The class attribute is left open in the first piece; each branch closes it and adds the
        // matching role, alert for an error and status otherwise.
        out += std::string("<p id=\"notice\" class=\"notice") + (notice.error ? " error\" role=\"alert\"" : "\" role=\"status\"") +
               ">" + esc(notice.text) + "</p>\n";
    }
    out += "<main>\n";
    appendSettings(out, texts, view, action);
    appendTopics(out, texts, view);
    appendStudents(out, texts, view);
    appendQuestions(out, texts, view);
    appendForm(out, texts, view, action);
    out += "</main>\n</body>\n</html>\n";
    return out;
}

// Takes no view, so nothing about a class can reach this page. It still shares pageHead, and with
// it the no-referrer rule.
std::string teacherBadLinkHtml(const TeacherTexts& texts) {
    std::string out = pageHead(texts, std::string(texts.title));
    out += "<body>\n<main class=\"bad-link\"><h1>" + esc(texts.badLink) + "</h1></main>\n</body>\n</html>\n";
    return out;
}

}  // namespace server
