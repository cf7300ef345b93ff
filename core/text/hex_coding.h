#pragma once
// Hexadecimal digits and the percent escapes made of them: how the game's keys, colours, URLs,
// form bodies and SQLite file addresses write bytes that are not plain text, written once.
#include <optional>
#include <string>
#include <string_view>

namespace core {

enum class HexLetters { Lower, Upper };

// The value of one hexadecimal digit of either case; nothing for any other character.
std::optional<unsigned> hexDigitValue(char c);
// 0 to 9 or a to f: the form the game writes its keys and content-named files in.
bool isLowerHexDigit(char c);
// The byte that two digits (the high one first) write; nothing unless both are digits.
std::optional<unsigned char> hexByte(char high, char low);
// Appends `byte` as two digits, the high one first.
void appendHexByte(std::string& out, unsigned char byte, HexLetters letters = HexLetters::Lower);

// Letters, digits and "-._~": what a URL carries as it is anywhere in it.
bool isUrlUnreserved(char c);
// Every byte that `keep` refuses becomes "%XX" with upper-case digits, the form URLs
// recommend; the others stay as they are.
std::string percentEncode(std::string_view text, bool (*keep)(char) = isUrlUnreserved);

// What a '+' means: itself in a path or file address, a space in a query string or a form body.
enum class PlusSign { Plus, Space };
// Decodes "%XX" escapes of either case. A '%' without two hexadecimal digits after it is an
// error and gives nothing: text that comes from the network is never passed on half decoded.
std::optional<std::string> percentDecode(std::string_view text, PlusSign plus);

}  // namespace core
