#pragma once
// UTF-8 for every program: labels and text inputs in the game, player-typed texts on the
// server, question-bank sources in the tools. Ill-formed input never throws: each maximal
// ill-formed subsequence counts as one character and reads as U+FFFD, the way browsers and
// text renderers treat it. Well-formed means no overlong forms, no surrogates and nothing
// past U+10FFFF.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace core {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';
inline constexpr char32_t kMaxCodePoint = U'\U0010FFFF';

struct Utf8Step {
    char32_t codePoint;  // kReplacementCharacter when !valid
    std::size_t length;  // bytes taken, at least 1
    bool valid;
};

// The character starting at byte `pos`, which must be inside `text`.
Utf8Step nextCodePoint(std::string_view text, std::size_t pos);

bool isValidUtf8(std::string_view text);
// The byte offset of the first byte that is not part of well-formed UTF-8, if any.
std::optional<std::size_t> firstInvalidUtf8(std::string_view text);

struct TextCheck {
    // Code points, when the text is well-formed UTF-8.
    std::optional<std::size_t> length;
    // C0, DEL or C1.
    bool hasControl = false;
};

TextCheck checkUtf8(std::string_view text);

std::u32string decodeUtf8(std::string_view text);
// Surrogates and values past U+10FFFF are written as U+FFFD.
void appendUtf8(std::string& out, char32_t codePoint);
std::string encodeUtf8(std::u32string_view codePoints);
std::size_t countCodePoints(std::string_view text);
// Backspace: the text without its last character (empty stays empty).
std::string removeLastCodePoint(std::string_view text);
// The longest prefix of at most `maxCodePoints` characters; never cuts one in half.
std::string truncateCodePoints(std::string_view text, std::size_t maxCodePoints);
std::string sanitizeUtf8(std::string_view text);

}  // namespace core
