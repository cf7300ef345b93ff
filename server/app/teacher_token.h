#pragma once
// The teacher's secret link to a class: /teacher/TOKEN. The token is 32 random bytes from
// OpenSSL, written in base64url without padding (43 characters); the database keeps only
// its SHA-256, so a copy of the database opens no teacher's page. The token is shown once,
// when it is made, and never logged.
#include <cstddef>
#include <string>
#include <string_view>

namespace server {

inline constexpr std::size_t kTeacherTokenBytes = 32;
inline constexpr std::size_t kTeacherTokenLength = 43;

// A new token; a std::runtime_error when the system has no randomness to give.
std::string newTeacherToken();

// The lower-case hex SHA-256 of the token's text, as the database keeps it.
std::string teacherTokenHash(std::string_view token);

// Whether `text` has a token's form (43 base64url characters), before any hash is made of it.
bool looksLikeTeacherToken(std::string_view text);

}  // namespace server
