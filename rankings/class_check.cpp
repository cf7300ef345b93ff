/*
 * Takes a class code from typed text to an answer from the server. typedState judges the text
 * locally, classCheckRequest builds the query for a code, and readClassCheck turns the reply into
 * a state, a name and settings. parseClassAddress accepts either a bare code or a whole page
 * address, and from the latter also yields a base address that classCheckRequest can use. The
 * functions share no state and send nothing themselves.
 */
#include "rankings/class_check.h"

#include <cctype>
#include <charconv>

#include <nlohmann/json.hpp>

#include "core/class_code.h"
#include "core/text/text_utils.h"
#include "rankings/ranking_client.h"

namespace rankings {

namespace {

constexpr long ok = 200;
constexpr long notFound = 404;
constexpr long checkConnectMs = 2000;
constexpr long checkTotalMs = 4000;
constexpr std::size_t longestHostName = 253;
constexpr unsigned highestPort = 65535;

bool hostCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// A host name or IPv4 address, or an IPv6 address in brackets, and an optional port: nothing
// that could make the address mean another place (no user part, no path, no spaces).
bool validHostAndPort(std::string_view text) {
    std::string_view host = text;
    std::string_view port;
    if (!text.empty() && text.front() == '[') {
        const auto close = text.find(']');
        // The shortest IPv6 address is "::", which puts the closing bracket at index 3.
        if (close == std::string_view::npos || close < 3) return false;
        for (char c : text.substr(1, close - 1))
            if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return false;
        host = {};
        if (close + 1 < text.size()) {
            if (text[close + 1] != ':') return false;
            port = text.substr(close + 2);
            // A colon with nothing after it is refused here and in the other branch, so an empty
            // port further down can only mean that none was typed.
            if (port.empty()) return false;
        }
    } else {
        // The first colon ends the host, so IPv6 without brackets fails: "::1" leaves an empty
        // host, and "fe80::1" leaves the port ":1", which is no number.
        const auto colon = text.find(':');
        if (colon != std::string_view::npos) {
            host = text.substr(0, colon);
            port = text.substr(colon + 1);
            if (port.empty()) return false;
        }
        if (host.empty() || host.size() > longestHostName || host.front() == '.' || host.front() == '-') return false;
        for (char c : host)
            if (!hostCharacter(c)) return false;
    }
    if (!port.empty()) {
        unsigned number = 0;
        auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
        // from_chars stops at the first character that is not a digit, so "80a" parses as 80 and
        // only the comparison of end refuses it. A number too large for unsigned comes back as an
        // error.
        if (error != std::errc() || end != port.data() + port.size() || number == 0 || number > highestPort) return false;
    }
    return true;
}

}  // namespace

// Checking counts as sendable, so a well-formed code need not wait for its reply.
bool sendable(ClassState state) {
    return state == ClassState::None || state == ClassState::Known || state == ClassState::Checking ||
           state == ClassState::Unchecked;
}

ClassState typedState(const std::string& typed) {
    const std::string text = core::trim(typed);
    if (text.empty()) return ClassState::None;
    if (text.size() >= core::kClassCodeLength) {
        return core::normalizeClassCode(text) ? ClassState::Checking : ClassState::Malformed;
    }
    // A beginning of a code pads out to one with any character of the alphabet.
    const std::string padded = text + std::string(core::kClassCodeLength - text.size(), core::kClassCodeAlphabet[0]);
    return core::normalizeClassCode(padded) ? ClassState::Partial : ClassState::Malformed;
}

// The code goes into the path as it is, without escaping, so pass one that normalizeClassCode has
// returned.
platform::HttpRequest classCheckRequest(const std::string& baseAddress, const std::string& code) {
    std::string base = baseAddress;
    while (!base.empty() && base.back() == '/') base.pop_back();
    platform::HttpRequest request;
    request.url = base + "/class/" + code + ".json";
    request.connectTimeoutMs = checkConnectMs;
    request.totalTimeoutMs = checkTotalMs;
    return request;
}

ClassAnswer readClassCheck(const platform::HttpResponse& reply) {
    // A reply that settles nothing gives a default ClassAnswer, which keeps a failed connection
    // apart from a class that is Unknown or Closed.
    if (reply.transportError) return {};
    // Only the server's own "Not found" says no class has the code: a proxy's 404 page does not.
    if (reply.status == notFound) return serverErrorField(reply) ? ClassAnswer{ClassState::Unknown, {}, {}} : ClassAnswer{};
    if (reply.status != ok) return {};
    // With exceptions off, a malformed body yields a discarded value, which is_object then turns
    // down.
    auto json = nlohmann::json::parse(reply.body, nullptr, false);
    if (!json.is_object() || !json.contains("open") || !json["open"].is_boolean()) return {};
    std::string name = json.contains("name") && json["name"].is_string() ? json["name"].get<std::string>() : "";
    ClassAnswer answer{json["open"].get<bool>() ? ClassState::Known : ClassState::Closed, std::move(name), {}};
    // parseClassSettings reads text, so the nested object is written out again for it. Without
    // such an object the settings keep their default, and the state and name still count.
    if (auto settings = json.find("settings"); settings != json.end() && settings->is_object())
        answer.settings = core::parseClassSettings(settings->dump());
    return answer;
}

std::optional<ClassAddress> parseClassAddress(std::string_view typed) {
    const std::string text = core::trim(std::string(typed));
    // A bare code names no server, so its base address stays empty.
    if (auto code = core::normalizeClassCode(text)) return ClassAddress{*code, {}};
    std::string_view rest = text;
    std::string scheme = "http";
    for (std::string_view known : {"http://", "https://"}) {
        // The comparison is strict, so a scheme with nothing after it is not stripped. Its "http:"
        // is then taken as the host and refused for its empty port.
        if (rest.size() > known.size() && core::toLowerAscii(std::string(rest.substr(0, known.size()))) == known) {
            scheme = std::string(known.substr(0, known.size() - 3));
            rest.remove_prefix(known.size());
            break;
        }
    }
    const auto slash = rest.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const std::string_view host = rest.substr(0, slash);
    std::string_view path = rest.substr(slash);
    if (!validHostAndPort(host)) return std::nullopt;
    // The board's address: the game's page with the class as its only parameter.
    for (std::string_view page : {"/play/?class=", "/play?class="}) {
        if (path.substr(0, page.size()) != page) continue;
        auto code = core::normalizeClassCode(path.substr(page.size()));
        if (!code) return std::nullopt;
        // Scheme and host are lowercased, so one server typed in different cases gives the same
        // base address. The path above must match exactly, case included.
        return ClassAddress{*code, scheme + "://" + core::toLowerAscii(std::string(host))};
    }
    return std::nullopt;
}

}  // namespace rankings
