#include "platform/services/pictures.h"

#include <png.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <fstream>

#include "platform/services/log.h"

namespace platform {

namespace {
constexpr int bytesPerPixel = 4;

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

// A PNG file opened for reading: its size is known once opened, its pixels once read. Every
// failure (no PNG, cut short, damaged) leaves one log line naming the file and libpng's reason.
class PngFile {
public:
    explicit PngFile(std::string path) : path_(std::move(path)) {
        image_.version = PNG_IMAGE_VERSION;
        ok_ = png_image_begin_read_from_file(&image_, path_.c_str()) != 0;
        if (!ok_) fail();
    }
    ~PngFile() { png_image_free(&image_); }
    PngFile(const PngFile&) = delete;
    PngFile& operator=(const PngFile&) = delete;

    bool ok() const { return ok_; }
    int width() const { return static_cast<int>(image_.width); }
    int height() const { return static_cast<int>(image_.height); }
    // The measured size is still the file's: a file replaced in between is not read.
    bool sized(int w, int h) {
        if (ok_ && (width() != w || height() != h)) {
            log::error("Picture " + path_ + " changed its size since it was measured");
            ok_ = false;
        }
        return ok_;
    }
    bool read(std::uint32_t format, std::uint8_t* pixels, std::ptrdiff_t stride) {
        if (!ok_) return false;
        image_.format = format;
        ok_ = png_image_finish_read(&image_, nullptr, pixels, static_cast<png_int_32>(stride), nullptr) != 0;
        if (!ok_) fail();
        return ok_;
    }

private:
    void fail() {
        // libpng reads the file through stdio; on a regular file a failed read is its end.
        const std::string reason = image_.message;
        log::error("Cannot load picture " + path_ + ": " + reason +
                   (reason.rfind("Read Error", 0) == 0 ? " (the file ends early)" : ""));
    }
    std::string path_;
    png_image image_{};
    bool ok_ = false;
};

Sprite decodedCopy(PngFile& png, std::string name) {
    auto picture = std::make_shared<Picture>();
    picture->name = std::move(name);
    picture->width = png.width();
    picture->height = png.height();
    picture->rgba.resize(static_cast<std::size_t>(picture->width) * picture->height * bytesPerPixel);
    if (!png.read(PNG_FORMAT_RGBA, picture->rgba.data(), static_cast<std::ptrdiff_t>(picture->width) * bytesPerPixel))
        return nullptr;
    return picture;
}
}  // namespace

Sprite loadPictureFile(const std::filesystem::path& file, std::string name) {
    PngFile png(file.string());
    return png.ok() ? decodedCopy(png, std::move(name)) : nullptr;
}

Sprite pixelsOf(const Sprite& picture) {
    if (!picture || !picture->rgba.empty() || picture->file.empty()) return picture;
    PngFile png(picture->file);
    return png.sized(picture->width, picture->height) ? decodedCopy(png, picture->name) : nullptr;
}

int roundedCorner(const Picture& decoded) {
    constexpr std::uint8_t opaque = 255;
    const int most = std::min(decoded.width, decoded.height) / 2;
    if (decoded.rgba.size() < static_cast<std::size_t>(decoded.width) * decoded.height * 4) return 0;
    auto alpha = [&](int x, int y) { return decoded.rgba[(static_cast<std::size_t>(y) * decoded.width + x) * 4 + 3]; };
    int along = 0, down = 0;
    while (along < most && alpha(along, 0) != opaque) ++along;
    while (down < most && alpha(0, down) != opaque) ++down;
    // A picture with no opaque edge at all (a soft shadow) has no corner to keep.
    if (along == most && down == most) return 0;
    return std::max(along == most ? 0 : along, down == most ? 0 : down);
}

bool copyPixels(const Picture& picture, PixelOrder order, std::uint8_t* pixels, std::ptrdiff_t pitch) {
    // 32-bit words whose top byte is alpha are, in memory, B G R A on a little-endian machine.
    constexpr bool littleEndian = std::endian::native == std::endian::little;
    const std::uint32_t format = order == PixelOrder::Rgba ? PNG_FORMAT_RGBA
                                 : littleEndian            ? PNG_FORMAT_BGRA
                                                           : PNG_FORMAT_ARGB;
    if (picture.rgba.empty() && !picture.file.empty()) {
        PngFile png(picture.file);
        return png.sized(picture.width, picture.height) && png.read(format, pixels, pitch);
    }
    if (picture.rgba.size() != static_cast<std::size_t>(picture.width) * picture.height * bytesPerPixel) return false;
    for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t* from = picture.rgba.data() + static_cast<std::size_t>(y) * picture.width * bytesPerPixel;
        std::uint8_t* to = pixels + y * pitch;
        if (order == PixelOrder::Rgba) {
            std::memcpy(to, from, static_cast<std::size_t>(picture.width) * bytesPerPixel);
            continue;
        }
        for (int x = 0; x < picture.width; ++x, from += bytesPerPixel) {
            const std::uint32_t word = (std::uint32_t(from[3]) << 24) | (std::uint32_t(from[0]) << 16) |
                                       (std::uint32_t(from[1]) << 8) | from[2];
            std::memcpy(to + static_cast<std::ptrdiff_t>(x) * bytesPerPixel, &word, sizeof word);
        }
    }
    return true;
}

bool savePng(const Picture& picture, const std::filesystem::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGBA;
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() != static_cast<std::size_t>(picture.width) * picture.height * bytesPerPixel) {
        log::error("Cannot encode picture " + file.string() + ": it holds no pixels");
        return false;
    }
    if (png_image_write_to_file(&image, file.string().c_str(), 0, picture.rgba.data(),
                                static_cast<png_int_32>(picture.width * bytesPerPixel), nullptr) == 0) {
        log::error("Cannot write picture " + file.string() + ": " + image.message);
        png_image_free(&image);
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
        auto file = folder_ / (std::string(name) + ".png");
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) found = measurePng(file, std::string(name));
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
