/*
 * Checks and normalises the server's public address, and builds the join links that start from it.
 * parsePublicUrl splits an address into scheme, authority and path, has each part checked by its
 * own helper, and returns one form without a closing slash, which joinAddress can extend directly.
 * validHost applies the same authority rules to a host on its own. Bad input gives nullopt, not an
 * exception.
 */
#include "server/app/public_address.h"

#include <array>
#include <charconv>

#include "core/text/hex_coding.h"
#include "core/text/text_utils.h"

namespace server {

namespace {

constexpr std::array<std::string_view, 2> kSchemes = {"http://", "https://"};
// Starts with a slash, so the base it follows must not end in one.
constexpr std::string_view kJoinPath = "/play/?class=";
constexpr int kMaxPort = 65535;
// A DNS name is at most 253 characters.
constexpr std::size_t kMaxHostLength = 253;

// Spelled out as ranges so that the locale has no say, unlike std::isalnum.
bool isAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// Letters, digits, dots and hyphens, in labels that neither start nor end with a hyphen.
bool validName(std::string_view name) {
    if (name.empty() || name.size() > kMaxHostLength) return false;
    // Counts the characters of the current label; zero at a dot means an empty label, as in
    // "a..b".
    std::size_t label = 0;
    char previous = '.';
    for (char c : name) {
        if (c == '.') {
            if (label == 0 || previous == '-') return false;
            label = 0;
        } else if (isAlnum(c) || (c == '-' && label > 0)) {
            ++label;
        } else {
            return false;
        }
        previous = c;
    }
    // The last label has no dot after it to trigger the hyphen check, so it is made here. One
    // closing dot passes: "example.org." ends with previous at '.'.
    return previous != '-';
}

// from_chars stops at the first character that is no digit, so "80x" is caught by comparing end.
// It does accept a minus sign, which the lower bound turns away, and "99999" fails the upper one.
bool validPort(std::string_view port) {
    int value = 0;
    auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
    return !port.empty() && port.size() <= 5 && error == std::errc() && end == port.data() + port.size() &&
           value >= 1 && value <= kMaxPort;
}

// host, [v6] or either with :port.
bool validAuthority(std::string_view authority) {
    std::string_view host = authority;
    std::string_view port;
    // Kept apart from port so that "host:" is refused: its port is empty, but the colon promised
    // one.
    bool hasPort = false;
    if (authority.starts_with('[')) {
        const auto close = authority.find(']');
        // The shortest address is "::", which puts the bracket at index 3; "[]" and "[a]" fail
        // here.
        if (close == std::string_view::npos || close < 3) return false;
        for (char c : authority.substr(1, close - 1)) {
            if (!core::hexDigitValue(c) && c != ':' && c != '.') return false;
        }
        host = {};
        if (close + 1 < authority.size()) {
            if (authority[close + 1] != ':') return false;
            port = authority.substr(close + 2);
            hasPort = true;
        }
    } else {
        // A v6 address without brackets, such as "::1", splits at its first colon and fails on the
        // empty host.
        const auto colon = authority.find(':');
        if (colon != std::string_view::npos) {
            host = authority.substr(0, colon);
            port = authority.substr(colon + 1);
            hasPort = true;
        }
        if (!validName(host)) return false;
    }
    return !hasPort || validPort(port);
}

// Unreserved characters, "/", and "%XX" escapes only.
bool validPath(std::string_view path) {
    for (std::size_t i = 0; i < path.size(); ++i) {
        const char c = path[i];
        if (core::isUrlUnreserved(c) || c == '/') continue;
        // The bound refuses an escape cut short, as in "/a%2". In "/a%2Fb" the '%' is at 2, i
        // moves to 4, and the loop goes on with 'b' at 5.
        if (c == '%' && i + 2 < path.size() && core::hexByte(path[i + 1], path[i + 2])) {
            i += 2;
            continue;
        }
        return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> parsePublicUrl(std::string_view url) {
    for (std::string_view scheme : kSchemes) {
        if (url.size() < scheme.size() || core::toLowerAscii(url.substr(0, scheme.size())) != scheme) continue;
        std::string_view rest = url.substr(scheme.size());
        const auto slash = rest.find('/');
        const std::string_view authority = rest.substr(0, slash);
        std::string_view path = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);
        if (!validAuthority(authority) || !validPath(path)) return std::nullopt;
        while (path.ends_with('/')) path.remove_suffix(1);
        return std::string(scheme) + core::toLowerAscii(authority) + std::string(path);
    }
    return std::nullopt;
}

std::optional<std::string> validHost(std::string_view host) {
    if (!validAuthority(host)) return std::nullopt;
    return core::toLowerAscii(host);
}

std::string joinAddress(std::string_view base, std::string_view code) {
    return std::string(base) + std::string(kJoinPath) + std::string(code);
}

// The result points into the caller's text and must not outlive it. Only a lower-case scheme is
// cut, the form parsePublicUrl returns; other text comes back whole.
std::string_view shortAddress(std::string_view address) {
    for (std::string_view scheme : kSchemes) {
        if (address.starts_with(scheme)) return address.substr(scheme.size());
    }
    return address;
}

}  // namespace server
