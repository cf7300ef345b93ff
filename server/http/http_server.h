#pragma once
// The HTTP/1.1 server: Boost.Beast's parser on Asio. Every connection waits on the event
// loops, never on a thread, until its whole request (head and body, within the limits)
// has arrived; only then does its route run. Anything the parser or the framing rules
// refuse is answered with an error and the connection is closed, so nothing after a bad
// request is ever read as a request of its own. A stop closes the idle connections, lets
// the requests under way finish, and returns from run.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "server/http/connection_limits.h"
#include "server/http/http_message.h"
#include "server/http/router.h"

namespace server {

struct HttpServerOptions {
    ConnectionLimits limits;
    // Event loops, each on a thread of its own; 0 picks `loopsPerCpu` for each CPU this
    // process may run on, at least `minLoops`. More loops than CPUs only pay where a route
    // waits on something else (a database over the network): otherwise the loops take turns
    // on the CPUs, and every connection of a loop that is waiting for its turn waits too.
    std::size_t threads = 0;
    std::size_t loopsPerCpu = 1;
    std::size_t minLoops = 1;
    std::size_t maxBodyBytes = 8 * 1024;
    // Sent with every reply.
    HttpHeaders defaultHeaders;
    // Addresses whose connections have no limit of their own: reverse proxies, which carry
    // many clients.
    std::vector<std::string> unlimitedAddresses;
};

class HttpServer {
public:
    // Fills the body of a reply the HTTP layer makes on its own (400, 413, 431, 501, ...).
    using ErrorBody = std::function<void(HttpResponse&)>;
    // Called once per reply, with how long the request took from its arrival.
    using RequestLog = std::function<void(const HttpRequest&, const HttpResponse&, std::chrono::nanoseconds)>;

    HttpServer(HttpServerOptions options, const Router& router, ErrorBody errorBody, RequestLog log);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds the listening socket; port 0 picks a free one. False when the address cannot be had.
    bool bind(const std::string& host, int port);
    int port() const;
    // Serves until shutdown and until every connection has closed.
    void run();
    // Safe from any thread, also before run.
    void shutdown();

    class Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace server
