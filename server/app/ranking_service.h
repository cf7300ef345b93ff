#pragma once
// The routes: the ranking resource the game speaks to, the leaderboard page, the
// health check, and "Not found" for everything else.
#include <httplib.h>

#include <string>

#include "server/api/page_query.h"
#include "server/app/class_service.h"
#include "server/app/server_config.h"
#include "server/app/server_log.h"
#include "server/http/page_cache.h"
#include "server/http/rate_limiter.h"
#include "server/storage/batch_writer.h"
#include "server/storage/ranking_storage.h"

namespace server {

inline constexpr const char* kResourcePath = "/api.php/Fusewick";

class RankingService {
public:
    RankingService(const ServerConfig& config, RankingStorage& storage, BatchWriter& writer, ServerLog& log);

    void install(httplib::Server& http);

    // The reply body of a page query, from the cache when the database has not changed.
    std::string pageReply(const PageQuery& query);

private:
    void onGet(const httplib::Request& req, httplib::Response& res);
    void onPost(const httplib::Request& req, httplib::Response& res);
    void onOtherMethod(const httplib::Request& req, httplib::Response& res);
    void serveResource(const httplib::Request& req, httplib::Response& res);
    void serveLeaderboard(const httplib::Request& req, httplib::Response& res);
    void serveHealth(httplib::Response& res);
    void serveClass(const httplib::Request& req, httplib::Response& res);
    void storeResult(const httplib::Request& req, httplib::Response& res);
    bool admitted(const httplib::Request& req, httplib::Response& res, RateLimiter& limiter);
    void logRequest(const httplib::Request& req, const httplib::Response& res);
    std::string client(const httplib::Request& req) const;

    const ServerConfig& config_;
    RankingStorage& storage_;
    BatchWriter& writer_;
    ServerLog& log_;
    PageCache cache_;
    RateLimiter readLimiter_;
    RateLimiter writeLimiter_;
    ClassService classes_;
};

}  // namespace server
