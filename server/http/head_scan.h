#pragma once
// Looks at the bytes of a request head as they arrived, for what the parser smooths over:
// it joins a folded header line (a line starting with a space or tab continues the one
// before) into one value, where a proxy in front may read two fields or none. Those bytes
// decide where the next request starts, so a fold is refused rather than joined.
#include <string_view>
#include <vector>

namespace server {

// The head at the start of `bytes`: up to and including the empty line that ends it, or
// all of `bytes` while that line has not arrived.
std::string_view headOf(std::string_view bytes);

// A header line continued on the next line (CR LF followed by a space or a tab).
bool hasFoldedLine(std::string_view head);

// The values of every header line named `name` (any case), without the spaces around
// them, in the order they came; the request line is skipped.
std::vector<std::string_view> fieldValues(std::string_view head, std::string_view name);

// The codings of every Transfer-Encoding line, in order, as one list.
std::vector<std::string_view> transferCodings(std::string_view head);

}  // namespace server
