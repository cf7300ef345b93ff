#pragma once
// Local date and time, and the custom date/time patterns the game writes them with
// ("dd-MM-yyyy_HH:mm:ss"), in the invariant culture.
#include <chrono>
#include <string>
#include <string_view>

namespace platform {

struct LocalDateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    bool operator==(const LocalDateTime&) const = default;
};

// The system clock in the local time zone.
LocalDateTime localNow();
LocalDateTime toLocalDateTime(std::chrono::system_clock::time_point when);

// Tokens: d dd ddd dddd, M MM MMM MMMM, y yy yyy yyyy, H HH, h hh, m mm, s ss, f to fffffff,
// F to FFFFFFF, t tt, g; ':' and '/' as the invariant separators; 'quoted' and "quoted" text,
// '\' before one literal character, '%' before a lone token; every other character as it
// stands. A pattern is always custom: "d" alone is the day, not a standard date format.
// Throws FormatError on an unclosed quote, a dangling '\' or '%', a token run too long, a
// time-zone token (the value carries no zone) or a month name for a month outside 1 to 12.
std::string formatDateTime(std::string_view pattern, const LocalDateTime& when);

// "dd/MM/yyyy HH:mm:ss", the same in every locale.
std::string formatDateTimeDefault(const LocalDateTime& when);

}  // namespace platform
