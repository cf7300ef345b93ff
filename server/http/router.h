#pragma once
// Which route answers a request: routes are registered by method and exact path. A path
// that is known under other methods answers 405 with an Allow header; HEAD runs the GET
// route and sends no body; any other path goes to the fallback (404 unless set).
//
// Adding a route:
//     router.add("GET", "/class/board", [this](const HttpRequest& req, HttpResponse& res) { ... });
// A family of paths (a prefix and a code, say) is matched by a test of the path, after the
// exact paths:
//     router.addMatching("GET", [](std::string_view path) { return path.starts_with("/class/"); }, handler);
// A route that has to wait (a write waiting for its commit) answers later through `reply`,
// from any thread, exactly once:
//     router.addDeferred("POST", "/class", [this](const HttpRequest& req, Router::Reply reply) { ... });
#include <exception>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "server/http/http_message.h"

namespace server {

class Router {
public:
    using Handler = std::function<void(const HttpRequest&, HttpResponse&)>;
    using Reply = std::function<void(HttpResponse)>;
    using DeferredHandler = std::function<void(const HttpRequest&, Reply)>;
    using PathMatch = std::function<bool(std::string_view path)>;

    void add(const std::string& method, const std::string& path, Handler handler);
    void addDeferred(const std::string& method, const std::string& path, DeferredHandler handler);
    void addMatching(const std::string& method, PathMatch matches, Handler handler);
    // Answers every path no route has.
    void setFallback(Handler handler);
    // Fills in the reply to a method this path does not take (405 with Allow already set).
    void setMethodNotAllowed(Handler handler);

    // Fills in the reply when a route throws; without it the reply is a bare 500.
    void setExceptionHandler(std::function<void(const std::exception_ptr&, HttpResponse&)> handler);

    // Runs the route; `reply` is called once, maybe later and from another thread.
    void dispatch(const HttpRequest& request, Reply reply) const;

    // The methods a path takes, as an Allow header lists them; empty for an unknown path.
    std::string allowed(const std::string& path) const;

private:
    void route(const HttpRequest& request, const Reply& reply) const;

    struct Matching {
        std::string method;
        PathMatch matches;
        DeferredHandler handler;
    };

    // The routes of a path by method: its exact ones, else those of the first tests it passes.
    std::map<std::string, DeferredHandler> methodsOf(const std::string& path) const;

    std::map<std::string, std::map<std::string, DeferredHandler>> routes_;
    std::vector<Matching> matching_;
    Handler fallback_;
    Handler methodNotAllowed_;
    std::function<void(const std::exception_ptr&, HttpResponse&)> onException_;
};

}  // namespace server
