/*
 * Serves the web game's files below /play/ out of one folder, reading them from disk on each
 * request. A route made by install hands the request to serve, which takes a single file name from
 * the path, refuses names that are not plain, and prefers a ".gz" neighbour when the client
 * accepts gzip. The requested name, not the file actually read, then decides the media type and
 * how long the reply may be cached. The object holds only the folder path and serving changes
 * nothing in it, so copies of it are interchangeable.
 */
#include "server/app/play_files.h"


#include <array>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "core/text/hex_coding.h"
#include "server/http/router.h"

namespace server {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPrefix = "/play/";
constexpr std::string_view kPage = "index.html";
constexpr std::size_t kHashLength = 12;
// 31536000 seconds is 365 days. This suits only names that carry a hash, as a browser will not ask
// for them again in that time.
constexpr const char* kForever = "public, max-age=31536000, immutable";
constexpr const char* kEveryTime = "no-cache";
// The game's page: its own scripts and the compiled game (WebAssembly needs its own word),
// its pictures, the rankings on this server, the service worker and the manifest.
constexpr const char* kGamePolicy =
    "default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; img-src 'self' blob: data:; "
    "connect-src 'self'; worker-src 'self'; manifest-src 'self'; media-src 'self' blob:; base-uri 'none'; "
    "form-action 'none'; frame-ancestors 'none'";
constexpr const char* kNotServed = "The web game is not installed on this server.\n";
constexpr const char* kNoFile = "No such file.\n";

enum Status { kOk = 200, kMovedPermanently = 301, kNotFound = 404 };

struct MediaType {
    std::string_view ending;
    std::string_view type;
};
// The size must match the number of rows: a spare row would have an empty ending, which every name
// ends with, and so would give an empty type. Each ending starts with its dot, so ".js" does not
// match "a.json" and the order of rows does not matter.
constexpr std::array<MediaType, 10> kMediaTypes{{
    {".html", "text/html; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".css", "text/css; charset=utf-8"},
    {".wasm", "application/wasm"},
    {".data", "application/octet-stream"},
    {".webmanifest", "application/manifest+json"},
    {".json", "application/json"},
    {".png", "image/png"},
    {".svg", "image/svg+xml"},
    {".txt", "text/plain; charset=utf-8"},
}};

// One plain file name of the folder: letters, digits, '.', '-', '_', not starting with a dot.
bool plainName(std::string_view name) {
    if (name.empty() || name.front() == '.') return false;
    for (const char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_') return false;
    return true;
}

// The first item that names gzip decides, by its weight; without one the answer is no. For "br,
// GZIP;q=0.5" the list is lowered, "br" is passed over, and 0.5 > 0 gives true.
bool takesGzip(const HttpRequest& request) {
    std::string accepted = request.header("Accept-Encoding");
    for (char& c : accepted) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::istringstream in(accepted);
    for (std::string item; std::getline(in, item, ',');) {
        const std::size_t start = item.find_first_not_of(' ');
        if (start == std::string::npos) continue;
        item.erase(0, start);
        const std::size_t semicolon = item.find(';');
        std::string coding = item.substr(0, semicolon);
        while (!coding.empty() && coding.back() == ' ') coding.pop_back();
        if (coding != "gzip") continue;
        // "gzip;q=0" refuses it.
        const std::size_t q = item.find("q=", semicolon == std::string::npos ? item.size() : semicolon);
        return q == std::string::npos || std::strtod(item.c_str() + q + 2, nullptr) > 0.0;
    }
    return false;
}

// An empty file gives an empty string, not nullopt, so callers can tell it from a missing one.
std::optional<std::string> readFile(const fs::path& path) {
    std::error_code ec;
    // Opening a directory as a stream can succeed on Linux, so the kind of file is checked first;
    // the error code form keeps a missing path from throwing.
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

PlayFiles::PlayFiles(fs::path folder) : folder_(std::move(folder)) {}

// Starts from the program's real location, so the working directory plays no part. The first
// candidate that holds the page wins, and a folder without it is passed over.
std::optional<fs::path> PlayFiles::defaultFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return std::nullopt;
    const fs::path bin = exe.parent_path();
    // An install keeps it in share/; a desktop build's server finds the web build of the same
    // source tree (build-web/ beside its own build folder).
    for (const fs::path& candidate : {bin / ".." / "share" / "zentrove" / "play", bin / "play",
                                      bin / ".." / ".." / "build-web" / "play"}) {
        if (fs::is_regular_file(candidate / kPage, ec)) return fs::weakly_canonical(candidate, ec);
    }
    return std::nullopt;
}

std::string PlayFiles::mediaType(std::string_view name) {
    for (const auto& [ending, type] : kMediaTypes)
        if (name.ends_with(ending)) return std::string(type);
    return "application/octet-stream";
}

bool PlayFiles::namedByContent(std::string_view name) {
    // "stem.HASH.ext": the part before the last ending is twelve hexadecimal digits.
    const std::size_t last = name.rfind('.');
    // The dot before the hash needs a place too, so the last dot must be at index 13 or later;
    // this also keeps the subtractions below from wrapping. "0123456789ab.js" has it at 12 and
    // fails.
    if (last == std::string_view::npos || last < kHashLength + 1) return false;
    const std::string_view hash = name.substr(last - kHashLength, kHashLength);
    if (name[last - kHashLength - 1] != '.') return false;
    for (const char c : hash)
        if (!core::isLowerHexDigit(c)) return false;
    return true;
}

void PlayFiles::install(Router& router) const {
    // Without the closing slash, a browser would resolve relative names in the page against "/"
    // instead of "/play/". The query is carried over, so "/play?class=X" leads to
    // "/play/?class=X".
    router.add("GET", "/play", [](const HttpRequest& req, HttpResponse& res) {
        res.setHeader("Location", std::string(kPrefix) + (req.query.empty() ? "" : "?" + req.query));
        res.setContent(kMovedPermanently, "", "text/plain; charset=utf-8");
    });
    router.addMatching(
        "GET", [](std::string_view path) { return path.starts_with(kPrefix); },
        [files = *this](const HttpRequest& req, HttpResponse& res) { files.serve(req, res); });
}

void PlayFiles::serve(const HttpRequest& request, HttpResponse& response) const {
    std::string_view name = std::string_view(request.path).substr(kPrefix.size());
    if (name.empty()) name = kPage;
    // A slash is not a plain character and a leading dot is refused, so the joined path names an
    // entry directly in the folder. This must come before any path is built.
    if (!plainName(name)) {
        response.setContent(kNotFound, kNoFile, "text/plain; charset=utf-8");
        return;
    }
    const fs::path path = folder_ / std::string(name);
    std::optional<std::string> body;
    const bool gzip = takesGzip(request);
    // Appends to the file name itself, where "/" would have added a path component.
    if (gzip) body = readFile(fs::path(path) += ".gz");
    // Noted before the fallback fills body, since afterwards nothing tells which file it came
    // from.
    const bool compressed = body.has_value();
    if (!body) body = readFile(path);
    if (!body) {
        std::error_code ec;
        // Tells a wrong name in an existing folder from a game that was never installed.
        response.setContent(kNotFound, fs::is_directory(folder_, ec) ? kNoFile : kNotServed, "text/plain; charset=utf-8");
        return;
    }
    if (compressed) response.setHeader("Content-Encoding", "gzip");
    // Sent with the plain body too: a shared cache must not hand one client's form to a client
    // with another Accept-Encoding.
    response.setHeader("Vary", "Accept-Encoding");
    response.setHeader("Cache-Control", namedByContent(name) ? kForever : kEveryTime);
    if (name == kPage) {
        response.setHeader("Content-Security-Policy", kGamePolicy);
        response.setHeader("X-Frame-Options", "DENY");
    }
    response.setContent(kOk, std::move(*body), mediaType(name));
}

}  // namespace server
