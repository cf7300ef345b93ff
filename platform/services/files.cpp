/*
 * Reads, writes, lists and removes files through the standard library, and works out the desktop's
 * default data and assets folders. A failed open or write comes back as false, an empty result or
 * a filled error field, so callers must look at what they get.
 */
#include "platform/services/files.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/services/log.h"

namespace platform {

namespace fs = std::filesystem;

bool Files::exists(const std::string& path) const {
    // The error_code overload reports a failed lookup as false instead of throwing, so false can
    // also mean that the path could not be examined.
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Files::remove(const std::string& path) const {
    std::error_code ec;
    return fs::remove(path, ec);
}

bool Files::writeAll(const std::string& path, const std::vector<std::uint8_t>& bytes) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so the test below also catches a late failure such
    // as a full disk.
    out.close();
    if (!out) log::error("Cannot write " + path);
    return static_cast<bool>(out);
}

std::vector<std::uint8_t> Files::readAll(const std::string& path) const {
    // A file that cannot be opened yields an empty vector, the same as a file with no bytes.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Files::list(const std::string& folder) const {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) out.push_back(entry.path().filename().string());
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

DesktopFiles::DesktopFiles(std::string dataFolder, std::string assetsFolder)
    : data_(std::move(dataFolder)), assets_(std::move(assetsFolder)) {
    std::error_code ec;
    fs::create_directories(data_, ec);
    if (ec) log::error("Cannot create data folder " + data_ + ": " + ec.message());
}

PackagedFile DesktopFiles::loadPackaged(const std::string& address) const {
    PackagedFile result;
    result.done = true;
    std::ifstream in(address, std::ios::binary);
    if (!in) {
        result.error = "cannot open " + address;
        return result;
    }
    result.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    result.ok = !in.bad();
    if (!result.ok) result.error = "cannot read " + address;
    return result;
}

std::string defaultDataFolder() {
    fs::path base;
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home) base = fs::path(home) / ".local" / "share";
    else base = fs::temp_directory_path();
    auto folder = base / "zentrove";
    std::error_code ec;
    fs::create_directories(folder, ec);
    return folder.string();
}

std::string defaultAssetsFolder() {
    fs::path exe;
    // SDL allocates this string and leaves it to the caller to free. When it gives none, exe stays
    // empty and the candidates become relative to the working directory.
    if (char* basePath = SDL_GetBasePath()) {
        exe = basePath;
        SDL_free(basePath);
    }
    for (const auto& candidate : {exe / "assets", exe / ".." / "assets", exe / ".." / "share" / "zentrove" / "assets"}) {
        std::error_code ec;
        if (fs::is_directory(candidate, ec)) return fs::weakly_canonical(candidate, ec).string();
    }
    // No candidate exists, so this path is returned unchecked and a later load reports the failure
    // with its name.
    return (exe / "assets").string();
}

}  // namespace platform
