#pragma once
// How long a client may take, and how long an idle connection is kept.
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
};

}  // namespace server
