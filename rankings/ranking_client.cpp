/*
 * Turns a result or a difficulty into requests for the ranking server and turns its replies into
 * records or a verdict, keeping nothing between calls. The request builders share one address
 * routine and one place for the time limits; a POST adds the form and the key header. A page reply
 * becomes either a whole list or nothing. A POST reply is classified by status first, then by
 * whether its JSON body has the server's own shape, so pages from a proxy or portal lead to
 * another try. Form and page both walk the record's field table, which keeps their member names
 * alike.
 */
#include "rankings/ranking_client.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/text/float_chars.h"
#include "platform/text/format.h"

namespace rankings {

namespace {

// Only {0} is filled in: difficulty 2 ends up as "filter=Dificulty,eq,2".
constexpr const char* pageQuery =
    "?transform=1&order[]=Score&order[]=Time&page=1,10&filter=Dificulty,eq,{0}&filter=ratio,nis";
// Compared with case: a page written in "<HTML>" passes this test and is stopped by the JSON parse
// in readPage instead.
constexpr const char* errorPageMarks[] = {"Not found", "<html>"};
constexpr long okFirst = 200;
constexpr long okLast = 299;
constexpr long created = 201;
constexpr long unprocessable = 422;
// The server's own refusals for good: a malformed request, a body too large, a field it
// does not take. Each comes with its JSON error body.
constexpr long finalRefusals[] = {400, 413, unprocessable};
constexpr const char* classField = "class";
// A server asking for longer than this is waited for this long: the player may still be
// on the screen, and a later refresh asks again.
constexpr float longestRetryAfter = 300.0f;

// Each request builder returns through here; one that did not would run without the game's limits.
platform::HttpRequest bounded(platform::HttpRequest request) {
    request.connectTimeoutMs = connectTimeoutMs;
    request.totalTimeoutMs = totalTimeoutMs;
    return request;
}

// A number member truncated to 32 bits, as the leaderboard keeps it: a JSON number or a
// numeric string; anything else reads as 0.
std::int32_t numberMember(const nlohmann::json& record, const char* name) {
    auto found = record.find(name);
    if (found == record.end()) return 0;
    double value = 0.0;
    if (found->is_number()) {
        // Read as a double first, so that 2.9e3 or -4.7 is accepted like a plain integer and cut
        // afterwards.
        value = found->get<double>();
    } else if (found->is_string()) {
        const auto& text = found->get_ref<const std::string&>();
        const char* end = text.data() + text.size();
        auto [rest, error] = core::readDouble(text.data(), end, value);
        // The whole text has to be the number: "12.9" goes on to become 12, while text left over
        // after the digits gives 0.
        if (error != std::errc() || rest != end) return 0;
    } else {
        return 0;
    }
    // Must precede the range test: every comparison with NaN is false, so NaN would pass it and
    // reach the cast.
    if (!std::isfinite(value)) return 0;
    value = std::trunc(value);
    // Casting a double outside the 32-bit range is undefined, so 9e20 becomes 0 here. The fraction
    // is already gone, so 2147483647.9 still fits.
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) return 0;
    return static_cast<std::int32_t>(value);
}

std::string textMember(const nlohmann::json& record, const char* name) {
    auto found = record.find(name);
    if (found == record.end() || !found->is_string()) return {};
    return found->get<std::string>();
}

}  // namespace

std::string resourceAddress(const std::string& baseAddress) {
    std::string base = baseAddress;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + resourcePath;
}

std::string pageAddress(const std::string& baseAddress, std::int32_t dificulty) {
    return resourceAddress(baseAddress) + platform::format(pageQuery, dificulty);
}

platform::HttpRequest probeRequest(const std::string& baseAddress) {
    platform::HttpRequest request;
    request.url = resourceAddress(baseAddress);
    return bounded(std::move(request));
}

platform::HttpRequest pageRequest(const std::string& baseAddress, std::int32_t dificulty) {
    platform::HttpRequest request;
    request.url = pageAddress(baseAddress, dificulty);
    return bounded(std::move(request));
}

std::vector<std::pair<std::string, std::string>> resultForm(const Ranking& result, const ResultExtras& extras) {
    // Every column but the id, which the server gives, named as the record names it.
    std::vector<std::pair<std::string, std::string>> form;
    for (const core::FieldInfo& field : core::recordLayout<Ranking>().fields) {
        if (field.key) continue;
        // Whatever is not text is read as a 32-bit integer; a column of another kind would need
        // its own branch here and in readPage.
        form.emplace_back(field.name, field.kind == core::FieldKind::Text
                                          ? field.in<std::string>(&result)
                                          : platform::toText(std::int64_t{field.in<std::int32_t>(&result)}));
    }
    // The code decides about revision and answers below, but topics are added on their own; it is
    // the caller who leaves them empty without a class.
    if (!extras.classCode.empty()) form.emplace_back("class", extras.classCode);
    if (!extras.topics.empty()) form.emplace_back("topics", extras.topics);
    // What a class result adds: the settings it was played under and every answer.
    if (!extras.classCode.empty() && !extras.classRevision.empty()) form.emplace_back("classRevision", extras.classRevision);
    if (!extras.classCode.empty() && !extras.answers.empty()) form.emplace_back("answers", extras.answers);
    return form;
}

platform::HttpRequest postRequest(const std::string& baseAddress, const Ranking& result,
                                  const std::string& idempotencyKey, const ResultExtras& extras) {
    platform::HttpRequest request;
    request.method = "POST";
    request.url = resourceAddress(baseAddress);
    request.body = platform::formEncode(resultForm(result, extras));
    // The caller passes the same key on every try of one result; that lets the server answer a
    // repeat with the 422 that classify reads as AlreadyStored.
    request.headers = {{idempotencyHeader, idempotencyKey}};
    return bounded(std::move(request));
}

bool isErrorPage(const std::string& body) {
    for (const char* mark : errorPageMarks)
        if (body.find(mark) != std::string::npos) return true;
    return false;
}

std::optional<std::vector<Ranking>> readPage(const platform::HttpResponse& reply) {
    if (reply.transportError || reply.status < okFirst || reply.status > okLast || isErrorPage(reply.body))
        return std::nullopt;
    // With exceptions switched off, a broken body gives a discarded value, which the next line
    // turns into nothing.
    auto json = nlohmann::json::parse(reply.body, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    auto list = json.find("Fusewick");
    if (list == json.end() || !list->is_array()) return std::nullopt;
    std::vector<Ranking> records;
    for (const auto& item : *list) {
        // One wrong element rejects the page, so a partly read list is never returned.
        if (!item.is_object()) return std::nullopt;
        Ranking r;
        for (const core::FieldInfo& field : core::recordLayout<Ranking>().fields) {
            if (field.key) continue;
            if (field.kind == core::FieldKind::Text) {
                field.in<std::string>(&r) = textMember(item, field.name.c_str());
            } else {
                field.in<std::int32_t>(&r) = numberMember(item, field.name.c_str());
            }
        }
        records.push_back(std::move(r));
    }
    return records;
}

// Three answers: nothing when the body is not the server's error, an empty string when the error
// names no field, otherwise the name. A failed parse is no object either, so one test covers both.
std::optional<std::string> serverErrorField(const platform::HttpResponse& reply) {
    auto json = nlohmann::json::parse(reply.body, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    auto error = json.find("error");
    if (error == json.end() || !error->is_string()) return std::nullopt;
    auto field = json.find("field");
    return field != json.end() && field->is_string() ? field->get<std::string>() : std::string();
}

PostOutcome classify(const platform::HttpResponse& reply) {
    // Comes before the status: a 201 whose transfer broke off is tried again, and the repeated key
    // keeps the two tries recognisable as one result.
    if (reply.transportError) return PostOutcome::Retry;
    if (reply.status == created) {
        auto json = nlohmann::json::parse(reply.body, nullptr, false);
        const bool stored = json.is_object() && json.contains("id") && json["id"].is_number_integer();
        return stored ? PostOutcome::Stored : PostOutcome::Retry;
    }
    if (std::find(std::begin(finalRefusals), std::end(finalRefusals), reply.status) == std::end(finalRefusals))
        return PostOutcome::Retry;
    const auto field = serverErrorField(reply);
    if (!field) return PostOutcome::Retry;
    // The named field matters with 422 alone; a 400 or 413 naming the same field is a plain
    // refusal.
    if (reply.status == unprocessable && *field == idempotencyHeader) return PostOutcome::AlreadyStored;
    if (reply.status == unprocessable && *field == classField) return PostOutcome::ClassRefused;
    return PostOutcome::Refused;
}

std::optional<float> retryAfter(const platform::HttpResponse& reply) {
    const std::string text = reply.header("Retry-After");
    if (text.empty()) return std::nullopt;
    unsigned long seconds = 0;
    auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // The whole value must be digits. A date stops at its first letter, "-1" fails because the
    // target is unsigned, and a number too large for it reports an error; all give nothing.
    if (error != std::errc() || rest != text.data() + text.size()) return std::nullopt;
    return std::min(static_cast<float>(seconds), longestRetryAfter);
}

}  // namespace rankings
