#pragma once
// Class codes: six characters a teacher writes on the board and students type into the
// game. The alphabet leaves out characters that look alike (0/O, 1/I/l), and input is
// read without regard to case.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace server {

inline constexpr std::size_t kClassCodeLength = 6;
inline constexpr std::string_view kClassCodeAlphabet = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";

// The code in its stored form (upper case), or nothing when `text` is not six characters
// of the alphabet. Spaces around it are dropped, as a typed code often has them.
std::optional<std::string> normalizeClassCode(std::string_view text);

// A fresh code drawn evenly from the alphabet with the operating system's random source.
// Throws std::runtime_error when that source cannot be read.
std::string newClassCode();

}  // namespace server
