#pragma once
// Small text functions shared by the readers and importers.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bank {

std::string trim(std::string_view text);
std::string toLowerAscii(std::string_view text);
bool startsWith(std::string_view text, std::string_view prefix);

// "1 question", "2 questions": a count and an English noun that takes an "s".
std::string countOf(std::size_t count, const std::string& noun);

// The byte offset of the first byte that is not part of well-formed UTF-8, if any.
std::optional<std::size_t> firstInvalidUtf8(std::string_view text);

// The 1-based line of a byte offset.
int lineOfOffset(std::string_view text, std::size_t offset);

// A whole number from 1 up to the largest 32-bit id, written in decimal digits only.
std::optional<int> parseId(std::string_view text);

// Drops a leading byte-order mark, which spreadsheet programs like to write.
std::string_view withoutByteOrderMark(std::string_view text);

// Splits at "\n", dropping a "\r" before it, so files saved on any system read alike.
std::vector<std::string> splitLines(std::string_view text);

struct FileText {
    std::string text;
    std::string error;  // empty when the file was read
};

FileText readTextFile(const std::filesystem::path& path);

}  // namespace bank
