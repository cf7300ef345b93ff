#pragma once
// How long a client may take, how much it may send, and how many may be connected.
#include <chrono>
#include <cstddef>

namespace server {

struct ConnectionLimits {
    // From the first byte of a request to the end of its headers.
    std::chrono::milliseconds headerTimeout{std::chrono::seconds(10)};
    // From the end of the headers to the end of the body.
    std::chrono::milliseconds bodyTimeout{std::chrono::seconds(10)};
    // Between two requests on one keep-alive connection.
    std::chrono::milliseconds keepAliveTimeout{std::chrono::seconds(5)};
    // For the client to take the reply.
    std::chrono::milliseconds writeTimeout{std::chrono::seconds(10)};
    std::size_t keepAliveMaxCount = 10000;
    // The request line and the headers together, in bytes (431 beyond).
    std::size_t maxHeadBytes = 16 * 1024;
    // Header lines in one request (431 beyond).
    std::size_t maxHeaderCount = 100;
    // Connections open at once; one more is closed as soon as it is accepted.
    std::size_t maxConnections = 10000;
    // Connections open at once from one address (0: no limit), so that no client can take
    // them all. A class of forty behind one school address, each game or browser with a
    // few connections, fits several times over.
    std::size_t maxConnectionsPerAddress = 512;
};

}  // namespace server
