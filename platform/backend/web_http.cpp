// HTTP in the browser: each request is the page's own fetch(), the reply handed back to the
// frame loop when it has come in whole. The browser shows no connection phase of its own, so
// the total time-out (and, where it is 0, the connection time-out) bounds the whole request;
// a refused connection or a network that is off fails at once, as on the desktop.
#include <emscripten.h>

#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/services/http.h"

namespace platform {

namespace {

// Replies the browser has not finished yet, by request number, for the completion callback.
std::map<int, std::shared_ptr<HttpResponse>>& pending() {
    // One map for all clients, because the completion callback is a plain C function that gets a
    // number and no client.
    static std::map<int, std::shared_ptr<HttpResponse>> requests;
    return requests;
}

// clang-format off
EM_JS(void, zentrove_fetch_start, (int id, const char* method, const char* url, const char* body, int bodyLength,
                                   const char* headers, int timeoutMs), {
    const controller = new AbortController();
    let timedOut = false;
    const timer = timeoutMs > 0 ? setTimeout(function() { timedOut = true; controller.abort(); }, timeoutMs) : 0;
    const init = {method: UTF8ToString(method), headers: JSON.parse(UTF8ToString(headers)), signal: controller.signal,
                  cache: "no-store", credentials: "same-origin", redirect: "follow"};
    if (init.method !== "GET") init.body = HEAPU8.slice(body, body + bodyLength);
    Module.zentroveFetches = Module.zentroveFetches || new Map();
    Module.zentroveFetches.set(id, controller);
    function finish(error, status, bytes, headerText) {
        clearTimeout(timer);
        // delete() returns false when the number has already left the map, so a cancelled request,
        // whose abort also ends up here, never calls into C++.
        if (!Module.zentroveFetches.delete(id)) return;  // cancelled by the game
        const keep = [];
        function copy(text) {
            const size = lengthBytesUTF8(text) + 1, at = _malloc(size);
            stringToUTF8(text, at, size);
            keep.push(at);
            return at;
        }
        const length = bytes ? bytes.length : 0;
        // The extra byte means an empty body still asks for a real block.
        const data = _malloc(length + 1);
        if (length) HEAPU8.set(bytes, data);
        keep.push(data);
        // The callback copies the texts and the body before it returns, which is why the blocks
        // can be freed straight after.
        _zentrove_fetch_done(id, copy(error), status, data, length, copy(headerText));
        keep.forEach(function(at) { _free(at); });
    }
    fetch(UTF8ToString(url), init).then(function(reply) {
        // The timer still runs while the body is read, so a reply that stalls after its headers
        // times out too. A status such as 404 also comes this way, with no error text.
        return reply.arrayBuffer().then(function(buffer) {
            let headerText = "";
            reply.headers.forEach(function(value, name) { headerText += name + ": " + value + "\n"; });
            finish("", reply.status, new Uint8Array(buffer), headerText);
        });
    }).catch(function(e) {
        // Status 0 and a text that is never empty mark a transport failure; a limit of 5000 gives
        // "timed out after 5000 ms".
        finish(timedOut ? "timed out after " + timeoutMs + " ms" : (e && e.message) || "network error", 0, null, "");
    });
});

EM_JS(void, zentrove_fetch_cancel, (int id), {
    const controller = Module.zentroveFetches && Module.zentroveFetches.get(id);
    if (!controller) return;
    Module.zentroveFetches.delete(id);
    controller.abort();
});
// clang-format on

std::vector<std::pair<std::string, std::string>> parseHeaders(std::string_view text) {
    std::vector<std::pair<std::string, std::string>> headers;
    while (!text.empty()) {
        // Without a newline find() gives npos, which min() turns into the text's length, so an
        // unfinished last line is still read.
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        // Only the first ": " splits, so "etag: a: b" gives "etag" and "a: b"; a line without one
        // is dropped.
        const std::size_t colon = line.find(": ");
        if (colon != std::string_view::npos)
            headers.emplace_back(std::string(line.substr(0, colon)), std::string(line.substr(colon + 2)));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return headers;
}

// send() returns a response at once, and pending() shares it until the callback or cancelAll()
// fills it in and sets done. The caller watches that flag; nothing here blocks.
class FetchHttpClient : public HttpClient {
public:
    ~FetchHttpClient() override { cancelAll(); }

    std::shared_ptr<const HttpResponse> send(HttpRequest request) override {
        auto response = std::make_shared<HttpResponse>();
        // Refused before a number is taken: the caller gets a response that is already done and
        // failed, and the browser is never asked.
        if (request.method != "GET" && request.method != "POST") {
            response->transportError = true;
            response->error = "unsupported method " + request.method;
            response->done = true;
            return response;
        }
        nlohmann::json headers = nlohmann::json::object();
        for (const auto& [name, value] : request.headers) headers[name] = value;
        // Set after the loop, so contentType wins over a "Content-Type" among the request's own
        // headers.
        if (request.method == "POST") headers["Content-Type"] = request.contentType;
        // A total of 0 with a connection limit of 10000 gives 10000; if both are 0, no timer is
        // started and the request may wait without limit.
        const long timeout = request.totalTimeoutMs > 0 ? request.totalTimeoutMs : request.connectTimeoutMs;
        const int id = nextId_++;
        pending()[id] = response;
        mine_.insert(id);
        // The script copies the strings and slices the body out of the heap before returning, so
        // the request and the temporary header text may go afterwards.
        zentrove_fetch_start(id, request.method.c_str(), request.url.c_str(), request.body.data(),
                             static_cast<int>(request.body.size()), headers.dump().c_str(), static_cast<int>(timeout));
        return response;
    }

    // The browser completes requests between frames, through the callback below.
    void pump() override {
        // Only forgets numbers whose replies are in; erase() returns the next position, which
        // keeps the walk valid.
        for (auto it = mine_.begin(); it != mine_.end();) it = pending().count(*it) ? std::next(it) : mine_.erase(it);
    }

    int inFlight() const override {
        int count = 0;
        // Checked against pending() because mine_ keeps finished numbers until the next pump().
        for (int id : mine_) count += pending().count(id) ? 1 : 0;
        return count;
    }

    void cancelAll() override {
        for (int id : mine_) {
            auto found = pending().find(id);
            // Already answered, so its result stays as it came.
            if (found == pending().end()) continue;
            zentrove_fetch_cancel(id);
            found->second->transportError = true;
            found->second->error = "cancelled";
            // Whoever still holds the response sees it end, not wait for a reply that will never
            // come.
            found->second->done = true;
            pending().erase(found);
        }
        mine_.clear();
    }

private:
    // Numbers are never reused, so a late reply cannot land in another request.
    static inline int nextId_ = 1;
    // This client's numbers only, so cancelAll() leaves the requests of other clients running.
    std::set<int> mine_;
};

}  // namespace

std::unique_ptr<HttpClient> makeHttpClient() { return std::make_unique<FetchHttpClient>(); }

}  // namespace platform

extern "C" EMSCRIPTEN_KEEPALIVE void zentrove_fetch_done(int id, const char* error, int status, const char* body,
                                                         int length, const char* headers) {
    auto& pending = platform::pending();
    auto found = pending.find(id);
    if (found == pending.end()) return;
    platform::HttpResponse& response = *found->second;
    response.error = error;
    // Only a failed exchange has an error text; a reply with status 500 is not a transport error.
    response.transportError = !response.error.empty();
    response.status = status;
    // The explicit length keeps a body with zero bytes in it whole.
    response.body.assign(body, static_cast<std::size_t>(length));
    response.headers = platform::parseHeaders(headers);
    response.done = true;
    // Erased last: the entry may be the response's only owner, and the reference above would
    // dangle.
    pending.erase(found);
}
