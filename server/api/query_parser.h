#pragma once
// Reads the query of a page request: transform, order[], page and filter parts.
#include <string_view>

#include "server/api/page_query.h"
#include "server/api/parse_result.h"

namespace server {

// Bounds that keep one request from asking for an unbounded statement.
inline constexpr std::size_t kMaxFilters = 16;
inline constexpr std::size_t kMaxOrderKeys = 8;

// `rawQuery` is the text after '?', still percent-encoded. Parts the server does not
// know are ignored, so a browser's cache-busting parameter does no harm.
ParseResult<PageQuery> parseQuery(std::string_view rawQuery);

}  // namespace server
