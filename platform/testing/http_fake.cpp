/*
 * Keeps every request and its response at the same index of two lists that only grow, so an index
 * stays valid for the client's whole life. Sending just adds a pending pair. Direct completion,
 * scripted replies on a pump and cancelling all end in deliver, which fills the response that the
 * sender already holds and marks it done.
 */
#include "platform/testing/http_fake.h"

#include <stdexcept>

namespace platform {

namespace {
constexpr const char* kCancelled = "request cancelled";
}  // namespace

// Senders may keep their responses longer than the client lives; cancelling leaves none of them
// pending forever.
FakeHttpClient::~FakeHttpClient() { cancelAll(); }

std::shared_ptr<const HttpResponse> FakeHttpClient::send(HttpRequest request) {
    requests_.push_back(std::move(request));
    responses_.push_back(std::make_shared<HttpResponse>());
    return responses_.back();
}

void FakeHttpClient::pump() {
    for (std::size_t i = 0; i < responses_.size(); ++i) {
        if (responses_[i]->done) continue;
        // A request without a matching prefix stays pending and is tried again at the next pump.
        // The reply is copied, so one script entry can answer many requests.
        if (const Scripted* s = scriptFor(requests_[i].url)) deliver(i, s->reply);
    }
}

int FakeHttpClient::inFlight() const {
    int count = 0;
    for (const auto& r : responses_) count += r->done ? 0 : 1;
    return count;
}

void FakeHttpClient::cancelAll() {
    for (std::size_t i = 0; i < responses_.size(); ++i) {
        if (!responses_[i]->done) deliver(i, {true, 0, {}, kCancelled});
    }
}

const HttpRequest& FakeHttpClient::lastRequest() const {
    if (requests_.empty()) throw std::invalid_argument("no HTTP request was sent");
    return requests_.back();
}

bool FakeHttpClient::isPending(std::size_t index) const {
    // The range check comes first, so an unknown index is simply not pending.
    return index < responses_.size() && !responses_[index]->done;
}

void FakeHttpClient::complete(std::size_t index, long status, std::string body) {
    deliver(index, {false, status, std::move(body), {}});
}

void FakeHttpClient::fail(std::size_t index, std::string error) { deliver(index, {true, 0, {}, std::move(error)}); }

void FakeHttpClient::completeNext(long status, std::string body) { complete(oldestPending(), status, std::move(body)); }

void FakeHttpClient::failNext(std::string error) { fail(oldestPending(), std::move(error)); }

void FakeHttpClient::replyTo(std::string urlPrefix, long status, std::string body) {
    script(std::move(urlPrefix), {false, status, std::move(body), {}});
}

void FakeHttpClient::failTo(std::string urlPrefix, std::string error) {
    script(std::move(urlPrefix), {true, 0, {}, std::move(error)});
}

void FakeHttpClient::clearScript() { script_.clear(); }

void FakeHttpClient::script(std::string prefix, Reply reply) {
    for (auto& s : script_) {
        // Keeps prefixes unique, so two different entries matching one URL always differ in
        // length.
        if (s.prefix == prefix) {
            s.reply = std::move(reply);
            return;
        }
    }
    script_.push_back({std::move(prefix), std::move(reply)});
}

std::size_t FakeHttpClient::oldestPending() const {
    for (std::size_t i = 0; i < responses_.size(); ++i) {
        if (!responses_[i]->done) return i;
    }
    throw std::invalid_argument("no HTTP request is pending");
}

void FakeHttpClient::deliver(std::size_t index, Reply reply) {
    // A response is filled once only: completing a finished or cancelled request throws and leaves
    // its result unchanged.
    if (!isPending(index)) {
        throw std::invalid_argument("HTTP request " + std::to_string(index) + " is not pending (" +
                                    std::to_string(requests_.size()) + " sent)");
    }
    HttpResponse& r = *responses_[index];
    r.transportError = reply.transportError;
    r.status = reply.status;
    r.body = std::move(reply.body);
    r.error = std::move(reply.error);
    r.done = true;
}

const FakeHttpClient::Scripted* FakeHttpClient::scriptFor(const std::string& url) const {
    const Scripted* best = nullptr;
    for (const auto& s : script_) {
        // With prefixes "/a" and "/a/b", the URL "/a/b/c" matches both, and the second wins with 4
        // characters against 2, whatever their order.
        if (url.starts_with(s.prefix) && (!best || s.prefix.size() > best->prefix.size())) best = &s;
    }
    return best;
}

}  // namespace platform
