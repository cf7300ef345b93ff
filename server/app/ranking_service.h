#pragma once
// The routes: the ranking resource the game speaks to, the leaderboard page, the
// health check, and "Not found" for everything else.
#include <chrono>
#include <string>

#include "server/api/page_query.h"
#include "server/app/class_service.h"
#include "server/app/costly_reads.h"
#include "server/app/question_banks.h"
#include "server/app/server_config.h"
#include "server/app/server_log.h"
#include "server/app/teacher_service.h"
#include "server/http/http_message.h"
#include "server/http/page_cache.h"
#include "server/http/rate_limiter.h"
#include "server/http/router.h"
#include "server/storage/batch_writer.h"
#include "server/storage/ranking_storage.h"

namespace server {

inline constexpr const char* kResourcePath = "/api.php/Fusewick";

class RankingService {
public:
    RankingService(const ServerConfig& config, RankingStorage& storage, const QuestionBanks& banks, BatchWriter& writer,
                   ServerLog& log);

    // Adds the routes of the ranking resource, the page and the health check.
    void install(Router& router);
    // The body of a reply the HTTP layer makes on its own.
    static void errorReply(HttpResponse& res);
    // One line per request.
    void logRequest(const HttpRequest& req, const HttpResponse& res, std::chrono::nanoseconds elapsed);

    // The reply body of a page query, from the cache when the database has not changed.
    std::string pageReply(const PageQuery& query);
    // Answers the costly reads still waiting and ends their threads (see CostlyReads::stop).
    void finishCostlyReads() { costly_.stop(); }

private:
    // A page query: on the loop when the counts and indexes cover it or its reply is cached,
    // else among the costly reads.
    void serveResource(const HttpRequest& req, const Router::Reply& done);
    void serveCostly(const std::string& address, const PageQuery& query, const std::string& key,
                     const Router::Reply& done);
    void serveLeaderboard(const HttpRequest& req, HttpResponse& res);
    void serveAsset(const HttpRequest& req, HttpResponse& res);
    void serveHealth(HttpResponse& res);
    void serveClass(const HttpRequest& req, HttpResponse& res);
    void serveTeacher(const HttpRequest& req, HttpResponse& res);
    void changeTeacher(const HttpRequest& req, HttpResponse& res);
    void storeResult(const HttpRequest& req, const Router::Reply& reply);
    // Runs `route` when the client is within its rate; storage failures answer 503.
    void guardedRead(const HttpRequest& req, HttpResponse& res,
                     void (RankingService::*route)(const HttpRequest&, HttpResponse&));
    bool admitted(const HttpRequest& req, HttpResponse& res, RateLimiter& limiter);
    std::string client(const HttpRequest& req) const;

    const ServerConfig& config_;
    RankingStorage& storage_;
    // The shipped question banks, empty when none were found.
    const QuestionBanks& banks_;
    BatchWriter& writer_;
    ServerLog& log_;
    PageCache cache_;
    RateLimiter readLimiter_;
    RateLimiter writeLimiter_;
    ClassService classes_;
    TeacherService teachers_;
    CostlyReads costly_;
};

}  // namespace server
