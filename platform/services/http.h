#pragma once
// The HTTP client: requests run in the background of the frame loop. `send` starts one and
// returns at once; `pump`, called once per frame, moves every transfer on without waiting,
// and fills a response only when it has completed (`done` is set last).
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

struct HttpRequest {
    std::string method = "GET";  // "GET" or "POST"
    std::string url;
    std::string body;  // for POST
    std::string contentType = "application/x-www-form-urlencoded";
    std::vector<std::pair<std::string, std::string>> headers;
    // 0 leaves the limit to the library (no total limit at all).
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 15000;
};

struct HttpResponse {
    bool done = false;
    bool transportError = false;  // no HTTP reply at all (refused, time-out, DNS ...)
    long status = 0;
    std::string body;
    std::string error;  // what went wrong when transportError
    // The headers of the final reply (after redirects), names as the server wrote them.
    std::vector<std::pair<std::string, std::string>> headers;

    // The value of the first header of this name, compared without case; empty when absent.
    std::string header(std::string_view name) const;
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    // Starts the request and returns at once; a request that cannot start comes back done,
    // with transportError and the reason.
    virtual std::shared_ptr<const HttpResponse> send(HttpRequest request) = 0;
    // Called once per frame; progresses transfers without waiting.
    virtual void pump() = 0;
    virtual int inFlight() const = 0;
    // Ends every transfer in flight; each completes with transportError.
    virtual void cancelAll() = 0;
};

// libcurl underneath, certificate checks on. Requests still in flight when the client is
// destroyed complete with transportError.
std::unique_ptr<HttpClient> makeCurlHttpClient();
// The platform's own client: libcurl's on the desktop, the browser's fetch in the web build,
// with the same time-outs.
std::unique_ptr<HttpClient> makeHttpClient();

// Percent-encodes every byte but RFC 3986's unreserved characters (A-Z a-z 0-9 - . _ ~).
std::string urlEncode(std::string_view text);
// "name=value&name=value", both sides encoded, in the order given.
std::string formEncode(const std::vector<std::pair<std::string, std::string>>& fields);

}  // namespace platform
