/*
 * Checks date patterns against fixed expected texts and the clock conversion against a fixed time
 * zone. The pattern tests pass literal LocalDateTime values straight to the formatter, so they
 * depend on neither the clock nor the zone. The conversion tests run in a fixture that changes the
 * process-wide TZ variable and restores it afterwards.
 */
#include "platform/text/date_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <tuple>

#include "platform/text/format.h"

namespace platform {
namespace {

// Thursday 5 March 2026, 07:04:09.035 in the morning.
constexpr LocalDateTime kMorning{2026, 3, 5, 7, 4, 9, 35};
// Sunday 28 December 2025, 23:59:00.500.
constexpr LocalDateTime kEvening{2025, 12, 28, 23, 59, 0, 500};

// The two views point at string literals in the table, which live for the whole program, so
// copying a case is cheap and leaves nothing dangling.
struct Case {
    std::string_view pattern;
    LocalDateTime when;
    std::string_view expected;
};

// GoogleTest prints a parameter with this operator, so a failing case is shown by its pattern and
// not as raw bytes.
std::ostream& operator<<(std::ostream& os, const Case& c) { return os << '"' << c.pattern << '"'; }

class DateTimePatterns : public testing::TestWithParam<Case> {};

TEST_P(DateTimePatterns, WriteTheReferenceText) {
    EXPECT_EQ(formatDateTime(GetParam().pattern, GetParam().when), GetParam().expected);
}

// Several rows pin down edges of the arithmetic: 1969-12-31 has a negative day count, 2000-02-29
// is a leap day in a century year, and hours 0 and 12 both write 12. The pair "ss.FFF" shows the
// trimmed fraction with and without its point.
INSTANTIATE_TEST_SUITE_P(Table, DateTimePatterns, testing::Values(
    Case{"dd-MM-yyyy_HH:mm:ss", kMorning, "05-03-2026_07:04:09"},
    Case{"dd-MM-yyyy_HH:mm:ss", {2021, 3, 5, 14, 7, 9, 0}, "05-03-2021_14:07:09"},
    Case{"d/M/yy H:m:s", kMorning, "5/3/26 7:4:9"},
    Case{"%d", kMorning, "5"},
    Case{"d", kMorning, "5"},
    Case{"yyyyy", kMorning, "02026"},
    Case{"yyy y", {987, 1, 1, 0, 0, 0, 0}, "987 87"},
    Case{"yy", {2005, 1, 1, 0, 0, 0, 0}, "05"},
    Case{"h:mm tt", kMorning, "7:04 AM"},
    Case{"hh:mm t", kEvening, "11:59 P"},
    Case{"hh tt", {2026, 1, 1, 0, 0, 0, 0}, "12 AM"},
    Case{"hh tt", {2026, 1, 1, 12, 0, 0, 0}, "12 PM"},
    Case{"ss.fff", kMorning, "09.035"},
    Case{"ss.f ff ffff", kMorning, "09.0 03 0350"},
    Case{"ss.FFF", kEvening, "00.5"},
    Case{"ss.FFF", {2026, 1, 1, 0, 0, 9, 0}, "09"},
    Case{"ddd dddd", kMorning, "Thu Thursday"},
    Case{"ddd", kEvening, "Sun"},
    Case{"ddd", {2000, 2, 29, 0, 0, 0, 0}, "Tue"},
    Case{"ddd", {1969, 12, 31, 0, 0, 0, 0}, "Wed"},
    Case{"MMM MMMM", kMorning, "Mar March"},
    Case{"MMMM", kEvening, "December"},
    Case{"'Day' d \"of\" MMMM", kMorning, "Day 5 of March"},
    Case{"\\d\\a\\y d", kMorning, "day 5"},
    Case{"HH'h'mm", kMorning, "07h04"},
    Case{"yyyy g", kMorning, "2026 A.D."},
    Case{"[HH]_ok", kMorning, "[07]_ok"},
    Case{"", kMorning, ""}));

TEST(DateTimePatterns, DefaultIsLocaleNeutral) {
    EXPECT_EQ(formatDateTimeDefault(kMorning), "05/03/2026 07:04:09");
    // The half second in kEvening is dropped, not rounded up into the seconds.
    EXPECT_EQ(formatDateTimeDefault(kEvening), "28/12/2025 23:59:00");
}

TEST(DateTimePatterns, RejectBadPatterns) {
    // The patterns cover the separate error paths: open quotes of both kinds, a trailing
    // backslash, a '%' at the end and one before another '%', eight fraction digits where seven
    // are allowed, and the two time-zone letters.
    for (const std::string_view pattern : {"'open", "HH\"open", "mm\\", "%", "%%d", "ffffffff", "HH zzz", "K"}) {
        EXPECT_THROW(formatDateTime(pattern, kMorning), FormatError) << pattern;
    }
    // A month outside 1 to 12 is an error only where a name depends on it. The day name fails for
    // month 0 as well, while "MM" simply writes the number 13.
    EXPECT_THROW(formatDateTime("MMM", {2026, 13, 1, 0, 0, 0, 0}), FormatError);
    EXPECT_THROW(formatDateTime("ddd", {2026, 0, 1, 0, 0, 0, 0}), FormatError);
    EXPECT_EQ(formatDateTime("MM", {2026, 13, 1, 0, 0, 0, 0}), "13");
}

// Runs with a fixed time zone so the conversion is exact, then puts the old one back.
class FixedZone : public testing::Test {
protected:
    void SetUp() override {
        // The value is copied because the pointer from getenv may no longer be valid once setenv
        // changes the variable.
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
        // Kept apart from saved_, because a TZ that is set but empty and a TZ that is not set at
        // all must be restored differently.
        had_ = std::getenv("TZ") != nullptr;
        setenv("TZ", "UTC+3", 1);  // POSIX sign: three hours behind UTC
        // Makes the C library read TZ again; localtime_r is not required to do so by itself.
        tzset();
    }
    void TearDown() override {
        if (had_) {
            setenv("TZ", saved_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        // Needed after the restore too, or later tests in the same process could go on using the
        // fixed zone.
        tzset();
    }

private:
    std::string saved_;
    bool had_ = false;
};

TEST_F(FixedZone, ConvertsTheSystemClockToLocalTime) {
    using namespace std::chrono;
    // 2026-03-05T10:04:09.035Z
    const sys_time<milliseconds> instant = sys_days{year{2026} / 3 / 5} + 10h + 4min + 9s + 35ms;
    // Three hours behind UTC turns 10:04:09.035 into 07:04:09.035, which is exactly kMorning.
    EXPECT_EQ(toLocalDateTime(instant), kMorning);
    // This instant is -1 ms from the epoch. Rounding towards zero would give second 0 and
    // millisecond -1; rounding down gives 20:59:59 local time and 999 ms.
    const sys_time<milliseconds> beforeEpoch = sys_days{year{1969} / 12 / 31} + 23h + 59min + 59s + 999ms;
    EXPECT_EQ(toLocalDateTime(beforeEpoch), (LocalDateTime{1969, 12, 31, 20, 59, 59, 999}));
}

// LocalDateTime has only equality, so the fields are compared as a tuple, from year down to
// millisecond. The tuple holds references, so its argument must outlive the comparison.
auto order(const LocalDateTime& t) {
    return std::tie(t.year, t.month, t.day, t.hour, t.minute, t.second, t.millisecond);
}

// The clock cannot be predicted, so the call is bracketed by two readings. The fixed zone has no
// daylight saving rule that could set local time back between them, but the system clock itself
// must not be set back.
TEST_F(FixedZone, NowIsTheClockInTheLocalZone) {
    const auto before = toLocalDateTime(std::chrono::system_clock::now());
    const LocalDateTime now = localNow();
    const auto after = toLocalDateTime(std::chrono::system_clock::now());
    EXPECT_LE(order(before), order(now));
    EXPECT_LE(order(now), order(after));
}

}  // namespace
}  // namespace platform
