#pragma once
// What the game speaks to the ranking server: the addresses of the probe, the page requests
// and the result form, the form itself, how a page reply is read, and what a POST's answer
// means for the queued result. No state: the tasks of `Rankings` put these together.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/http.h"
#include "rankings/class_check.h"
#include "rankings/ranking.h"

namespace rankings {

// Every request gives up after these; reaching one is a failed request.
inline constexpr long connectTimeoutMs = 3000;
inline constexpr long totalTimeoutMs = 8000;

inline constexpr const char* resourcePath = "/api.php/Fusewick";
inline constexpr const char* idempotencyHeader = "Idempotency-Key";

// The base address with the resource path, a trailing "/" of the base dropped.
std::string resourceAddress(const std::string& baseAddress);
std::string pageAddress(const std::string& baseAddress, std::int32_t dificulty);

platform::HttpRequest probeRequest(const std::string& baseAddress);
platform::HttpRequest pageRequest(const std::string& baseAddress, std::int32_t dificulty);
// The seven fields in their order, the numbers as decimal text; then "class" and "topics"
// when the result has them, and with a class "classRevision" and "answers", so a result
// without a class is sent as it always was.
std::vector<std::pair<std::string, std::string>> resultForm(const Ranking& result, const ResultExtras& extras = {});
platform::HttpRequest postRequest(const std::string& baseAddress, const Ranking& result,
                                  const std::string& idempotencyKey, const ResultExtras& extras = {});

// A body containing "Not found" or "<html>": the server's error page, never parsed.
bool isErrorPage(const std::string& body);

// The records of a page reply, or nothing when the reply cannot be read as one: a failed or
// refused request, an error page, a body that is no JSON object, or one whose "Fusewick" is
// no array of objects. Members are read as the leaderboard keeps them: missing or null texts
// are empty, numbers are truncated to 32 bits, numeric strings accepted, anything else 0.
std::optional<std::vector<Ranking>> readPage(const platform::HttpResponse& reply);

enum class PostOutcome {
    Stored,         // the server's own 201 with {"id":N}: the server has it
    AlreadyStored,  // the server's own 422 naming the key: a result under this key is stored
    ClassRefused,   // the server's own 422 naming "class": unknown or closed, nothing stored
    Refused,        // the server's own 400, 413 or 422: it never will take it
    Retry,          // anything else (no answer, a time-out, 429, 5xx, a proxy's or a portal's page)
};
// Only a reply that is the server's own settles a result: a portal's 200 page or a filter's
// 403 is no answer of the ranking server, and the result is sent again later.
PostOutcome classify(const platform::HttpResponse& reply);

// The server's own JSON error body ({"error":"...","field":"..."}): the field it names, empty
// when it names none; nothing for any other body (a proxy's, a portal's, a filter's page).
std::optional<std::string> serverErrorField(const platform::HttpResponse& reply);

// Seconds from a Retry-After header given in seconds, bounded; nothing without one.
std::optional<float> retryAfter(const platform::HttpResponse& reply);

}  // namespace rankings
