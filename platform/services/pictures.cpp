#include "platform/services/pictures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>

#include "platform/services/log.h"

namespace platform {

namespace {
constexpr int bytesPerPixel = 4;
const char* const extensions[] = {".png", ".jpg"};

// A PNG file starts with its signature and the IHDR chunk, whose first fields are the width
// and the height, four bytes each, most significant first.
constexpr unsigned char pngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t pngHeaderBytes = 24;
constexpr std::size_t pngWidthAt = 16;
constexpr std::size_t pngHeightAt = 20;

std::uint32_t bigEndian(const unsigned char* at) {
    return (std::uint32_t(at[0]) << 24) | (std::uint32_t(at[1]) << 16) | (std::uint32_t(at[2]) << 8) | at[3];
}

// The picture's size from the PNG header, its pixels left in the file; nothing (and one log
// line) for a file that is no PNG.
Sprite measurePng(const std::filesystem::path& file, std::string name) {
    unsigned char header[pngHeaderBytes] = {};
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(header), sizeof header);
    const std::uint32_t width = bigEndian(header + pngWidthAt), height = bigEndian(header + pngHeightAt);
    const bool png = in.gcount() == static_cast<std::streamsize>(sizeof header) &&
                     std::memcmp(header, pngSignature, sizeof pngSignature) == 0 &&
                     std::memcmp(header + 12, "IHDR", 4) == 0;
    constexpr std::uint32_t largest = 1u << 15;
    if (!png || width == 0 || height == 0 || width > largest || height > largest) {
        log::error("Cannot load picture " + file.string() + ": not a PNG file");
        return nullptr;
    }
    auto picture = std::make_shared<Picture>();
    picture->name = std::move(name);
    picture->width = static_cast<int>(width);
    picture->height = static_cast<int>(height);
    picture->file = file.string();
    return picture;
}
}  // namespace

Sprite loadPictureFile(const std::filesystem::path& file, std::string name) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) {
        log::error("Cannot load picture " + file.string() + ": " + IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        log::error("Cannot convert picture " + file.string() + ": " + SDL_GetError());
        return nullptr;
    }
    auto picture = std::make_shared<Picture>();
    picture->name = std::move(name);
    picture->width = rgba->w;
    picture->height = rgba->h;
    picture->rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * bytesPerPixel);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(picture->rgba.data() + static_cast<std::size_t>(y) * rgba->w * bytesPerPixel,
                    src + static_cast<std::size_t>(y) * rgba->pitch, static_cast<std::size_t>(rgba->w) * bytesPerPixel);
    SDL_FreeSurface(rgba);
    return picture;
}

Sprite pixelsOf(const Sprite& picture) {
    if (!picture || !picture->rgba.empty() || picture->file.empty()) return picture;
    Sprite decoded = loadPictureFile(picture->file, picture->name);
    if (decoded && (decoded->width != picture->width || decoded->height != picture->height)) {
        log::error("Picture " + picture->file + " changed its size since it was measured");
        return nullptr;
    }
    return decoded;
}

bool savePng(const Picture& picture, const std::filesystem::path& file) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(picture.rgba.data()), picture.width, picture.height, 32,
        picture.width * bytesPerPixel, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log::error("Cannot encode picture " + file.string() + ": " + SDL_GetError());
        return false;
    }
    int rc = IMG_SavePNG(surface, file.string().c_str());
    SDL_FreeSurface(surface);
    if (rc != 0) {
        log::error("Cannot write picture " + file.string() + ": " + IMG_GetError());
        return false;
    }
    return true;
}

FilePictures::FilePictures(std::filesystem::path folder) : folder_(std::move(folder)) {}

Sprite FilePictures::get(std::string_view name) {
    if (auto it = shown_.find(name); it != shown_.end())
        if (Sprite alive = it->second.lock()) return alive;
    auto known = exists_.find(name);
    if (known != exists_.end() && !known->second) return nullptr;
    Sprite found;
    // A name is a plain resource name; anything that could leave the folder matches nothing.
    bool plain = !name.empty() && name.find('/') == std::string_view::npos &&
                 name.find('\\') == std::string_view::npos && name != "." && name != "..";
    if (plain) {
        for (const char* ext : extensions) {
            auto file = folder_ / (std::string(name) + ext);
            std::error_code ec;
            if (std::filesystem::is_regular_file(file, ec)) {
                found = std::string_view(ext) == ".png" ? measurePng(file, std::string(name))
                                                        : loadPictureFile(file, std::string(name));
                break;
            }
        }
    }
    exists_[std::string(name)] = found != nullptr;
    if (found) shown_[std::string(name)] = found;
    return found;
}

void MemoryPictures::add(std::string name, int width, int height) {
    auto picture = std::make_shared<Picture>();
    picture->name = name;
    picture->width = width;
    picture->height = height;
    picture->rgba.assign(static_cast<std::size_t>(width) * height * bytesPerPixel, 0xFF);
    pictures_[std::move(name)] = picture;
}

Sprite MemoryPictures::get(std::string_view name) {
    auto it = pictures_.find(name);
    return it == pictures_.end() ? nullptr : it->second;
}

}  // namespace platform
