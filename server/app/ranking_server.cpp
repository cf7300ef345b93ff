#include "server/app/ranking_server.h"

#include "server/app/ranking_service.h"
#include "server/http/guarded_server.h"
#include "server/storage/batch_writer.h"
#include "server/storage/storage_factory.h"

namespace server {

RankingServer::RankingServer(ServerConfig config, ServerLog& log) : config_(std::move(config)), log_(log) {
    storage_ = openStorage(config_.database, config_.readConnections);
    writer_ = std::make_unique<BatchWriter>(*storage_, config_.maxBatch, config_.maxWaitingWrites,
                                            [this](std::string_view line) { log_.error(line); });
    service_ = std::make_unique<RankingService>(config_, *storage_, *writer_, log_);
    http_ = std::make_unique<GuardedServer>(config_.connection, config_.workerThreads, config_.writeThreads,
                                            config_.maxBodyBytes);
    service_->install(*http_);
}

RankingServer::~RankingServer() {
    shutdown();
    writer_->stop();
}

bool RankingServer::bind() {
    if (config_.port == 0) {
        port_ = http_->bind_to_any_port(config_.host);
        return port_ > 0;
    }
    port_ = config_.port;
    return http_->bind_to_port(config_.host, config_.port);
}

int RankingServer::port() const { return port_; }

void RankingServer::run() {
    http_->listen_after_bind();
    // Every connection has its reply by now; what the writer still holds is stored before return.
    writer_->stop();
}

void RankingServer::shutdown() { http_->shutdown(); }

RankingStorage& RankingServer::storage() { return *storage_; }

}  // namespace server
