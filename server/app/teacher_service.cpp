/*
 * Answers reads and form posts on a teacher's link. Both turn the path into a token and a reply
 * form, hash the token, find the class code by that hash and load the class's report; a miss at
 * any step gives a not-found reply. A read renders the report as page, JSON, CSV or workbook. A
 * post parses the form, changes the class in storage and redirects to the page with a word for
 * what was done, which the next read turns into a notice.
 */
#include "server/app/teacher_service.h"

#include <algorithm>

#include "server/api/teacher_form.h"
#include "server/app/reply_form.h"
#include "server/app/teacher_token.h"
#include "server/api/json_writer.h"
#include "server/page/class_spreadsheets.h"
#include "server/page/teacher_view.h"

namespace server {

namespace {

constexpr const char* kXlsx = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
constexpr const char* kJson = "application/json";
constexpr const char* kHtml = "text/html; charset=utf-8";
constexpr const char* kNotFoundBody = R"({"error":"Not found"})";
// The page's own forms post back to it; otherwise the policy of the other pages.
constexpr const char* kTeacherPagePolicy =
    "default-src 'none'; script-src 'self'; style-src 'self'; connect-src 'self'; img-src 'self'; "
    "base-uri 'none'; form-action 'self'; frame-ancestors 'none'";
constexpr int kOk = 200;
constexpr int kSeeOther = 303;
constexpr int kNotFound = 404;
constexpr int kUnprocessable = 422;
constexpr int kUnavailable = 503;

using Form = ReplyForm;

// Owns its token, since the key from formedPath is only a view into the request's path.
struct Route {
    std::string token;
    Form form = Form::Page;
};

// The true offers the workbook, so TOKEN.xlsx splits into TOKEN and Xlsx. An ending not offered,
// such as ".pdf", stays in the key and is judged as part of the token. A key that does not look
// like a token stops here, before storage is asked.
std::optional<Route> route(std::string_view path) {
    const std::optional<FormedPath> formed = formedPath(path, kTeacherPrefix, true);
    if (!formed || !looksLikeTeacherToken(formed->key)) return std::nullopt;
    return Route{std::string(formed->key), formed->form};
}

// The headers are assigned, not appended, so this has to run before finished() adds its own.
ServiceReply page(int status, std::string body) {
    ServiceReply reply{status, kHtml, std::move(body), {}, false};
    reply.headers = {{"Content-Security-Policy", kTeacherPagePolicy}, {"X-Frame-Options", "DENY"},
                     {"Vary", "Accept-Language"}};
    return reply;
}

// The same for every link that opens no class: nothing in it tells one such link from another.
ServiceReply notFound(bool asPage, PageLanguage language) {
    if (asPage) return page(kNotFound, teacherBadLinkHtml(teacherTexts(language)));
    return {kNotFound, kJson, kNotFoundBody, {}, false};
}

ServiceReply download(const std::string& code, std::string_view ending, const char* type, std::string body) {
    ServiceReply reply{kOk, type, std::move(body), {}, false};
    reply.headers = {{"Content-Disposition",
                      "attachment; filename=\"zentrove-class-" + code + std::string(ending) + "\""}};
    return reply;
}

// Wraps a reply once, on its way out: the headers are appended, so a second pass would send them
// twice.
ServiceReply finished(ServiceReply reply) {
    TeacherService::addPrivacyHeaders(reply);
    return reply;
}

// The functions hold `banks` by reference, so the result must not outlive it. The language code is
// copied into each of them because they are called after this function has returned.
BankWords bankWords(const QuestionBanks& banks, PageLanguage language) {
    const std::string lang(pageTexts(language).code);
    BankWords words;
    words.groupName = [&banks, lang](std::int32_t group) { return banks.groupName(group, lang); };
    words.statement = [&banks, lang](std::int32_t question) { return banks.statement(question, lang); };
    words.answerText = [&banks, lang](std::int32_t question, char choice) {
        return banks.answerText(question, choice, lang);
    };
    words.groupOf = [&banks](std::int32_t question) { return banks.groupOf(question); };
    words.groups = banks.groups();
    words.levels = banks.levels();
    return words;
}

// The words are the ones post() puts in its redirect, and both lists must change together. Since
// `done` comes from the address, an unknown word gives an empty text and is not shown itself.
std::string_view doneText(const TeacherTexts& texts, std::string_view done) {
    if (done == "close") return texts.doneClosed;
    if (done == "reopen") return texts.doneReopened;
    if (done == "settings") return texts.doneSaved;
    if (done == "unchanged") return texts.doneUnchanged;
    return {};
}

std::string formError(const TeacherTexts& texts, const TeacherFormError& error) {
    switch (error.fault) {
        case TeacherFormFault::Groups: return std::string(texts.errorGroups);
        case TeacherFormFault::Chances: return std::string(texts.errorChances);
        case TeacherFormFault::Levels: return std::string(texts.errorLevels);
        case TeacherFormFault::Same: return std::string(texts.errorSame);
        // Leaves the switch for the general message below, which names the field.
        case TeacherFormFault::Form: break;
    }
    return fillIn(texts.errorForm, {error.field});
}

// `known` must be sorted ascending for the binary search; `ids` may come in any order. With known
// {1, 3, 5}, {5, 1} passes and {3, 9} fails on 9. An empty `ids` passes.
bool within(const std::vector<std::int32_t>& ids, const std::vector<std::int32_t>& known) {
    return std::all_of(ids.begin(), ids.end(),
                       [&](std::int32_t id) { return std::binary_search(known.begin(), known.end(), id); });
}

}  // namespace

TeacherService::TeacherService(RankingStorage& storage, const QuestionBanks& banks)
    : storage_(storage), banks_(banks) {}

bool TeacherService::handles(std::string_view path) { return path.starts_with(kTeacherPrefix); }

void TeacherService::addPrivacyHeaders(ServiceReply& reply) {
    reply.headers.emplace_back("Cache-Control", "no-store");
    // The token is part of the page's address, which a browser could otherwise pass on in the
    // Referer header.
    reply.headers.emplace_back("Referrer-Policy", "no-referrer");
}

ServiceReply TeacherService::get(std::string_view path, std::string_view done, PageLanguage language) {
    auto asked = route(path);
    // A path without a route has no known form and is answered as a page. A well-formed token that
    // opens no class keeps its form, so TOKEN.csv then gets the JSON body.
    const bool asPage = !asked || asked->form == Form::Page;
    if (!asked) return finished(notFound(asPage, language));
    auto code = storage_.classCodeForToken(teacherTokenHash(asked->token));
    auto report = code ? storage_.classReport(*code) : std::nullopt;
    if (!report) return finished(notFound(asPage, language));

    const TeacherTexts& texts = teacherTexts(language);
    switch (asked->form) {
        case Form::Json:
            return finished({kOk, kJson, teacherJson(buildTeacherView(*report, bankWords(banks_, language))), {}, false});
        case Form::Csv:
            return finished(download(report->info.code, ".csv", "text/csv; charset=utf-8",
                                     teacherCsv(*report, texts, bankWords(banks_, language))));
        case Form::Xlsx:
            try {
                return finished(
                    download(report->info.code, ".xlsx", kXlsx, classWorkbook(*report, texts, bankWords(banks_, language))));
            } catch (const std::runtime_error&) {
                // Only a std::runtime_error becomes a 503 here; other exceptions pass on to the
                // caller.
                return finished({kUnavailable, kJson, errorJson("the workbook could not be made; try again"), {}, false});
            }
        case Form::Page: break;
    }
    const TeacherNotice notice{std::string(doneText(texts, done)), false};
    const std::string link = std::string(kTeacherPrefix) + asked->token;
    return finished(page(kOk, teacherPageHtml(texts, buildTeacherView(*report, bankWords(banks_, language)), link, notice)));
}

ServiceReply TeacherService::post(std::string_view path, std::string_view body, PageLanguage language) {
    auto asked = route(path);
    // Changes are taken on the page's own address only; a post to TOKEN.json is not found.
    if (!asked || asked->form != Form::Page) return finished(notFound(false, language));
    auto code = storage_.classCodeForToken(teacherTokenHash(asked->token));
    auto report = code ? storage_.classReport(*code) : std::nullopt;
    if (!report) return finished(notFound(false, language));

    const TeacherTexts& texts = teacherTexts(language);
    const std::string link = std::string(kTeacherPrefix) + asked->token;
    // Shows the page again with the message marked as an error, built from the report loaded
    // above. Each call comes before any write to storage, so a refused form changes nothing.
    auto refuse = [&](std::string message) {
        return finished(page(kUnprocessable, teacherPageHtml(texts, buildTeacherView(*report, bankWords(banks_, language)),
                                                             link, {std::move(message), true})));
    };
    auto parsed = parseTeacherForm(body);
    if (!parsed.form) return refuse(formError(texts, parsed.error));
    const TeacherForm& form = *parsed.form;

    std::string done;
    switch (form.action) {
        case TeacherAction::Close:
            storage_.closeClass(*code);
            done = "close";
            break;
        case TeacherAction::Reopen:
            storage_.reopenClass(*code);
            done = "reopen";
            break;
        case TeacherAction::Settings: {
            const core::ClassSettings& current = report->info.settings;
            // Starts from the stored settings, so the question list is still there to be kept or
            // replaced below.
            core::ClassSettings next = current;
            next.groups = form.groups;
            next.chances = form.chances;
            next.levels = form.levels;
            // Without banks the page cannot know the topics, but a list for everyone needs them.
            if (!banks_.empty()) {
                if (!within(form.groups, banks_.groups())) return refuse(std::string(texts.errorGroups));
                if (!within(form.levels, banks_.levels())) return refuse(std::string(texts.errorLevels));
                // Topics and levels that are each known can still have no question in common.
                if (banks_.questionsOf(next).empty()) return refuse(std::string(texts.errorNoQuestions));
            } else if (form.sameQuestions) {
                return refuse(std::string(texts.errorNoQuestions));
            }
            // A kept list stays while it still draws from the same topics and levels, so the
            // students' results go on comparing like with like.
            const bool sameSource = current.groups == next.groups && current.levels == next.levels;
            // Without the shared list the questions are cleared. With it, a new list is drawn when
            // there was none or the source changed: groups {1, 2} becoming {1, 3} draws again,
            // while a change of chances alone keeps the list. The draw reads `next`, so its groups
            // and levels must be set first.
            if (!form.sameQuestions) {
                next.questions.clear();
            } else if (current.questions.empty() || !sameSource) {
                next.questions = banks_.drawQuestions(next);
            }
            // The comparison comes after the questions are settled, so a newly drawn list counts
            // as a change. Equal settings skip the write.
            if (next == current) {
                done = "unchanged";
            } else {
                storage_.setClassSettings(*code, next);
                done = "settings";
            }
            break;
        }
    }
    // A 303 makes the browser fetch the page with GET, so reloading it does not post the form
    // again. Saved settings lead to the link followed by "?lang=", the language code and
    // "&done=settings".
    ServiceReply reply{kSeeOther, kHtml, {}, {}, false};
    reply.headers = {{"Location", link + "?lang=" + std::string(pageTexts(language).code) + "&done=" + done}};
    return finished(std::move(reply));
}

}  // namespace server
