/*
 * Looks up and replaces headers by a linear, case-blind search, and cuts a request target into the
 * path and query that routing uses.
 */
#include "server/http/http_message.h"

#include <algorithm>
#include <cctype>

namespace server {

namespace {

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts matter: tolower is undefined for a negative char, which bytes above 127
               // can be.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

bool HttpRequest::hasHeader(std::string_view name) const {
    return std::any_of(headers.begin(), headers.end(), [&](const auto& h) { return sameName(h.first, name); });
}

// With duplicates the first one wins. An empty result may also be a header sent without a value;
// hasHeader() tells the two apart.
std::string HttpRequest::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (sameName(key, name)) return value;
    }
    return {};
}

void HttpResponse::setContent(int replyStatus, std::string content, std::string type) {
    status = replyStatus;
    body = std::move(content);
    contentType = std::move(type);
}

// A match keeps its position and the spelling of its name; only the value changes.
void HttpResponse::setHeader(std::string name, std::string value) {
    for (auto& header : headers) {
        if (sameName(header.first, name)) {
            header.second = std::move(value);
            return;
        }
    }
    headers.emplace_back(std::move(name), std::move(value));
}

void splitTarget(HttpRequest& request) {
    std::string_view target = request.target;
    // The fragment goes first, so a '?' inside it starts no query: "/a?b=1?c#d?e" gives path "/a"
    // and query "b=1?c".
    const std::size_t hash = target.find('#');
    if (hash != std::string_view::npos) target = target.substr(0, hash);
    // "http://host/path": the host part is not routed on.
    for (std::string_view scheme : {"http://", "https://"}) {
        if (target.size() >= scheme.size() && sameName(target.substr(0, scheme.size()), scheme)) {
            // The search starts behind the scheme, whose own slashes would otherwise match.
            const std::size_t slash = target.find('/', scheme.size());
            target = slash == std::string_view::npos ? std::string_view("/") : target.substr(slash);
            break;
        }
    }
    const std::size_t question = target.find('?');
    request.path = std::string(target.substr(0, question));
    request.query = question == std::string_view::npos ? std::string() : std::string(target.substr(question + 1));
}

}  // namespace server
