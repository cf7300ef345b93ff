/*
 * Answers GETs under /class/ with a class's results as an HTML board, JSON or CSV. The path is
 * split into a code and a form, the code is normalized, and the form picks the builder that turns
 * a ClassSnapshot into a body. These builders run inside cached(), which keeps bodies by key and
 * storage revision, so a repeated request at an unchanged revision can skip both the snapshot and
 * the build. A code without a class comes back through the `known` flag and becomes a 404 in the
 * form that was asked for.
 */
#include "server/app/class_service.h"

#include "core/class_code.h"
#include "server/api/json_writer.h"
#include "server/app/public_address.h"
#include "server/app/reply_form.h"
#include "server/page/class_board.h"
#include "server/page/class_spreadsheets.h"

namespace server {

namespace {

constexpr std::string_view kPrefix = "/class/";
constexpr const char* kJson = "application/json";
constexpr const char* kHtml = "text/html; charset=utf-8";
constexpr const char* kNotFoundBody = R"({"error":"Not found"})";
constexpr int kOk = 200;
constexpr int kNotFound = 404;

using Form = ReplyForm;

struct Route {
    std::string code;
    Form form = Form::Page;
};

// The code part as typed, any case; nothing when the path is no class route.
std::optional<Route> route(std::string_view path) {
    const std::optional<FormedPath> formed = formedPath(path, kPrefix, false);
    // An empty key names no class, and a key with a slash in it is a deeper path, such as AB/x.
    if (!formed || formed->key.empty() || formed->key.find('/') != std::string_view::npos) return std::nullopt;
    return Route{std::string(formed->key), formed->form};
}

// Only the page form gets HTML in the reader's language; a CSV request for an unknown class gets
// the JSON error too.
ServiceReply notFound(Form form, const ClassTexts& texts) {
    if (form == Form::Page) return {kNotFound, kHtml, unknownClassHtml(texts), {}, true};
    return {kNotFound, kJson, kNotFoundBody, {}, false};
}

}  // namespace

ClassService::ClassService(RankingStorage& storage, std::size_t cachedReplies, std::string publicUrl,
                           GroupNames groupNames)
    : storage_(storage), cache_(cachedReplies), publicUrl_(std::move(publicUrl)), groupNames_(std::move(groupNames)) {}

std::optional<std::string> ClassService::joinBase(std::string_view host) const {
    if (!publicUrl_.empty()) return publicUrl_;
    // Only a plain host[:port] reaches the page; without one the board shows no join link.
    auto valid = validHost(host);
    if (!valid) return std::nullopt;
    // The Host header carries no scheme, so plain http is assumed; an https join link can come
    // only from publicUrl_.
    return "http://" + *valid;
}

bool ClassService::handles(std::string_view path) {
    return route(path).has_value();
}

// `known` turns false only when storage has no such class. The empty body returned then is not
// cached, so a class made later under that code is found at once.
template <class Build>
std::string ClassService::cached(const std::string& key, const std::string& code, bool& known, Build&& build) {
    known = true;
    if (auto body = cache_.find(key, storage_.revision())) return std::move(*body);
    auto snapshot = storage_.classSnapshot(code);
    if (!snapshot) {
        known = false;
        return {};
    }
    std::string body = build(*snapshot);
    // Stored under the snapshot's own revision, not the one looked up above: a write between the
    // two calls would otherwise file the new body under the old revision.
    cache_.put(key, snapshot->revision, body);
    return body;
}

ServiceReply ClassService::get(std::string_view path, PageLanguage language, std::string_view host) {
    const ClassTexts& texts = classTexts(language);
    auto asked = route(path);
    // Lookup and cache keys use the normalized code, so spellings that normalize alike share one
    // cached body.
    auto code = asked ? core::normalizeClassCode(asked->code) : std::nullopt;
    if (!code) return notFound(asked ? asked->form : Form::Json, texts);
    const std::string lang(texts.page->code);
    // Topics sent by id are named in the reader's language.
    GroupNamer groupName;
    // `lang` is captured by reference, so the namer must not outlive this call. Without
    // groupNames_ it stays empty.
    if (groupNames_) groupName = [this, &lang](std::int32_t id) { return groupNames_(id, lang); };
    bool known = false;
    ServiceReply reply;
    switch (asked->form) {
        case Form::Json:
            reply = {kOk, kJson, cached("json:" + lang + ":" + *code, *code, known, [&](const ClassSnapshot& s) {
                         return classBoardJson(buildClassBoard(s, groupName));
                     }),
                     {{"Cache-Control", "no-cache"}}, false};
            break;
        case Form::Csv:
            reply = {kOk, "text/csv; charset=utf-8",
                     cached("csv:" + lang + ":" + *code, *code, known,
                            [&](const ClassSnapshot& s) { return classCsv(texts, buildClassBoard(s, groupName)); }),
                     {{"Cache-Control", "no-cache"},
                      {"Content-Disposition", "attachment; filename=\"zentrove-class-" + *code + ".csv\""}},
                     false};
            break;
        case Form::Xlsx:
            // The public routes offer no workbook: the teacher's link does.
            return notFound(Form::Json, texts);
        case Form::Page: {
            // The join address is part of the page, so of its key: each host its own page.
            const auto base = joinBase(host);
            const auto join = base ? std::optional<std::string>(joinAddress(*base, *code)) : std::nullopt;
            reply = {kOk, kHtml,
                     cached("page:" + lang + ":" + *code + ":" + base.value_or(""), *code, known,
                            [&](const ClassSnapshot& s) {
                                return classBoardHtml(texts, buildClassBoard(s, groupName), join);
                            }),
                     {}, true};
            break;
        }
    }
    // For an unknown class the switch has still filled in a 200 reply with an empty body, so the
    // flag must be checked before the reply is returned.
    if (!known) return notFound(asked->form, texts);
    return reply;
}

}  // namespace server
