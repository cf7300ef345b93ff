#pragma once
// Reads the body of a result post: a form (application/x-www-form-urlencoded) or a JSON object.
#include <string_view>

#include "server/api/parse_result.h"
#include "server/api/submitted_fields.h"

namespace server {

// A field given twice is refused: which of the two was meant cannot be known.
ParseResult<SubmittedFields> parseFormBody(std::string_view body);

// Members must be texts, whole numbers or null; numbers become their decimal text.
ParseResult<SubmittedFields> parseJsonBody(std::string_view body);

}  // namespace server
