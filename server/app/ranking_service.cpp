/*
 * Connects the HTTP routes to storage, the caches, the rate limiters and the class and teacher
 * services. A request passes the limiter first; reads then try a cache keyed by query and revision
 * before they go to storage, and queries that are not covered move to separate threads. A posted
 * result is parsed and validated step by step, then handed to the batch writer, whose callback
 * sends the reply. Deferred routes answer through a callback that has to be called once on each
 * path, while the plain routes fill the response before they return.
 */
#include "server/app/ranking_service.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <ctime>

#include "server/api/class_fields.h"
#include "server/api/form_parser.h"
#include "server/api/json_writer.h"
#include "server/api/query_parser.h"
#include "server/api/submission_validator.h"
#include "server/api/url_decoding.h"
#include "server/http/client_address.h"
#include "server/page/leaderboard_page.h"
#include "server/page/page_files.h"
#include "server/storage/sql_builder.h"

namespace server {

namespace {

constexpr const char* kJson = "application/json";
// Compared with what mediaType returns, so it must stay in lower case and without parameters.
constexpr const char* kFormType = "application/x-www-form-urlencoded";
// The game reads this phrase as "no such resource"; the words are kept exactly.
constexpr const char* kNotFoundBody = R"({"error":"Not found"})";
// Everything is off except files and connections of this server, so an inline script or style in a
// page would not run. Since form-action is 'none', a page with forms cannot be served under this
// policy.
constexpr const char* kPagePolicy =
    "default-src 'none'; script-src 'self'; style-src 'self'; connect-src 'self'; img-src 'self'; "
    "base-uri 'none'; form-action 'none'; frame-ancestors 'none'";
constexpr const char* kBusyRetrySeconds = "1";
constexpr const char* kTooCostly =
    "this query reads too much of the table to be answered; filter on one Dificulty and order by Score and Time";
constexpr double kMicrosecondsPerMillisecond = 1000.0;
// Holds the 20 characters of a time such as 2030-01-02T03:04:05Z and the closing zero, and also
// the duration text in logRequest.
constexpr std::size_t kTimeTextSize = 32;
constexpr std::size_t kMaxLoggedPath = 128;

// Unscoped, so the values convert to the plain int that reply, setContent and the switch in
// statusText work with.
enum Status {
    kOk = 200,
    kCreated = 201,
    kNoContent = 204,
    kBadRequest = 400,
    kForbidden = 403,
    kNotFound = 404,
    kMethodNotAllowed = 405,
    kPayloadTooLarge = 413,
    kUnsupportedType = 415,
    kExpectationFailed = 417,
    kUnprocessable = 422,
    kTooManyRequests = 429,
    kHeadersTooLarge = 431,
    kNotImplemented = 501,
    kUnavailable = 503,
    kVersionNotSupported = 505,
};

// The first pair of that name wins: lang=pt&lang=en gives pt. A query that cannot be split counts
// as one without the name, so callers fall back to their defaults.
std::string queryValue(const std::string& query, std::string_view name) {
    auto pairs = splitNameValues(query);
    if (!pairs) return {};
    for (const auto& pair : *pairs) {
        if (pair.name == name) return pair.value;
    }
    return {};
}

// Makes the header comparable: "Application/JSON ; charset=utf-8" is cut at the semicolon, loses
// the space before it and becomes "application/json". Without a semicolon the whole value is kept.
std::string mediaType(const std::string& contentType) {
    std::string type = contentType.substr(0, contentType.find(';'));
    while (!type.empty() && type.back() == ' ') type.pop_back();
    for (char& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return type;
}

// Writes from pages of other sites are refused: browsers name the page's origin, and a
// game client names none.
bool crossOriginWrite(const HttpRequest& req) {
    const std::string host = req.header("Host");
    if (req.hasHeader("Origin")) {
        const std::string origin = req.header("Origin");
        return host.empty() || (origin != "http://" + host && origin != "https://" + host);
    }
    if (req.hasHeader("Sec-Fetch-Site")) {
        const std::string site = req.header("Sec-Fetch-Site");
        // Browsers send "none" when the user started the request, for instance from the address
        // bar, so no other page is behind it.
        return site != "same-origin" && site != "none";
    }
    return false;
}

// The teacher's page sends no referrer, so a browser names its forms' origin "null"; such a
// form is judged by Sec-Fetch-Site alone. (Without the link's secret no other site can name
// the page's address anyway.)
bool crossOriginChange(const HttpRequest& req) {
    if (req.header("Origin") != "null") return crossOriginWrite(req);
    const std::string site = req.header("Sec-Fetch-Site");
    // Unlike crossOriginWrite, a missing Sec-Fetch-Site means refusal here: with the origin "null"
    // there is no other sign of where the form came from.
    return !req.hasHeader("Sec-Fetch-Site") || (site != "same-origin" && site != "none");
}

// Messages for the replies the HTTP layer makes on its own.
std::string statusText(int status) {
    // A 404 does not come here, because errorReply gives it kNotFoundBody first.
    switch (status) {
        case kBadRequest: return "bad request";
        case kPayloadTooLarge: return "the request body is larger than 8 KiB";
        case kExpectationFailed: return "only 100-continue can be expected";
        case kHeadersTooLarge: return "the request headers are too many or too long";
        case kNotImplemented: return "this method or transfer coding is not supported";
        case kVersionNotSupported: return "this server speaks HTTP/1.0 and HTTP/1.1";
        default: return "the request could not be served";
    }
}

void reply(HttpResponse& res, int status, std::string body) { res.setContent(status, std::move(body), kJson); }

// The headers of a teacher's reply made outside the teacher's routes (a refusal, a rate limit).
void keepPrivate(HttpResponse& res) {
    // addPrivacyHeaders writes into a ServiceReply, so a temporary one collects the headers and
    // they are copied over. The list of headers thus stays in one place for both kinds of reply.
    ServiceReply headers;
    TeacherService::addPrivacyHeaders(headers);
    for (const auto& [name, value] : headers.headers) res.setHeader(name, value);
}

// Takes the answer by value so that its body can be moved into the response; callers pass a
// temporary.
void copyReply(ServiceReply answer, HttpResponse& res) {
    for (const auto& [name, value] : answer.headers) res.setHeader(name, value);
    res.setContent(answer.status, std::move(answer.body), answer.contentType);
}

// The secret in a teacher's path never reaches a log line.
std::string loggedPath(const std::string& path) {
    // Everything after the prefix is replaced by a dash, so requests for different teacher pages
    // look alike in the log.
    if (TeacherService::handles(path)) return std::string(kTeacherPrefix) + "-";
    return path;
}

std::string utcNow() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    // gmtime_r fills the local struct, where gmtime would share one buffer between the threads
    // that log at the same time.
    gmtime_r(&now, &utc);
    std::array<char, kTimeTextSize> text{};
    std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text.data();
}

// Why a result sent under a class was not stored under it; the game sends it again without
// the class and tells the player.
std::string classRefusal(const std::string& code, WriteStatus status) {
    // storeResult calls this for the three class refusals alone, so the default case stands for
    // ClassUnknown.
    switch (status) {
        case WriteStatus::ClassClosed: return "class " + code + " is closed and takes no more results";
        case WriteStatus::ClassMismatch:
            return "class " + code + ": the result was played outside the class's settings";
        default: return "class " + code + " is not a known class";
    }
}

}  // namespace

// The class service gets a cache budget of its own, a quarter of cacheBytes on top of the full
// amount for cache_: a setting of 64 MiB allows 80 MiB in all. The name lookup captures banks by
// reference, so the banks must outlive this object.
RankingService::RankingService(const ServerConfig& config, RankingStorage& storage, const QuestionBanks& banks,
                               BatchWriter& writer, ServerLog& log)
    : config_(config),
      storage_(storage),
      banks_(banks),
      writer_(writer),
      log_(log),
      cache_(config.cacheBytes),
      readLimiter_(config.readLimit),
      writeLimiter_(config.writeLimit),
      classes_(storage, config.cacheBytes / 4, config.publicUrl,
               [&banks](std::int32_t id, std::string_view lang) { return banks.groupName(id, lang); }),
      teachers_(storage, banks),
      costly_(config.costlyReadThreads, config.costlyReadsWaiting) {}

// The handlers capture this, so the service must live as long as the router can still call them.
// The results path is deferred for both methods, because its answer may come from a costly read or
// from the writer after the handler has returned.
void RankingService::install(Router& router) {
    router.addDeferred("GET", kResourcePath,
                       [this](const HttpRequest& req, const Router::Reply& done) { serveResource(req, done); });
    router.addDeferred("POST", kResourcePath, [this](const HttpRequest& req, const Router::Reply& done) {
        HttpResponse res;
        // Checked before the limiter, so a refused post from another site does not use up the
        // client's allowance for writes.
        if (crossOriginWrite(req)) {
            reply(res, kForbidden, errorJson("results are not accepted from other sites"));
            return done(std::move(res));
        }
        // On refusal admitted has already filled in the 429 reply, which just has to be sent.
        if (!admitted(req, res, writeLimiter_)) return done(std::move(res));
        storeResult(req, done);
    });
    router.add("GET", "/", [this](const HttpRequest& req, HttpResponse& res) {
        guardedRead(req, res, &RankingService::serveLeaderboard);
    });
    // One route per embedded file, so any other name falls through to the fallback. serveAsset
    // relies on this when it dereferences the lookup.
    for (const EmbeddedFile& file : pageFiles()) {
        router.add("GET", "/" + std::string(file.name), [this](const HttpRequest& req, HttpResponse& res) {
            guardedRead(req, res, &RankingService::serveAsset);
        });
    }
    router.addMatching("GET", &ClassService::handles, [this](const HttpRequest& req, HttpResponse& res) {
        guardedRead(req, res, &RankingService::serveClass);
    });
    router.addMatching("GET", &TeacherService::handles, [this](const HttpRequest& req, HttpResponse& res) {
        guardedRead(req, res, &RankingService::serveTeacher);
        // Set after guardedRead has returned, so that the 429 and 503 replies it makes carry the
        // privacy headers as well.
        keepPrivate(res);
    });
    router.addMatching("POST", &TeacherService::handles, [this](const HttpRequest& req, HttpResponse& res) {
        if (crossOriginChange(req)) {
            reply(res, kForbidden, errorJson("changes are not accepted from other sites"));
        } else if (admitted(req, res, writeLimiter_)) {
            guardedRead(req, res, &RankingService::changeTeacher);
        }
        keepPrivate(res);
    });
    // Not rate limited, so a monitor that asks often still learns the state of the storage instead
    // of getting a 429.
    router.add("GET", "/healthz", [this](const HttpRequest&, HttpResponse& res) { serveHealth(res); });
    // Browsers ask for an icon on their own; an empty answer keeps their consoles quiet.
    router.add("GET", "/favicon.ico", [](const HttpRequest&, HttpResponse& res) { res.status = kNoContent; });
    router.setFallback([](const HttpRequest&, HttpResponse& res) { reply(res, kNotFound, kNotFoundBody); });
    router.setMethodNotAllowed([](const HttpRequest& req, HttpResponse& res) {
        reply(res, kMethodNotAllowed, errorJson("method not allowed"));
        // This reply is made outside the teacher routes, so it needs the privacy headers added
        // here.
        if (TeacherService::handles(req.path)) keepPrivate(res);
    });
    // Takes whatever the handlers did not catch themselves; guardedRead, for one, handles
    // StorageError alone. The exception is rethrown to get at its text, which goes to the log,
    // while the client gets a general message and a 503.
    router.setExceptionHandler([this](const std::exception_ptr& error, HttpResponse& res) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            log_.error(std::string("request failed: ") + e.what());
        } catch (...) {
            log_.error("request failed");
        }
        reply(res, kUnavailable, errorJson("the server could not answer this request"));
    });
}

// For replies the HTTP layer makes on its own: the status is already set, and just the type and
// the body are filled in, so that clients get JSON here too.
void RankingService::errorReply(HttpResponse& res) {
    res.contentType = kJson;
    res.body = res.status == kNotFound ? kNotFoundBody : errorJson(statusText(res.status));
}

// The one source of a client's address for both limiters, the costly reads and the log. The peer
// alone would not do behind a proxy, where it is the proxy's own address.
std::string RankingService::client(const HttpRequest& req) const {
    return clientAddress(req.peer, req.header("X-Forwarded-For"), config_.trustedProxies);
}

bool RankingService::admitted(const HttpRequest& req, HttpResponse& res, RateLimiter& limiter) {
    // take returns nothing when the request may go on, else the seconds to wait, which go into
    // Retry-After unchanged.
    auto wait = limiter.take(client(req), RateLimiter::Clock::now());
    if (!wait) return true;
    res.setHeader("Retry-After", std::to_string(*wait));
    reply(res, kTooManyRequests, errorJson("too many requests; try again later"));
    return false;
}

// The route is a pointer to a member function, so each read shares the same limiter and the same
// answer to a storage failure. A refused request returns before the route runs and so costs no
// read.
void RankingService::guardedRead(const HttpRequest& req, HttpResponse& res,
                                 void (RankingService::*route)(const HttpRequest&, HttpResponse&)) {
    if (!admitted(req, res, readLimiter_)) return;
    try {
        (this->*route)(req, res);
    } catch (const StorageError& e) {
        log_.error(std::string("reading the records failed: ") + e.what());
        reply(res, kUnavailable, errorJson("the database is not available"));
    }
}

void RankingService::serveAsset(const HttpRequest& req, HttpResponse& res) {
    // Routed only for the paths pageFiles() lists, so the file is there.
    const PageFile file = *pageFile(req.path);
    res.setContent(kOk, std::string(file.content), file.contentType);
}

// Answers from the cache when the entry has the query's present revision, else reads the page and
// keeps it. StorageError passes through to the caller.
std::string RankingService::pageReply(const PageQuery& query) {
    const std::string key = canonicalKey(query);
    if (auto cached = cache_.find(key, storage_.revision(query))) return std::move(*cached);
    PageResult page = storage_.fetchPage(query);
    std::string body = pageJson(page, query.transform);
    // Kept under the revision that came with the page, not the one asked for above. If that was 7
    // and a write made it 8 before the read, the body holds the data of 8 and must be filed as 8.
    cache_.put(key, page.revision, body);
    return body;
}

// Parses the query and then takes one of two ways: a covered query is read at once on this thread,
// any other is looked up in the cache and, when it is not there, passed to serveCostly. Each early
// return calls done first, since the client would otherwise get no reply.
void RankingService::serveResource(const HttpRequest& req, const Router::Reply& done) {
    HttpResponse res;
    if (!admitted(req, res, readLimiter_)) return done(std::move(res));
    auto parsed = parseQuery(req.query);
    if (!parsed.ok()) {
        reply(res, kBadRequest, errorJson(parsed.error));
        return done(std::move(res));
    }
    const PageQuery& query = *parsed.value;
    std::string key = canonicalKey(query);
    try {
        std::optional<std::string> body;
        if (isCoveredQuery(query)) {
            body = pageReply(query);
        } else {
            // A costly query may have been answered before at this revision; then it needs no
            // thread and does not count against the client's one costly read.
            body = cache_.find(key, storage_.revision(query));
        }
        if (body) {
            // no-cache lets the client keep a copy but makes it ask again before each use, so new
            // results are not hidden by an old reply.
            res.setHeader("Cache-Control", "no-cache");
            reply(res, kOk, std::move(*body));
            return done(std::move(res));
        }
    } catch (const StorageError& e) {
        log_.error(std::string("reading the records failed: ") + e.what());
        reply(res, kUnavailable, errorJson("the database is not available"));
        return done(std::move(res));
    }
    serveCostly(client(req), query, key, done);
}

void RankingService::serveCostly(const std::string& address, const PageQuery& query, const std::string& key,
                                 const Router::Reply& done) {
    // The job runs on another thread after this call may have returned, so query, key and done are
    // captured by copy; a reference to the request would dangle.
    auto admission = costly_.submit(address, [this, query, key, done]() -> CostlyReads::Answer {
        HttpResponse res;
        try {
            // The limit bounds the work of one read; going past it ends in ReadLimitReached below.
            PageResult page = storage_.fetchCostlyPage(query, config_.costlyReadLimit);
            std::string body = pageJson(page, query.transform);
            cache_.put(key, page.revision, body);
            res.setHeader("Cache-Control", "no-cache");
            reply(res, kOk, std::move(body));
        } catch (const ReadLimitReached& e) {
            // Two cases share the exception: a query that is too costly in itself gets a 400, as
            // sending it again would not help, while a read stopped for another reason gets a 503
            // with Retry-After.
            if (e.tooCostly) {
                reply(res, kBadRequest, errorJson(kTooCostly));
            } else {
                res.setHeader("Retry-After", kBusyRetrySeconds);
                reply(res, kUnavailable, errorJson("the server is busy with other reads; try again shortly"));
            }
        } catch (const StorageError& e) {
            log_.error(std::string("reading the records failed: ") + e.what());
            reply(res, kUnavailable, errorJson("the database is not available"));
        }
        // The job does not send the reply but returns the sending as a function, leaving the
        // moment to CostlyReads. It is mutable because the captured response is moved out when it
        // runs.
        return [done, res = std::move(res)]() mutable { done(std::move(res)); };
    });
    // Once the job is taken, the reply belongs to it; going on here would call done a second time.
    if (admission == CostlyReads::Admission::Taken) return;
    HttpResponse res;
    res.setHeader("Retry-After", kBusyRetrySeconds);
    // A client that already has a costly read gets 429, because the limit is its own; when there
    // is no room for anyone's read, the answer is 503.
    if (admission == CostlyReads::Admission::AddressBusy) {
        reply(res, kTooManyRequests, errorJson("one such query at a time per client; try again when it is answered"));
    } else {
        reply(res, kUnavailable, errorJson("the server is busy with other reads; try again shortly"));
    }
    done(std::move(res));
}

void RankingService::serveLeaderboard(const HttpRequest& req, HttpResponse& res) {
    const PageLanguage language = chooseLanguage(queryValue(req.query, "lang"), req.header("Accept-Language"));
    int refresh = kDefaultRefreshSeconds;
    // Text that is not a number leaves the default. The 64-bit number is clamped before it is
    // narrowed to int, so a huge value becomes the maximum instead of wrapping.
    if (auto asked = parseDecimal(queryValue(req.query, "refresh"))) {
        refresh = static_cast<int>(std::clamp<std::int64_t>(*asked, kMinRefreshSeconds, kMaxRefreshSeconds));
    }
    // Language and refresh time are both part of the HTML, so both are in the key. The prefix
    // marks whole pages among the query replies that share cache_.
    const std::string key = "page:" + std::string(pageTexts(language).code) + ":" + std::to_string(refresh);
    // The page depends on the three boards; the sum of their revisions moves whenever one does.
    std::array<PageQuery, kBoardCount> queries;
    std::array<std::uint64_t, kBoardCount> revisions{};
    std::uint64_t revision = 0;
    for (std::size_t i = 0; i < kBoardCount; ++i) {
        // Boards are numbered from 1, so index 0 asks for board 1. The query text comes from
        // boardQuery and not from the client, so the result is used without an ok() check.
        queries[i] = *parseQuery(boardQuery(static_cast<int>(i) + 1)).value;
        revisions[i] = storage_.revision(queries[i]);
        // Revisions 4, 7 and 2 give 13; when a write lifts the 7 to 8 the sum is 14 and the page
        // kept under 13 no longer matches.
        revision += revisions[i];
    }
    std::string body;
    if (auto cached = cache_.find(key, revision)) {
        body = std::move(*cached);
    } else {
        std::array<PageResult, kBoardCount> boards;
        bool consistent = true;
        for (std::size_t i = 0; i < kBoardCount; ++i) {
            boards[i] = storage_.fetchPage(queries[i]);
            // Compared with the revision noted before the lookup: a board that moved in between
            // would put newer rows under the older sum.
            consistent = consistent && boards[i].revision == revisions[i];
        }
        body = leaderboardHtml(pageTexts(language), boards, refresh);
        // Boards read across a write may disagree; such a page is served once and not kept.
        if (consistent) cache_.put(key, revision, body);
    }
    res.setHeader("Content-Security-Policy", kPagePolicy);
    res.setHeader("X-Frame-Options", "DENY");
    res.setHeader("Cache-Control", "no-cache");
    // The language may come from Accept-Language, so a shared cache must not give one reader's
    // page to a reader of another language.
    res.setHeader("Vary", "Accept-Language");
    res.setContent(kOk, std::move(body), "text/html; charset=utf-8");
}

void RankingService::serveClass(const HttpRequest& req, HttpResponse& res) {
    const PageLanguage language = chooseLanguage(queryValue(req.query, "lang"), req.header("Accept-Language"));
    // The Host header is passed along because the class's join address may have to be built from
    // it when no public URL is set.
    ServiceReply answer = classes_.get(req.path, language, req.header("Host"));
    for (const auto& [name, value] : answer.headers) res.setHeader(name, value);
    // The service answers with pages and with other content; the page headers are of use for HTML
    // alone, so they depend on this flag.
    if (answer.page) {
        res.setHeader("Content-Security-Policy", kPagePolicy);
        res.setHeader("X-Frame-Options", "DENY");
        res.setHeader("Cache-Control", "no-cache");
        res.setHeader("Vary", "Accept-Language");
    }
    res.setContent(answer.status, std::move(answer.body), answer.contentType);
}

void RankingService::serveTeacher(const HttpRequest& req, HttpResponse& res) {
    const PageLanguage language = chooseLanguage(queryValue(req.query, "lang"), req.header("Accept-Language"));
    // The done value in the query is passed on to the teacher service, which makes the whole
    // reply, headers included; the route adds the privacy headers afterwards.
    copyReply(teachers_.get(req.path, queryValue(req.query, "done"), language), res);
}

void RankingService::changeTeacher(const HttpRequest& req, HttpResponse& res) {
    const PageLanguage language = chooseLanguage(queryValue(req.query, "lang"), req.header("Accept-Language"));
    // Just the form type is taken here, while storeResult also takes JSON. The check comes before
    // post, so a body of another type changes nothing.
    if (mediaType(req.header("Content-Type")) != kFormType) {
        reply(res, kUnsupportedType, errorJson("send the change as a form"));
        return;
    }
    copyReply(teachers_.post(req.path, req.body, language), res);
}

void RankingService::serveHealth(HttpResponse& res) {
    try {
        // The value is not used: the call itself is the test, as a storage that cannot be read
        // throws StorageError.
        storage_.revision();
        reply(res, kOk, R"({"status":"ok"})");
    } catch (const StorageError& e) {
        log_.error(std::string("health check: ") + e.what());
        reply(res, kUnavailable, R"({"status":"unavailable"})");
    }
}

// Checks go from the outside in: media type, body, idempotency key, record, class fields. The
// first failure is answered at once, so nothing reaches the writer unless every check has passed.
void RankingService::storeResult(const HttpRequest& req, const Router::Reply& done) {
    HttpResponse res;
    const std::string type = mediaType(req.header("Content-Type"));
    ParseResult<SubmittedFields> fields;
    if (type == kFormType) {
        fields = parseFormBody(req.body);
    } else if (type == kJson) {
        fields = parseJsonBody(req.body);
    } else {
        reply(res, kUnsupportedType, errorJson("send the result as a form or as a JSON object"));
        return done(std::move(res));
    }
    if (!fields.ok()) {
        // An error without a field name means the body as a whole could not be read, which is a
        // 400; an error that names a field is a 422.
        reply(res, fields.error.field.empty() ? kBadRequest : kUnprocessable, errorJson(fields.error));
        return done(std::move(res));
    }
    Submission submission;
    // The key is optional, but one that is present must be valid: a bad key is refused rather than
    // dropped, as the client counts on it when it sends the result again.
    if (req.hasHeader("Idempotency-Key")) {
        std::string key = req.header("Idempotency-Key");
        if (auto error = checkIdempotencyKey(key)) {
            reply(res, kUnprocessable, errorJson(*error));
            return done(std::move(res));
        }
        submission.idempotencyKey = std::move(key);
    }
    auto record = validateSubmission(*fields.value);
    if (!record.ok()) {
        reply(res, kUnprocessable, errorJson(record.error));
        return done(std::move(res));
    }
    // Needs the validated record, so it runs after validateSubmission and before the record is
    // moved into the submission below.
    auto classFields = validateClassFields(*fields.value, *record.value);
    if (!classFields.ok()) {
        reply(res, kUnprocessable, errorJson(classFields.error));
        return done(std::move(res));
    }
    submission.record = std::move(*record.value);
    submission.classCode = std::move(classFields.value->classCode);
    submission.topics = std::move(classFields.value->topics);
    submission.topicGroups = std::move(classFields.value->topicGroups);
    submission.answers = std::move(classFields.value->answers);
    submission.classRevision = classFields.value->classRevision;

    // Copied before the submission is moved away, because the callback needs the code for its
    // refusal text. A result without a class gives an empty string, which no class refusal then
    // uses.
    const std::string classCode = submission.classCode.value_or("");
    // The callback may run after this function has returned, so it captures done and the code by
    // value and builds a response of its own.
    writer_.submit(std::move(submission), [done, classCode](const StoreResult& stored) {
        HttpResponse res;
        // Busy and Failed are both 503, but just Busy names a time to try again. The outcome is
        // looked at when neither applies.
        if (stored.status == StoreStatus::Busy) {
            res.setHeader("Retry-After", kBusyRetrySeconds);
            reply(res, kUnavailable, errorJson("the server is busy; try again shortly"));
        } else if (stored.status == StoreStatus::Failed) {
            reply(res, kUnavailable, errorJson("the result was not stored"));
        } else if (stored.outcome.status == WriteStatus::KeyConflict) {
            reply(res, kUnprocessable,
                  errorJson(InputError{"Idempotency-Key", "Idempotency-Key was already used for another result"}));
        } else if (stored.outcome.status == WriteStatus::ClassUnknown ||
                   stored.outcome.status == WriteStatus::ClassClosed ||
                   stored.outcome.status == WriteStatus::ClassMismatch) {
            reply(res, kUnprocessable, errorJson(InputError{"class", classRefusal(classCode, stored.outcome.status)}));
        } else {
            // A repeated result gets the same 201 and an id like a new one, so a client that
            // retries needs no special case; the header alone tells the two apart.
            if (stored.outcome.status == WriteStatus::Repeated) res.setHeader("Idempotent-Replayed", "true");
            reply(res, kCreated, "{\"id\":" + std::to_string(stored.outcome.id) + "}");
        }
        done(std::move(res));
    });
}

// One line per request. The form's fields (names, institute, country) are never written;
// only the path is, without the query, and without a teacher's secret.
void RankingService::logRequest(const HttpRequest& req, const HttpResponse& res, std::chrono::nanoseconds elapsed) {
    // Cut to whole microseconds first, then divided: 1234567 ns become 1234 microseconds, 1.234
    // ms, and are written as 1.23ms.
    double ms = static_cast<double>(std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count()) /
                kMicrosecondsPerMillisecond;
    std::array<char, kTimeTextSize> duration{};
    std::snprintf(duration.data(), duration.size(), "%.2fms", ms);
    std::string path = loggedPath(req.path);
    // A longer path is cut to 128 characters and three dots, so its part of the line is at most
    // 131 characters.
    if (path.size() > kMaxLoggedPath) path = path.substr(0, kMaxLoggedPath) + "...";
    for (char& c : path) {
        // The path stands between quotes on one line, so a quote or a control character such as a
        // newline would break the line's form. Each becomes a question mark, which keeps the
        // length the same.
        if (static_cast<unsigned char>(c) < ' ' || c == '"') c = '?';
    }
    // The order is time, client, method and path, status, body size in bytes and duration; a
    // program that splits these lines depends on it.
    log_.info(utcNow() + " " + client(req) + " \"" + req.method + " " + path + "\" " + std::to_string(res.status) +
              " " + std::to_string(res.body.size()) + " " + duration.data());
}

}  // namespace server
