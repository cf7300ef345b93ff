#pragma once
// Everything `serve` can be told on its command line.
#include <cstddef>
#include <string>
#include <vector>

#include "server/http/connection_limits.h"
#include "server/http/rate_limiter.h"
#include "server/storage/ranking_storage.h"

namespace server {

inline constexpr const char* kDefaultHost = "127.0.0.1";
inline constexpr int kDefaultPort = 8787;

struct ServerConfig {
    std::string host = kDefaultHost;
    // 0 picks a free port; the chosen one is in the start line.
    int port = kDefaultPort;
    std::string database;
    // 0: one per CPU the process may use (two with PostgreSQL, at least four).
    std::size_t workerThreads = 0;
    int readConnections = 4;
    // A class behind one school address refreshes together: room for that, not for a flood.
    RateLimit readLimit{50, 300};
    RateLimit writeLimit{2, 60};
    ConnectionLimits connection;
    std::vector<std::string> trustedProxies;
    std::size_t maxBatch = 256;
    std::size_t maxWaitingWrites = 4096;
    std::size_t maxBodyBytes = 8 * 1024;
    // Finished page replies kept, in bytes: the 2,000 most asked pages of ten fit many times.
    std::size_t cacheBytes = 8 * 1024 * 1024;
    // Page queries the counts and indexes do not cover: the threads that read them, how many
    // may wait, and what one may cost (a 400 past its work, a 503 past its time).
    std::size_t costlyReadThreads = 2;
    std::size_t costlyReadsWaiting = 64;
    ReadLimit costlyReadLimit;
    // The web game's files served at /play/; empty: the folder an install or build puts beside
    // the program, when there is one.
    std::string playFolder;
    // The address students' phones reach the server at, as "https://host[:port][/prefix]",
    // for the class board's join link; empty: the address each request names in its Host.
    std::string publicUrl;
    // The game's question banks, read for the teacher's page and the classes' settings;
    // empty: the folder an install or build keeps them in beside the program, when there is one.
    std::string banksFolder;
};

}  // namespace server
