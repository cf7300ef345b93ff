#include "platform/services/pictures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/services/log.h"

namespace platform {

namespace {
constexpr int bytesPerPixel = 4;
const char* const extensions[] = {".png", ".jpg"};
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
                found = loadPictureFile(file, std::string(name));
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
