#pragma once
// The pages' scripts and styles, the files of server/page/files compiled in by the build:
// each is served at "/" + its name, from the same origin as the pages, so their policy
// can forbid inline code.
#include <optional>
#include <span>
#include <string_view>

namespace server {

struct EmbeddedFile {
    std::string_view name;
    std::string_view content;
};

// Every page file, as the build found it.
std::span<const EmbeddedFile> pageFiles();

struct PageFile {
    std::string_view content;
    const char* contentType;
};

// The file a path such as "/leaderboard.js" names; nothing for any other path.
std::optional<PageFile> pageFile(std::string_view path);

}  // namespace server
