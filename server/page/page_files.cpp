/*
 * Maps a request path to an embedded file and its content type, by exact name once the leading
 * slash is off.
 */
#include "server/page/page_files.h"

#include <array>
#include <utility>

namespace server {

namespace {

// A file whose extension is not listed here is not served, even if it is embedded.
constexpr std::array<std::pair<std::string_view, const char*>, 2> kContentTypes = {{
    {".js", "text/javascript; charset=utf-8"},
    {".css", "text/css; charset=utf-8"},
}};

}  // namespace

std::optional<PageFile> pageFile(std::string_view path) {
    if (!path.starts_with('/')) return std::nullopt;
    path.remove_prefix(1);
    for (const EmbeddedFile& file : pageFiles()) {
        if (file.name != path) continue;
        for (const auto& [extension, type] : kContentTypes) {
            if (path.ends_with(extension)) return PageFile{file.content, type};
        }
    }
    return std::nullopt;
}

}  // namespace server
