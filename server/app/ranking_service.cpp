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
#include "server/http/guarded_server.h"
#include "server/page/leaderboard_page.h"

namespace server {

namespace {

constexpr const char* kJson = "application/json";
constexpr const char* kFormType = "application/x-www-form-urlencoded";
// The game reads this phrase as "no such resource"; the words are kept exactly.
constexpr const char* kNotFoundBody = R"({"error":"Not found"})";
constexpr const char* kPagePolicy =
    "default-src 'none'; script-src 'self'; style-src 'self'; connect-src 'self'; img-src 'self'; "
    "base-uri 'none'; form-action 'none'; frame-ancestors 'none'";
constexpr const char* kBusyRetrySeconds = "1";
constexpr double kMicrosecondsPerMillisecond = 1000.0;
constexpr std::size_t kTimeTextSize = 32;
constexpr std::size_t kMaxLoggedPath = 128;

enum Status {
    kOk = 200,
    kCreated = 201,
    kNoContent = 204,
    kBadRequest = 400,
    kForbidden = 403,
    kNotFound = 404,
    kMethodNotAllowed = 405,
    kPayloadTooLarge = 413,
    kUriTooLong = 414,
    kUnsupportedType = 415,
    kUnprocessable = 422,
    kTooManyRequests = 429,
    kUnavailable = 503,
};

std::string rawQuery(const std::string& target) {
    std::size_t question = target.find('?');
    if (question == std::string::npos) return {};
    std::string query = target.substr(question + 1);
    std::size_t hash = query.find('#');
    if (hash != std::string::npos) query.resize(hash);
    return query;
}

std::string queryValue(const std::string& target, std::string_view name) {
    auto pairs = splitNameValues(rawQuery(target));
    if (!pairs) return {};
    for (const auto& pair : *pairs) {
        if (pair.name == name) return pair.value;
    }
    return {};
}

std::string mediaType(const std::string& contentType) {
    std::string type = contentType.substr(0, contentType.find(';'));
    while (!type.empty() && type.back() == ' ') type.pop_back();
    for (char& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return type;
}

// Writes from pages of other sites are refused: browsers name the page's origin, and a
// game client names none.
bool crossOriginWrite(const httplib::Request& req) {
    const std::string host = req.get_header_value("Host");
    if (req.has_header("Origin")) {
        const std::string origin = req.get_header_value("Origin");
        return host.empty() || (origin != "http://" + host && origin != "https://" + host);
    }
    if (req.has_header("Sec-Fetch-Site")) {
        const std::string site = req.get_header_value("Sec-Fetch-Site");
        return site != "same-origin" && site != "none";
    }
    return false;
}

// Messages for the replies the HTTP layer makes on its own.
std::string statusText(int status) {
    switch (status) {
        case kBadRequest: return "bad request";
        case kPayloadTooLarge: return "the request body is larger than 8 KiB";
        case kUriTooLong: return "the address is too long";
        default: return "the request could not be served";
    }
}

void reply(httplib::Response& res, int status, const std::string& body) {
    res.status = status;
    res.set_content(body, kJson);
}

std::string utcNow() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::array<char, kTimeTextSize> text{};
    std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text.data();
}

}  // namespace

RankingService::RankingService(const ServerConfig& config, RankingStorage& storage, BatchWriter& writer,
                               ServerLog& log)
    : config_(config),
      storage_(storage),
      writer_(writer),
      log_(log),
      cache_(config.cachedPages),
      readLimiter_(config.readLimit),
      writeLimiter_(config.writeLimit),
      classes_(storage, config.cachedPages) {}

void RankingService::install(httplib::Server& http) {
    http.set_default_headers({{"X-Content-Type-Options", "nosniff"}, {"Referrer-Policy", "no-referrer"}});
    http.set_payload_max_length(config_.maxBodyBytes);
    // Routing is by exact path below; one catch-all pattern per method keeps the regex work small.
    http.Get(".*", [this](const httplib::Request& req, httplib::Response& res) { onGet(req, res); });
    http.Post(".*", [this](const httplib::Request& req, httplib::Response& res) { onPost(req, res); });
    auto other = [this](const httplib::Request& req, httplib::Response& res) { onOtherMethod(req, res); };
    http.Put(".*", other);
    http.Patch(".*", other);
    http.Delete(".*", other);
    http.Options(".*", other);
    http.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        if (res.status == kNotFound) {
            res.set_content(kNotFoundBody, kJson);
        } else {
            res.set_content(errorJson(statusText(res.status)), kJson);
        }
        return httplib::Server::HandlerResponse::Handled;
    }));
    http.set_exception_handler([this](const httplib::Request&, httplib::Response& res, std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            log_.error(std::string("request failed: ") + e.what());
        } catch (...) {
            log_.error("request failed");
        }
        reply(res, kUnavailable, errorJson("the server could not answer this request"));
    });
    http.set_logger([this](const httplib::Request& req, const httplib::Response& res) { logRequest(req, res); });
}

std::string RankingService::client(const httplib::Request& req) const {
    return clientAddress(req.remote_addr, req.get_header_value("X-Forwarded-For"), config_.trustedProxies);
}

bool RankingService::admitted(const httplib::Request& req, httplib::Response& res, RateLimiter& limiter) {
    auto wait = limiter.take(client(req), RateLimiter::Clock::now());
    if (!wait) return true;
    res.set_header("Retry-After", std::to_string(*wait));
    reply(res, kTooManyRequests, errorJson("too many requests; try again later"));
    return false;
}

void RankingService::onGet(const httplib::Request& req, httplib::Response& res) {
    if (req.path == "/healthz") return serveHealth(res);
    // Browsers ask for an icon on their own; an empty answer keeps their consoles quiet.
    if (req.path == "/favicon.ico") {
        res.status = kNoContent;
        return;
    }
    if (ClassService::handles(req.path)) return serveClass(req, res);
    if (req.path != kResourcePath && req.path != "/" && req.path != "/leaderboard.js" &&
        req.path != "/leaderboard.css") {
        return reply(res, kNotFound, kNotFoundBody);
    }
    if (!admitted(req, res, readLimiter_)) return;
    try {
        if (req.path == kResourcePath) return serveResource(req, res);
        if (req.path == "/") return serveLeaderboard(req, res);
    } catch (const StorageError& e) {
        log_.error(std::string("reading the records failed: ") + e.what());
        return reply(res, kUnavailable, errorJson("the database is not available"));
    }
    const bool script = req.path == "/leaderboard.js";
    res.set_content(std::string(script ? leaderboardScript() : leaderboardStyle()),
                    script ? "text/javascript; charset=utf-8" : "text/css; charset=utf-8");
}

void RankingService::onPost(const httplib::Request& req, httplib::Response& res) {
    if (req.path != kResourcePath) return onOtherMethod(req, res);
    if (crossOriginWrite(req)) return reply(res, kForbidden, errorJson("results are not accepted from other sites"));
    if (!admitted(req, res, writeLimiter_)) return;
    storeResult(req, res);
}

void RankingService::onOtherMethod(const httplib::Request& req, httplib::Response& res) {
    if (req.path == kResourcePath) {
        res.set_header("Allow", "GET, HEAD, POST");
    } else if (req.path == "/" || req.path == "/healthz" || ClassService::handles(req.path)) {
        res.set_header("Allow", "GET, HEAD");
    } else {
        return reply(res, kNotFound, kNotFoundBody);
    }
    reply(res, kMethodNotAllowed, errorJson("method not allowed"));
}

std::string RankingService::pageReply(const PageQuery& query) {
    const std::string key = canonicalKey(query);
    if (auto cached = cache_.find(key, storage_.revision())) return std::move(*cached);
    PageResult page = storage_.fetchPage(query);
    std::string body = pageJson(page, query.transform);
    cache_.put(key, page.revision, body);
    return body;
}

void RankingService::serveResource(const httplib::Request& req, httplib::Response& res) {
    auto parsed = parseQuery(rawQuery(req.target));
    if (!parsed.ok()) return reply(res, kBadRequest, errorJson(parsed.error));
    res.set_header("Cache-Control", "no-cache");
    reply(res, kOk, pageReply(*parsed.value));
}

void RankingService::serveLeaderboard(const httplib::Request& req, httplib::Response& res) {
    const PageLanguage language =
        chooseLanguage(queryValue(req.target, "lang"), req.get_header_value("Accept-Language"));
    int refresh = kDefaultRefreshSeconds;
    if (auto asked = parseDecimal(queryValue(req.target, "refresh"))) {
        refresh = static_cast<int>(std::clamp<std::int64_t>(*asked, kMinRefreshSeconds, kMaxRefreshSeconds));
    }
    const std::string key = "page:" + std::string(pageTexts(language).code) + ":" + std::to_string(refresh);
    const std::uint64_t revision = storage_.revision();
    std::string body;
    if (auto cached = cache_.find(key, revision)) {
        body = std::move(*cached);
    } else {
        std::array<PageResult, kBoardCount> boards;
        bool consistent = true;
        for (int i = 0; i < kBoardCount; ++i) {
            auto query = parseQuery(boardQuery(i + 1));
            boards[static_cast<std::size_t>(i)] = storage_.fetchPage(*query.value);
            consistent = consistent && boards[static_cast<std::size_t>(i)].revision == revision;
        }
        body = leaderboardHtml(pageTexts(language), boards, refresh);
        // Boards read across a write may disagree; such a page is served once and not kept.
        if (consistent) cache_.put(key, revision, body);
    }
    res.set_header("Content-Security-Policy", kPagePolicy);
    res.set_header("X-Frame-Options", "DENY");
    res.set_header("Cache-Control", "no-cache");
    res.set_header("Vary", "Accept-Language");
    res.set_content(body, "text/html; charset=utf-8");
}

void RankingService::serveClass(const httplib::Request& req, httplib::Response& res) {
    if (!admitted(req, res, readLimiter_)) return;
    const PageLanguage language =
        chooseLanguage(queryValue(req.target, "lang"), req.get_header_value("Accept-Language"));
    ServiceReply answer;
    try {
        answer = classes_.get(req.path, language);
    } catch (const StorageError& e) {
        log_.error(std::string("reading a class failed: ") + e.what());
        return reply(res, kUnavailable, errorJson("the database is not available"));
    }
    for (const auto& [name, value] : answer.headers) res.set_header(name, value);
    if (answer.page) {
        res.set_header("Content-Security-Policy", kPagePolicy);
        res.set_header("X-Frame-Options", "DENY");
        res.set_header("Cache-Control", "no-cache");
        res.set_header("Vary", "Accept-Language");
    }
    res.status = answer.status;
    res.set_content(answer.body, answer.contentType);
}

void RankingService::serveHealth(httplib::Response& res) {
    try {
        storage_.revision();
        reply(res, kOk, R"({"status":"ok"})");
    } catch (const StorageError& e) {
        log_.error(std::string("health check: ") + e.what());
        reply(res, kUnavailable, R"({"status":"unavailable"})");
    }
}

void RankingService::storeResult(const httplib::Request& req, httplib::Response& res) {
    const std::string type = mediaType(req.get_header_value("Content-Type"));
    ParseResult<SubmittedFields> fields;
    if (type == kFormType) {
        fields = parseFormBody(req.body);
    } else if (type == kJson) {
        fields = parseJsonBody(req.body);
    } else {
        return reply(res, kUnsupportedType, errorJson("send the result as a form or as a JSON object"));
    }
    if (!fields.ok()) {
        return reply(res, fields.error.field.empty() ? kBadRequest : kUnprocessable, errorJson(fields.error));
    }
    Submission submission;
    if (req.has_header("Idempotency-Key")) {
        std::string key = req.get_header_value("Idempotency-Key");
        if (auto error = checkIdempotencyKey(key)) return reply(res, kUnprocessable, errorJson(*error));
        submission.idempotencyKey = std::move(key);
    }
    auto record = validateSubmission(*fields.value);
    if (!record.ok()) return reply(res, kUnprocessable, errorJson(record.error));
    auto classFields = validateClassFields(*fields.value, *record.value);
    if (!classFields.ok()) return reply(res, kUnprocessable, errorJson(classFields.error));
    submission.record = std::move(*record.value);
    submission.classCode = std::move(classFields.value->classCode);
    submission.topics = std::move(classFields.value->topics);

    const std::string classCode = submission.classCode.value_or("");
    StoreResult stored = writer_.store(std::move(submission));
    if (stored.status == StoreStatus::Busy) {
        res.set_header("Retry-After", kBusyRetrySeconds);
        return reply(res, kUnavailable, errorJson("the server is busy; try again shortly"));
    }
    if (stored.status == StoreStatus::Failed) return reply(res, kUnavailable, errorJson("the result was not stored"));
    if (stored.outcome.status == WriteStatus::KeyConflict) {
        return reply(res, kUnprocessable,
                     errorJson(InputError{"Idempotency-Key", "Idempotency-Key was already used for another result"}));
    }
    if (stored.outcome.status == WriteStatus::ClassUnknown || stored.outcome.status == WriteStatus::ClassClosed) {
        const bool closed = stored.outcome.status == WriteStatus::ClassClosed;
        return reply(res, kUnprocessable,
                     errorJson(InputError{"class", "class " + classCode +
                                                       (closed ? " is closed and takes no more results"
                                                               : " is not a known class")}));
    }
    if (stored.outcome.status == WriteStatus::Repeated) res.set_header("Idempotent-Replayed", "true");
    reply(res, kCreated, "{\"id\":" + std::to_string(stored.outcome.id) + "}");
}

// One line per request. The form's fields (names, institute, country) are never written;
// only the path is, without the query.
void RankingService::logRequest(const httplib::Request& req, const httplib::Response& res) {
    auto elapsed = std::chrono::steady_clock::now() - GuardedServer::requestStart();
    double ms = static_cast<double>(std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count()) /
                kMicrosecondsPerMillisecond;
    std::array<char, kTimeTextSize> duration{};
    std::snprintf(duration.data(), duration.size(), "%.2fms", ms);
    std::string path = req.path.size() > kMaxLoggedPath ? req.path.substr(0, kMaxLoggedPath) + "..." : req.path;
    for (char& c : path) {
        if (static_cast<unsigned char>(c) < ' ' || c == '"') c = '?';
    }
    log_.info(utcNow() + " " + client(req) + " \"" + req.method + " " + path + "\" " + std::to_string(res.status) +
              " " + std::to_string(res.body.size()) + " " + duration.data());
}

}  // namespace server
