#pragma once
// Class codes: six characters a teacher writes on the board and students type into the
// game. The alphabet leaves out characters that look alike (0/O, 1/I/L), and input is
// read without regard to case. The server makes the codes; the game checks what is typed.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace core {

inline constexpr std::size_t kClassCodeLength = 6;
inline constexpr std::string_view kClassCodeAlphabet = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";

// The code in its stored form (upper case), or nothing when `text` is not six characters
// of the alphabet. Spaces around it are dropped, as a typed code often has them.
std::optional<std::string> normalizeClassCode(std::string_view text);

}  // namespace core
