#pragma once
// Checks on the raw values of a layout that the loader makes before it trusts them.
#include <cstddef>
#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

namespace platform {

// True when arrays and objects nest more than `limit` levels (the document is level 1).
// Walked with a list of its own: a recursive walk is what the limit guards against.
bool nestsDeeperThan(const nlohmann::json& document, std::size_t limit);

// The number as a 32-bit whole number: 16 and 16.0 alike. Nothing for a fraction, a number
// out of range or anything that is no number, rather than a value cut to fit.
std::optional<std::int32_t> wholeNumber(const nlohmann::json& value);

}  // namespace platform
