#pragma once
// Seconds since the epoch as UTC text.
#include <cstdint>
#include <string>

namespace server {

// `format` as for strftime, for example "%Y-%m-%d %H:%M:%S".
std::string utcText(std::int64_t epochSeconds, const char* format);

}  // namespace server
