#pragma once
// The JSON replies of the ranking resource.
#include <string>
#include <string_view>

#include "server/api/page_result.h"
#include "server/api/parse_result.h"

namespace server {

// The resource name; the game reads the records from the member of this name.
inline constexpr std::string_view kResourceName = "Fusewick";

// Appends `text` as a JSON string. Besides the usual escapes it writes <, > and & as
// \u escapes and breaks up the phrase "Not found", because the game treats any page
// reply containing "<html>" or "Not found" as an error page: a player named so would
// otherwise hide the whole leaderboard from every phone.
void appendJsonString(std::string& out, std::string_view text);

// {"Fusewick":[{...},...],"total":N} with transform, else columns and rows of values.
std::string pageJson(const PageResult& page, bool transform);

// {"error":"...","field":"..."}; the field member only when one is at fault.
std::string errorJson(const InputError& error);
std::string errorJson(std::string_view message);

}  // namespace server
