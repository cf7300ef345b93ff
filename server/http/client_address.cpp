/*
 * Picks the address a request is counted under by reading the forwarded list from right to left.
 * Each proxy appends the address it saw, so the right end was written nearest to this server. The
 * walk passes over listed proxies and stops at the first other entry; whenever it finds none, the
 * peer's address is the answer.
 */
#include "server/http/client_address.h"

#include <algorithm>

#include "core/text/text_utils.h"

namespace server {

namespace {

constexpr std::size_t kMaxAddressLength = 45;  // the longest IPv6 text form

// Compares text exactly, so an IPv6 proxy has to be listed in the same spelling the connection
// reports.
bool trusted(std::string_view address, const std::vector<std::string>& trustedProxies) {
    return std::find(trustedProxies.begin(), trustedProxies.end(), address) != trustedProxies.end();
}

bool looksLikeAddress(std::string_view text) {
    if (text.empty() || text.size() > kMaxAddressLength) return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == '.' || c == ':';
    });
}

}  // namespace

std::string clientAddress(const std::string& peer, std::string_view forwardedFor,
                          const std::vector<std::string>& trustedProxies) {
    if (!trusted(peer, trustedProxies)) return peer;
    while (!forwardedFor.empty()) {
        std::size_t comma = forwardedFor.rfind(',');
        std::string_view entry = core::trimmed(
            comma == std::string_view::npos ? forwardedFor : forwardedFor.substr(comma + 1), core::kHttpBlanks);
        forwardedFor = comma == std::string_view::npos ? std::string_view{} : forwardedFor.substr(0, comma);
        if (!looksLikeAddress(entry)) return peer;
        if (!trusted(entry, trustedProxies)) return std::string(entry);
    }
    return peer;
}

}  // namespace server
