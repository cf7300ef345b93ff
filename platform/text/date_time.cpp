/*
 * Turns a clock reading into local calendar fields and writes such fields through a custom
 * pattern. formatDateTime walks the pattern from left to right, handling quotes, escapes and '%'
 * itself and passing runs of one repeated character to writeToken, which appends the text or
 * reports that the character is no token. Names of days come from a day count worked out here,
 * without the C library, so they follow neither locale nor time zone. Fields are mostly written as
 * given; only names check the month. Errors are thrown as FormatError quoting the pattern.
 */
#include "platform/text/date_time.h"

#include <array>
#include <ctime>

#include "platform/text/format.h"

namespace platform {

namespace {

constexpr std::string_view kDefaultPattern = "dd/MM/yyyy HH:mm:ss";
constexpr int kMonths = 12;
constexpr int kDaysPerWeek = 7;
constexpr int kHalfDay = 12;
constexpr int kCentury = 100;
constexpr int kMaxFractionDigits = 7;
constexpr int kMillisecondDigits = 3;
constexpr int kMillisPerSecond = 1000;
constexpr int kTmYearBase = 1900;
constexpr std::string_view kEra = "A.D.";

constexpr std::array<std::string_view, kMonths> kMonthNames{
    "January", "February", "March", "April", "May", "June", "July",
    "August", "September", "October", "November", "December"};
// Sunday first, as the week-day number below counts.
constexpr std::array<std::string_view, kDaysPerWeek> kDayNames{
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
// Serves both as the length of a short name and as the run length from which 'd' and 'M' write
// names instead of numbers.
constexpr int kShortNameLength = 3;

FormatError patternError(std::string_view pattern, std::string_view what) {
    return FormatError("date pattern \"" + std::string(pattern) + "\": " + std::string(what));
}

// The width is a minimum for the digits alone: 2026 at width 2 stays "2026", and -5 at width 2
// becomes "-05" because the sign is added after padding.
std::string padded(int value, int width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

// For a positive b the result lies in 0 to b - 1 even when a is negative, where plain % would give
// a negative remainder: floorMod(-1, 12) is 11.
int floorMod(int a, int b) { return ((a % b) + b) % b; }

// Days since 1970-01-01 of a proleptic Gregorian date, counting years from March so the
// leap day falls at the end of the year.
long long daysFromCivil(long long y, long long m, long long d) {
    constexpr long long kDaysPerEra = 146097;  // 400 years
    constexpr long long kYearsPerEra = 400;
    constexpr long long kEpochShift = 719468;  // 0000-03-01 to 1970-01-01
    constexpr long long kMarch = 3;
    constexpr long long kMonthDaysNumerator = 153;  // days in five months from March
    constexpr long long kMonthDaysOffset = 2;
    constexpr long long kMonthDaysDenominator = 5;
    constexpr long long kDaysPerYear = 365;
    constexpr long long kLeapCycle = 4;
    // January and February count as the last months of the year before, which puts a leap day at
    // the very end of its year.
    if (m < kMarch) --y;
    // Division truncates towards zero, so negative years are shifted first to round down: year -1
    // gives (-1 - 399) / 400 = -1, not 0.
    const long long era = (y >= 0 ? y : y - (kYearsPerEra - 1)) / kYearsPerEra;
    const long long yearOfEra = y - era * kYearsPerEra;
    // March becomes 0 and February 11.
    const long long monthFromMarch = m >= kMarch ? m - kMarch : m + kMonths - kMarch;
    // The fraction gives the days before the month without a table: April is month 1, and (153 +
    // 2) / 5 = 31, the length of March.
    const long long dayOfYear = (kMonthDaysNumerator * monthFromMarch + kMonthDaysOffset) / kMonthDaysDenominator + d - 1;
    const long long dayOfEra = yearOfEra * kDaysPerYear + yearOfEra / kLeapCycle - yearOfEra / kCentury + dayOfYear;
    // For 1970-01-01 the year is 1969, so era 4, year of era 369, day of year 306 and day of era
    // 134685 + 92 - 3 + 306 = 135080. Then 4 * 146097 + 135080 - 719468 = 0.
    return era * kDaysPerEra + dayOfEra - kEpochShift;
}

void requireMonth(const LocalDateTime& t, std::string_view pattern) {
    // Guards the index month - 1 into the month names. Day names need it too, since the day count
    // is only meaningful for a real month.
    if (t.month < 1 || t.month > kMonths) throw patternError(pattern, "month " + std::to_string(t.month) + " has no name");
}

int weekDay(const LocalDateTime& t) {
    constexpr int kThursday = 4;  // 1970-01-01
    const long long days = daysFromCivil(t.year, t.month, t.day);
    // The added week keeps the remainder positive for dates before 1970. 1969-12-31 is day -1, so
    // (-1 + 7 + 4) % 7 = 3, a Wednesday.
    return static_cast<int>(((days % kDaysPerWeek) + kDaysPerWeek + kThursday) % kDaysPerWeek);
}

std::string_view name(std::string_view full, int count) {
    // Only a run of exactly three gives the short form; a longer run such as "ddddd" still gives
    // the full name.
    return count == kShortNameLength ? full.substr(0, static_cast<std::size_t>(kShortNameLength)) : full;
}

std::string fraction(const LocalDateTime& t, int count, bool trimZeros) {
    std::string digits = padded(floorMod(t.millisecond, kMillisPerSecond), kMillisecondDigits);
    // Cuts or extends the three millisecond digits and does not round: 35 ms is "035", which
    // becomes "0" for one digit and "0350" for four.
    digits.resize(static_cast<std::size_t>(count), '0');
    if (trimZeros) {
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
    }
    return digits;
}

// Writes the token of `count` repeated `c`s; false when `c` is no token.
bool writeToken(std::string& out, char c, int count, const LocalDateTime& t, std::string_view pattern) {
    // Hours, minutes and seconds use at most two digits of padding, so "HHH" writes the same as
    // "HH".
    const int two = count >= 2 ? 2 : 1;
    switch (c) {
        case 'd':
            if (count >= kShortNameLength) {
                requireMonth(t, pattern);
                out += name(kDayNames[static_cast<std::size_t>(weekDay(t))], count);
            } else {
                out += padded(t.day, count);
            }
            return true;
        case 'M':
            if (count >= kShortNameLength) {
                requireMonth(t, pattern);
                out += name(kMonthNames[static_cast<std::size_t>(t.month - 1)], count);
            } else {
                out += padded(t.month, count);
            }
            return true;
        case 'y':
            // One or two letters write the year within its century, so 2005 is "5" or "05". From
            // three on the count is a minimum width: 987 under "yyy" is "987", and 2026 under
            // "yyyyy" is "02026".
            out += count <= 2 ? padded(floorMod(t.year, kCentury), count) : padded(t.year, count);
            return true;
        case 'H': out += padded(t.hour, two); return true;
        // The twelve-hour clock has no hour 0: both 0 and 12 leave remainder 0 and are written as
        // 12, while 23 becomes 11.
        case 'h': out += padded(floorMod(t.hour, kHalfDay) == 0 ? kHalfDay : floorMod(t.hour, kHalfDay), two); return true;
        case 'm': out += padded(t.minute, two); return true;
        case 's': out += padded(t.second, two); return true;
        case 't': {
            const std::string_view designator = t.hour < kHalfDay ? "AM" : "PM";
            out += count == 1 ? designator.substr(0, 1) : designator;
            return true;
        }
        case 'g': out += kEra; return true;
        case 'f':
        case 'F': {
            if (count > kMaxFractionDigits) throw patternError(pattern, "more than seven fraction digits");
            const std::string digits = fraction(t, count, c == 'F');
            // An empty F drops the point before it, so "ss.FFF" writes "09" for a whole second.
            if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
            out += digits;
            return true;
        }
        case 'z':
        // Refused with an error; returning false would copy the letters into the output as if they
        // were plain text.
        case 'K': throw patternError(pattern, "time-zone tokens are not supported");
        default: return false;
    }
}

}  // namespace

LocalDateTime toLocalDateTime(std::chrono::system_clock::time_point when) {
    // Rounding down, not towards zero, keeps the remainder in 0 to 999 before the epoch: one
    // millisecond before it gives second -1 and millisecond 999.
    const auto millis = std::chrono::floor<std::chrono::milliseconds>(when.time_since_epoch());
    const auto seconds = std::chrono::floor<std::chrono::seconds>(millis);
    const std::time_t stamp = static_cast<std::time_t>(seconds.count());
    std::tm local{};
    // The reentrant form fills a caller's struct, so threads converting times do not share a
    // static result.
    localtime_r(&stamp, &local);
    // std::tm counts years from 1900 and months from 0, while LocalDateTime holds the full year
    // and months from 1.
    return {local.tm_year + kTmYearBase, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
            local.tm_sec, static_cast<int>((millis - seconds).count())};
}

LocalDateTime localNow() { return toLocalDateTime(std::chrono::system_clock::now()); }

std::string formatDateTime(std::string_view pattern, const LocalDateTime& when) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (c == '\'' || c == '"') {
            // Only the same quote character closes the text, so the other kind may stand inside
            // it: "'a\"b'" writes a\"b without the outer quotes.
            const std::size_t close = pattern.find(c, i + 1);
            if (close == std::string_view::npos) throw patternError(pattern, "a quoted text is not closed");
            out += pattern.substr(i + 1, close - i - 1);
            i = close + 1;
            continue;
        }
        if (c == '\\') {
            if (i + 1 >= pattern.size()) throw patternError(pattern, "a '\\' ends the pattern");
            out += pattern[i + 1];
            i += 2;
            continue;
        }
        if (c == '%') {
            // Nothing is written for '%' itself; the token after it is read on the next turn, so
            // "%d" gives the same as "d".
            if (i + 1 >= pattern.size() || pattern[i + 1] == '%') throw patternError(pattern, "a '%' has no token after it");
            ++i;
            continue;
        }
        // A token is the longest run of one character, since its length selects the form: "ddd"
        // must reach writeToken once with count 3, not as three single days.
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        if (writeToken(out, c, static_cast<int>(run), when, pattern)) {
            i += run;
        } else {
            // Only one character is consumed for a non-token; the rest of its run comes round
            // again and is copied in the same way.
            out += c;
            ++i;
        }
    }
    return out;
}

std::string formatDateTimeDefault(const LocalDateTime& when) { return formatDateTime(kDefaultPattern, when); }

}  // namespace platform
