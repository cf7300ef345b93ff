/*
 * Finds the handler for a request and sees that a throwing route still gets an answer. Plain
 * handlers are wrapped into deferred ones on registration, so one call form serves both kinds.
 * dispatch wraps the reply to note that an answer was given, then route picks the handler: exact
 * paths first, then the path tests, then the fallback. The const methods read the tables without a
 * lock, so routes and hooks must be set before requests are dispatched from several threads.
 */
#include "server/http/router.h"

#include <atomic>
#include <memory>

namespace server {

namespace {

constexpr int kNotFound = 404;
constexpr int kMethodNotAllowed = 405;
constexpr int kInternalError = 500;

// If the handler throws, the reply has not been called yet, so dispatch can still answer with an
// error.
Router::DeferredHandler immediate(Router::Handler handler) {
    return [handler = std::move(handler)](const HttpRequest& request, const Router::Reply& reply) {
        HttpResponse response;
        handler(request, response);
        reply(std::move(response));
    };
}

}  // namespace

void Router::add(const std::string& method, const std::string& path, Handler handler) {
    // Registering the same path and method again replaces the earlier handler.
    routes_[path][method] = immediate(std::move(handler));
}

void Router::addDeferred(const std::string& method, const std::string& path, DeferredHandler handler) {
    routes_[path][method] = std::move(handler);
}

void Router::addMatching(const std::string& method, PathMatch matches, Handler handler) {
    // Order of registration matters: methodsOf takes the first passing entry for each method.
    matching_.push_back({method, std::move(matches), immediate(std::move(handler))});
}

std::map<std::string, Router::DeferredHandler> Router::methodsOf(const std::string& path) const {
    auto route = routes_.find(path);
    // An exact path hides the path tests completely, also for methods it does not have itself.
    if (route != routes_.end()) return route->second;
    std::map<std::string, DeferredHandler> methods;
    for (const auto& m : matching_) {
        // The method is checked first, so the path test is not run for a method that already has a
        // handler.
        if (!methods.contains(m.method) && m.matches(path)) methods.emplace(m.method, m.handler);
    }
    return methods;
}

void Router::setFallback(Handler handler) { fallback_ = std::move(handler); }

void Router::setMethodNotAllowed(Handler handler) { methodNotAllowed_ = std::move(handler); }

std::string Router::allowed(const std::string& path) const {
    const auto methods = methodsOf(path);
    std::string allow;
    for (const auto& [method, handler] : methods) {
        // The map is sorted by method, so the list is alphabetical except for the HEAD added
        // behind GET: routes for POST and GET give "GET, HEAD, POST".
        allow += allow.empty() ? method : ", " + method;
        if (method == "GET" && !methods.contains("HEAD")) allow += ", HEAD";
    }
    return allow;
}

void Router::setExceptionHandler(std::function<void(const std::exception_ptr&, HttpResponse&)> handler) {
    onException_ = std::move(handler);
}

void Router::dispatch(const HttpRequest& request, Reply reply) const {
    // A route that throws has not answered: the reply is made here, once.
    auto answered = std::make_shared<std::atomic<bool>>(false);
    Reply once = [answered, reply = std::move(reply)](HttpResponse response) {
        *answered = true;
        reply(std::move(response));
    };
    try {
        route(request, once);
    } catch (...) {
        if (*answered) return;
        HttpResponse response;
        // The status is set before the hook runs, so the hook may keep the 500 or put its own in
        // place.
        response.status = kInternalError;
        if (onException_) onException_(std::current_exception(), response);
        once(std::move(response));
    }
}

void Router::route(const HttpRequest& request, const Reply& reply) const {
    // Used only for the answers made here; a route that is found builds its own.
    HttpResponse response;
    // Exact paths are looked up without a copy; they are the common case.
    std::map<std::string, DeferredHandler> matched;
    const std::map<std::string, DeferredHandler>* found = nullptr;
    if (auto exact = routes_.find(request.path); exact != routes_.end()) {
        found = &exact->second;
    } else {
        // The pointer taken next refers to this local map, which therefore has to live until the
        // handler has been called.
        matched = methodsOf(request.path);
        found = &matched;
    }
    const auto& methods = *found;
    // An exact path is stored together with a method, so an empty map means that no route knows
    // the path.
    if (methods.empty()) {
        if (fallback_) {
            fallback_(request, response);
        } else {
            response.status = kNotFound;
        }
        return reply(std::move(response));
    }
    auto method = methods.find(request.method);
    // A HEAD route of its own wins over GET. The handler still sees "HEAD" as the request's
    // method.
    if (method == methods.end() && request.method == "HEAD") method = methods.find("GET");
    if (method != methods.end()) return method->second(request, reply);
    response.status = kMethodNotAllowed;
    response.setHeader("Allow", allowed(request.path));
    // Runs after the status and Allow are set, so the hook can add just a body.
    if (methodNotAllowed_) methodNotAllowed_(request, response);
    reply(std::move(response));
}

}  // namespace server
