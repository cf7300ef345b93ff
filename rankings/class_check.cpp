#include "rankings/class_check.h"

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

}  // namespace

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
    if (reply.transportError) return {};
    // Only the server's own "Not found" says no class has the code: a proxy's 404 page does not.
    if (reply.status == notFound) return serverErrorField(reply) ? ClassAnswer{ClassState::Unknown, {}} : ClassAnswer{};
    if (reply.status != ok) return {};
    auto json = nlohmann::json::parse(reply.body, nullptr, false);
    if (!json.is_object() || !json.contains("open") || !json["open"].is_boolean()) return {};
    std::string name = json.contains("name") && json["name"].is_string() ? json["name"].get<std::string>() : "";
    return {json["open"].get<bool>() ? ClassState::Known : ClassState::Closed, std::move(name)};
}

}  // namespace rankings
