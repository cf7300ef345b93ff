#pragma once
// The whole server: storage, the writer thread, the routes and the HTTP listener.
// Tests start it in their own process; `serve` runs it until a signal.
#include <memory>

#include "server/app/server_config.h"
#include "server/app/server_log.h"
#include "server/storage/ranking_storage.h"

namespace server {

class BatchWriter;
class HttpServer;
class PlayFiles;
class QuestionBanks;
class RankingService;
class Router;

class RankingServer {
public:
    // Opens the database; a StorageError when it cannot.
    RankingServer(ServerConfig config, ServerLog& log);
    ~RankingServer();
    RankingServer(const RankingServer&) = delete;
    RankingServer& operator=(const RankingServer&) = delete;

    // Binds the listening socket; false when the address cannot be had.
    bool bind();
    // The bound port, also when port 0 asked for any free one.
    int port() const;
    // Serves until shutdown, then stores what is still waiting and returns.
    void run();
    // Safe from any thread, also before run.
    void shutdown();

    RankingStorage& storage();
    const QuestionBanks& banks() const;

private:
    ServerConfig config_;
    ServerLog& log_;
    std::unique_ptr<RankingStorage> storage_;
    std::unique_ptr<QuestionBanks> banks_;
    std::unique_ptr<BatchWriter> writer_;
    std::unique_ptr<RankingService> service_;
    std::unique_ptr<Router> router_;
    std::unique_ptr<PlayFiles> play_;
    std::unique_ptr<HttpServer> http_;
};

}  // namespace server
