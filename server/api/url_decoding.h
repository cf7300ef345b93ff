#pragma once
// Reading the name=value lists of query strings and form bodies.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

struct NameValue {
    std::string name;
    std::string value;
};

// Splits "a=1&b=2" into pairs with their %XX escapes decoded and '+' as a space, skipping
// empty parts; a part without '=' has an empty value. Gives nothing when any part has a
// broken escape.
std::optional<std::vector<NameValue>> splitNameValues(std::string_view text);

// A client's text as an error message shows it: at most kShownInputLength characters, cut
// with an ellipsis, anything that is not valid UTF-8 or a control character as U+FFFD. A
// reply never echoes back more than that of what it was sent.
inline constexpr std::size_t kShownInputLength = 32;
std::string shownInput(std::string_view text);

// A plain decimal integer: optional '-', digits only, within the 64-bit range.
std::optional<std::int64_t> parseDecimal(std::string_view text);

}  // namespace server
