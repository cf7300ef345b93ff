#pragma once
// The game's web page at /play/: the files of the browser build, read from one folder. Files
// named by their contents ("zentrove.3f9c0a1b2c4d.wasm") are cached for good, the page, its
// manifest and its service worker not at all; a gzip copy beside a file is sent to a client
// that takes gzip; the page goes out with a security policy that allows what the game needs.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "server/http/http_message.h"

namespace server {

class Router;

class PlayFiles {
public:
    explicit PlayFiles(std::filesystem::path folder);

    // The folder a build or an install of the web game puts beside this program, when one
    // has its page.
    static std::optional<std::filesystem::path> defaultFolder();

    // GET (and HEAD) /play and everything below it; the routes keep a copy of this.
    void install(Router& router) const;
    void serve(const HttpRequest& request, HttpResponse& response) const;

    // The media type of a file by its name's ending.
    static std::string mediaType(std::string_view name);
    // Whether the name carries its contents' hash, so its contents never change.
    static bool namedByContent(std::string_view name);

private:
    std::filesystem::path folder_;
};

}  // namespace server
