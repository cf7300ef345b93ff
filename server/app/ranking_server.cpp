/*
 * Builds the server's parts in the order they depend on each other and takes them down in an order
 * that lets waiting replies and writes finish. Storage comes first, the writer and the service
 * work on it, the router receives the service's routes, and the HTTP server hands requests to the
 * router. Running blocks until shutdown, then waits for the slow reads and for the writer.
 */
#include "server/app/ranking_server.h"

#include "server/app/play_files.h"
#include "server/app/question_banks.h"
#include "server/app/ranking_service.h"
#include "server/http/http_server.h"
#include "server/http/router.h"
#include "server/storage/batch_writer.h"
#include "server/storage/storage_factory.h"

namespace server {

namespace {

constexpr std::size_t kPostgresLoopsPerCpu = 2;
constexpr std::size_t kPostgresMinLoops = 4;

}  // namespace

RankingServer::RankingServer(ServerConfig config, ServerLog& log) : config_(std::move(config)), log_(log) {
    storage_ = openStorage(config_.database, config_.readConnections);
    // An empty setting means a search beside the program; a folder named in the settings is used
    // as given, even if it holds no bank.
    const auto banks = config_.banksFolder.empty() ? QuestionBanks::defaultFolder()
                                                   : std::optional<std::filesystem::path>(config_.banksFolder);
    if (banks) {
        banks_ = std::make_unique<QuestionBanks>(
            QuestionBanks::load(*banks, [this](std::string_view line) { log_.error(line); }));
    } else {
        log_.error("no question banks found beside the program (--banks DIR names their folder); "
                   "the teacher's page shows question numbers only");
        // An empty object stands in, so the service can be given a reference either way and
        // lookups return empty names.
        banks_ = std::make_unique<QuestionBanks>();
    }
    // The writer and the service are handed references to the parts before them, so those must
    // exist first. Members are destroyed in reverse order of declaration, the HTTP server before
    // all the others.
    writer_ = std::make_unique<BatchWriter>(*storage_, config_.maxBatch, config_.maxWaitingWrites,
                                            [this](std::string_view line) { log_.error(line); });
    service_ = std::make_unique<RankingService>(config_, *storage_, *banks_, *writer_, log_);
    router_ = std::make_unique<Router>();
    service_->install(*router_);
    const auto play = config_.playFolder.empty() ? PlayFiles::defaultFolder()
                                                 : std::optional<std::filesystem::path>(config_.playFolder);
    // Without a play folder no play routes are added and the server runs on.
    if (play) {
        play_ = std::make_unique<PlayFiles>(*play);
        play_->install(*router_);
    }
    HttpServerOptions options;
    options.limits = config_.connection;
    options.threads = config_.workerThreads;
    if (isPostgresAddress(config_.database)) {
        // A PostgreSQL read holds its loop for a round trip, so there are more loops than CPUs.
        options.loopsPerCpu = kPostgresLoopsPerCpu;
        options.minLoops = kPostgresMinLoops;
    }
    options.maxBodyBytes = config_.maxBodyBytes;
    // A trusted proxy brings many clients from one address, which a limit per address would count
    // as a single client.
    options.unlimitedAddresses = config_.trustedProxies;
    options.defaultHeaders = {{"X-Content-Type-Options", "nosniff"}, {"Referrer-Policy", "no-referrer"}};
    http_ = std::make_unique<HttpServer>(
        options, *router_, &RankingService::errorReply,
        [this](const HttpRequest& req, const HttpResponse& res, std::chrono::nanoseconds elapsed) {
            service_->logRequest(req, res, elapsed);
        });
}

RankingServer::~RankingServer() {
    // After run has returned, these steps happen a second time, so each must bear being repeated.
    shutdown();
    // The costly reads' threads hold replies for connections of the HTTP server's loops.
    service_->finishCostlyReads();
    writer_->stop();
}

bool RankingServer::bind() { return http_->bind(config_.host, config_.port); }

int RankingServer::port() const { return http_->port(); }

void RankingServer::run() {
    http_->run();
    // Every connection has its reply by now; the costly reads' threads let go of theirs, and
    // what the writer still holds is stored before return.
    service_->finishCostlyReads();
    writer_->stop();
}

void RankingServer::shutdown() { http_->shutdown(); }

RankingStorage& RankingServer::storage() { return *storage_; }

const QuestionBanks& RankingServer::banks() const { return *banks_; }

}  // namespace server
