#pragma once
// Floating-point numbers to and from text with std::to_chars' and std::from_chars' exact
// results. Where the standard library has no floating-point charconv (the browser build's),
// the C library's correctly rounded printf and strtod stand in, in the "C" locale the game
// keeps.
#include <charconv>

namespace core {

// The shortest text that reads back as the same number, in scientific form ("1.5e-07").
std::to_chars_result shortestScientific(char* first, char* last, double value);
std::to_chars_result shortestScientific(char* first, char* last, float value);
// Fixed form with exactly `decimals` decimals, correctly rounded.
std::to_chars_result fixedDecimals(char* first, char* last, double value, int decimals);
// A decimal number of std::from_chars' general format: no leading space, no "+", no "0x".
std::from_chars_result readDouble(const char* first, const char* last, double& value);

namespace detail {
// The stand-ins through the C library, on every build so they can be checked against the
// standard library's.
std::to_chars_result cShortestScientific(char* first, char* last, double value);
std::to_chars_result cShortestScientific(char* first, char* last, float value);
std::to_chars_result cFixedDecimals(char* first, char* last, double value, int decimals);
std::from_chars_result cReadDouble(const char* first, const char* last, double& value);
}  // namespace detail

}  // namespace core
