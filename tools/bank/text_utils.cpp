/*
 * Turns counts, offsets, digits and files into checked values, reporting failure through the
 * return value.
 */
#include "tools/bank/text_utils.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

namespace bank {

std::string countOf(std::size_t count, const std::string& noun) {
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

int lineOfOffset(std::string_view text, std::size_t offset) {
    // An offset past the end counts as the end; a newline at the offset itself is not counted.
    const auto end = text.begin() + static_cast<std::ptrdiff_t>(std::min(offset, text.size()));
    return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

std::optional<int> parseId(std::string_view text) {
    if (text.empty()) return std::nullopt;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Checking after each digit keeps the next multiplication within long long: a run of
        // twenty nines stops at the tenth.
        if (value > std::numeric_limits<int>::max()) return std::nullopt;
    }
    if (value < 1) return std::nullopt;
    return static_cast<int>(value);
}

FileText readTextFile(const std::filesystem::path& path) {
    std::error_code code;
    // Checked first because some platforms let a folder be opened as a stream.
    if (std::filesystem::is_directory(path, code)) return {{}, "is a folder, not a file"};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {{}, std::string("cannot be read: ") + std::strerror(errno)};
    std::ostringstream content;
    content << in.rdbuf();
    // An empty file sets failbit on `content` only, so it returns empty text without an error.
    if (in.bad()) return {{}, "cannot be read"};
    return {content.str(), {}};
}

}  // namespace bank
