#pragma once
// The fields of one result as a client sent them, before any checking.
#include <map>
#include <optional>
#include <string>

namespace server {

// Field name to its text; a JSON null is kept as an empty optional.
using SubmittedFields = std::map<std::string, std::optional<std::string>>;

}  // namespace server
