#pragma once
// Small text functions shared by the readers and importers; the ones other programs use
// too live in core.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/text_utils.h"
#include "core/text/utf8.h"

namespace bank {

using core::firstInvalidUtf8;
using core::splitLines;
using core::startsWith;
using core::toLowerAscii;
using core::trim;
using core::withoutByteOrderMark;

// "1 question", "2 questions": a count and an English noun that takes an "s".
std::string countOf(std::size_t count, const std::string& noun);

// The 1-based line of a byte offset.
int lineOfOffset(std::string_view text, std::size_t offset);

// A whole number from 1 up to the largest 32-bit id, written in decimal digits only.
std::optional<int> parseId(std::string_view text);

struct FileText {
    std::string text;
    std::string error;  // empty when the file was read
};

FileText readTextFile(const std::filesystem::path& path);

}  // namespace bank
