#pragma once
// An HTTP client for tests of game code: it records every request and answers only when the
// test says so, either one request at a time or by a reply scripted for a URL prefix.
// Replies arrive on the next pump, as a real transfer's would.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/http.h"

namespace platform {

class FakeHttpClient final : public HttpClient {
public:
    struct Reply {
        bool transportError = false;
        long status = 0;
        std::string body;
        std::string error;
    };

    ~FakeHttpClient() override;

    std::shared_ptr<const HttpResponse> send(HttpRequest request) override;
    void pump() override;
    int inFlight() const override;
    void cancelAll() override;

    // Every request sent, in order; an index here names the request below.
    const std::vector<HttpRequest>& requests() const { return requests_; }
    const HttpRequest& lastRequest() const;
    bool isPending(std::size_t index) const;

    // Complete one pending request at once; throws std::invalid_argument when there is none.
    void complete(std::size_t index, long status, std::string body = {});
    void fail(std::size_t index, std::string error = "connection refused");
    // The oldest pending request.
    void completeNext(long status, std::string body = {});
    void failNext(std::string error = "connection refused");

    // Requests whose URL starts with the prefix, now pending or sent later, get this reply at
    // the next pump. The longest matching prefix wins; scripting a prefix again replaces it.
    void replyTo(std::string urlPrefix, long status, std::string body = {});
    void failTo(std::string urlPrefix, std::string error = "connection refused");
    void clearScript();

private:
    struct Scripted {
        std::string prefix;
        Reply reply;
    };

    void script(std::string prefix, Reply reply);
    std::size_t oldestPending() const;
    void deliver(std::size_t index, Reply reply);
    const Scripted* scriptFor(const std::string& url) const;

    std::vector<HttpRequest> requests_;
    std::vector<std::shared_ptr<HttpResponse>> responses_;
    std::vector<Scripted> script_;
};

}  // namespace platform
