#pragma once
// Composite formatting as the game writes its numbers and clocks:
// "{index[,alignment][:format]}" with custom numeric formats ("#00", "0.00", "#,##0"),
// the standard formats D, F, N and G, and invariant-culture separators.
//
// Numbers round half away from zero. The standard formats round the exact decimal value of
// the binary number; custom formats first take a float to 7 significant digits and a double
// to 15, then round those, so a float shown as 2.675 formats with "0.00" as 2.68. A float
// argument keeps its own precision: it is never widened into a double's digits of noise.
// A value that rounds to zero is written without a sign.
#include <array>
#include <concepts>
#include <cstdint>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace platform {

using FormatArg = std::variant<std::int64_t, float, double, std::string>;

// A malformed pattern, a missing argument or a format a value cannot take.
class FormatError : public std::runtime_error {
    using runtime_error::runtime_error;
};

std::string formatComposite(std::string_view pattern, std::span<const FormatArg> args);

// As formatComposite, but for texts that come from outside the code (a translator's): an item
// that cannot be written, and a lone brace, stay in the text as they stand, and what was wrong
// with each goes to `problems`.
std::string formatCompositeLeniently(std::string_view pattern, std::span<const FormatArg> args,
                                     std::vector<std::string>& problems);

// One value as "{0:format}" would write it; an empty format gives the default text.
std::string formatValue(const FormatArg& value, std::string_view format);

// Default texts: floats with at most 7 significant digits (the shortest text that reads back
// as the same float when it has no more), doubles with 15, "1E+08" past those digits.
std::string toText(float v);
std::string toText(double v);
std::string toText(std::int64_t v);

template <std::integral T>
    requires(!std::same_as<T, std::int64_t> && !std::same_as<T, bool>)
std::string toText(T v) {
    return toText(static_cast<std::int64_t>(v));
}

namespace detail {

template <class T>
inline constexpr bool isCharType = std::same_as<T, char> || std::same_as<T, signed char> ||
                                   std::same_as<T, unsigned char> || std::same_as<T, char8_t> ||
                                   std::same_as<T, char16_t> || std::same_as<T, char32_t> ||
                                   std::same_as<T, wchar_t>;

template <class T>
FormatArg toFormatArg(const T& v) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::same_as<U, FormatArg>) {
        return v;
    } else if constexpr (std::same_as<U, bool>) {
        static_assert(sizeof(U) == 0, "format a bool as the text you want shown");
    } else if constexpr (isCharType<U>) {
        static_assert(sizeof(U) == 0, "format a character as a string");
    } else if constexpr (std::signed_integral<U>) {
        return static_cast<std::int64_t>(v);
    } else if constexpr (std::unsigned_integral<U>) {
        if (static_cast<std::uint64_t>(v) >
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            throw FormatError("format argument " + std::to_string(v) + " is out of range");
        }
        return static_cast<std::int64_t>(v);
    } else if constexpr (std::same_as<U, float>) {
        return v;
    } else if constexpr (std::floating_point<U>) {
        return static_cast<double>(v);
    } else if constexpr (std::convertible_to<const U&, std::string_view>) {
        return std::string(std::string_view(v));
    } else {
        static_assert(sizeof(U) == 0, "format takes integers, floats, doubles and strings");
    }
}

}  // namespace detail

template <class... A>
std::array<FormatArg, sizeof...(A)> formatArgs(const A&... args) {
    return {detail::toFormatArg(args)...};
}

template <class... A>
std::string format(std::string_view pattern, const A&... args) {
    return formatComposite(pattern, formatArgs(args...));
}

}  // namespace platform
