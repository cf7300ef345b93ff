/*
 * Formats seconds since the epoch as UTC text with a strftime pattern; gmtime_r fills a local
 * struct, so concurrent calls share no buffer.
 */
#include "server/api/utc_time.h"

#include <array>
#include <ctime>

namespace server {

namespace {

constexpr std::size_t kTextSize = 64;

}  // namespace

std::string utcText(std::int64_t epochSeconds, const char* format) {
    const auto time = static_cast<std::time_t>(epochSeconds);
    std::tm utc{};
    gmtime_r(&time, &utc);
    std::array<char, kTextSize> text{};
    std::strftime(text.data(), text.size(), format, &utc);
    return text.data();
}

}  // namespace server
