#pragma once
// A request as it reached the server, whole, and the reply a route builds for it. Routes
// see only these two; the connection handling and the wire format stay in HttpServer.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string method;
    // As sent: the path with its query.
    std::string target;
    // The target without query and fragment; an absolute-form target loses its scheme and host.
    std::string path;
    // What follows the '?', without a fragment; empty when there is none.
    std::string query;
    HttpHeaders headers;
    std::string body;
    // The connection's peer, for the client address of rate limits and the log.
    std::string peer;

    // Header names compare without regard to case; an absent header reads as empty.
    bool hasHeader(std::string_view name) const;
    std::string header(std::string_view name) const;
};

struct HttpResponse {
    int status = 200;
    std::string body;
    std::string contentType;
    HttpHeaders headers;

    void setContent(int replyStatus, std::string content, std::string type);
    void setHeader(std::string name, std::string value);
};

// Splits a request target into path and query, the way routes are matched.
void splitTarget(HttpRequest& request);

}  // namespace server
