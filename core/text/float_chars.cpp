/*
 * Writes and reads floating-point numbers in character ranges that carry no terminator, reporting
 * the end position and an error code as charconv does. The public functions pass straight to the
 * standard library where it supports floating point, and otherwise to the versions in `detail`,
 * built on snprintf and strtod. Those are compiled either way, and they need a locale whose
 * decimal point is ".".
 */
#include "core/text/float_chars.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace core {

namespace {

// Room for any double printed by printf in scientific form, or in fixed form with a
// bounded number of decimals.
constexpr int kPrintBuffer = 400;

// The last step of both writers. A negative length, which is snprintf's error, and a text longer
// than the range both give `last` with value_too_large, and nothing is written.
std::to_chars_result copyOut(char* first, char* last, const char* text, int length) {
    if (length < 0 || length > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, text, static_cast<std::size_t>(length));
    return {first + length, std::errc()};
}

// A float must be read by strtof: read as a double, "1e-01" would not equal 0.1f, and needless
// digits would follow.
template <class T>
T readBack(const char* text);
template <>
double readBack<double>(const char* text) { return std::strtod(text, nullptr); }
template <>
float readBack<float>(const char* text) { return std::strtof(text, nullptr); }

template <class T>
std::to_chars_result shortest(char* first, char* last, T value) {
    char text[kPrintBuffer];
    // NaN never equals itself, so the loop below could not recognize it.
    if (std::isnan(value)) return copyOut(first, last, std::signbit(value) ? "-nan" : "nan", std::signbit(value) ? 4 : 3);
    if (std::isinf(value)) return copyOut(first, last, value < 0 ? "-inf" : "inf", value < 0 ? 4 : 3);
    // The fewest significant digits that read back exactly; max_digits10 always do.
    int length = 0;
    // `digits` counts those after the point, so the loop tries 1 to max_digits10 significant
    // digits. For 2.5, "2e+00" reads back as 2 and is refused, then "2.5e+00" matches.
    for (int digits = 0; digits < std::numeric_limits<T>::max_digits10; ++digits) {
        length = std::snprintf(text, sizeof text, "%.*e", digits, static_cast<double>(value));
        if (readBack<T>(text) == value) break;
    }
    return copyOut(first, last, text, length);
}

}  // namespace

namespace detail {

std::to_chars_result cShortestScientific(char* first, char* last, double value) { return shortest(first, last, value); }
std::to_chars_result cShortestScientific(char* first, char* last, float value) { return shortest(first, last, value); }

std::to_chars_result cFixedDecimals(char* first, char* last, double value, int decimals) {
    // Only measures. The length leaves out the terminator, hence the extra byte below: 12345.0
    // with 2 decimals is 8 characters in a buffer of 9.
    const int length = std::snprintf(nullptr, 0, "%.*f", decimals, value);
    if (length < 0 || length > last - first) return {last, std::errc::value_too_large};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
    return copyOut(first, last, text.data(), length);
}

std::from_chars_result cReadDouble(const char* first, const char* last, double& value) {
    const char* digits = first != last && *first == '-' ? first + 1 : first;
    // strtod would also take leading space, a plus sign and hexadecimal; from_chars does not.
    if (digits == last || std::isspace(static_cast<unsigned char>(*digits)) || *digits == '+' || *digits == '-')
        return {first, std::errc::invalid_argument};
    // strtod needs a terminated string, which the range does not promise.
    std::string text(first, last);
    if (last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
        text.resize(static_cast<std::size_t>(digits - first) + 1);  // the "0" alone
    // strtod sets errno on failure but never clears it, so an old ERANGE would be mistaken for a
    // new one.
    errno = 0;
    char* end = nullptr;
    const double read = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    // ERANGE may also be set for a tiny but representable result such as 4.9e-324, so only
    // infinity or zero counts as out of range. `value` then stays untouched.
    if (errno == ERANGE && (std::isinf(read) || read == 0.0)) return {stop, std::errc::result_out_of_range};
    value = read;
    return {stop, std::errc()};
}

}  // namespace detail

#if defined(__cpp_lib_to_chars)
std::to_chars_result shortestScientific(char* first, char* last, double value) {
    return std::to_chars(first, last, value, std::chars_format::scientific);
}
std::to_chars_result shortestScientific(char* first, char* last, float value) {
    return std::to_chars(first, last, value, std::chars_format::scientific);
}
std::to_chars_result fixedDecimals(char* first, char* last, double value, int decimals) {
    return std::to_chars(first, last, value, std::chars_format::fixed, decimals);
}
std::from_chars_result readDouble(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
#else
std::to_chars_result shortestScientific(char* first, char* last, double value) {
    return detail::cShortestScientific(first, last, value);
}
std::to_chars_result shortestScientific(char* first, char* last, float value) {
    return detail::cShortestScientific(first, last, value);
}
std::to_chars_result fixedDecimals(char* first, char* last, double value, int decimals) {
    return detail::cFixedDecimals(first, last, value, decimals);
}
std::from_chars_result readDouble(const char* first, const char* last, double& value) {
    return detail::cReadDouble(first, last, value);
}
#endif

}  // namespace core
