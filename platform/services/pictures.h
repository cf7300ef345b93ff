#pragma once
// Pictures packaged with the game, looked up by resource name ("saturn" for saturn.png).
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/scene/picture.h"

namespace platform {

class Pictures {
public:
    virtual ~Pictures() = default;
    // The picture, or nullptr when no picture has that name.
    virtual Sprite get(std::string_view name) = 0;
    bool exists(std::string_view name) { return get(name) != nullptr; }
};

// Finds "<folder>/<name>.png" when asked. A PNG is only measured: its pixels are
// decoded when it is drawn (pixelsOf), so a picture a screen never shows (the crack of a won
// match) costs nothing. A name without a picture is remembered, so asking again costs nothing.
class FilePictures : public Pictures {
public:
    explicit FilePictures(std::filesystem::path folder);
    Sprite get(std::string_view name) override;

private:
    std::filesystem::path folder_;
    std::map<std::string, std::weak_ptr<const Picture>, std::less<>> shown_;
    std::map<std::string, bool, std::less<>> exists_;
};

// Pictures made in code, for tests.
class MemoryPictures : public Pictures {
public:
    void add(std::string name, int width, int height);
    Sprite get(std::string_view name) override;

private:
    std::map<std::string, Sprite, std::less<>> pictures_;
};

// Decodes a PNG file; nothing (and one log line) when it cannot: no PNG, cut short, damaged.
Sprite loadPictureFile(const std::filesystem::path& file, std::string name);
// The picture with its pixels: itself, or decoded from its file.
Sprite pixelsOf(const Sprite& picture);

enum class PixelOrder {
    Rgba,      // bytes R G B A
    Argb32,    // 32-bit words, alpha in the top byte (SDL's ARGB8888)
};
// Writes the picture's pixels (from memory, or decoded from its file) into `pixels`, rows
// `pitch` bytes apart, with no copy of its own in between; false (and one log line for a
// file) when it cannot.
bool copyPixels(const Picture& picture, PixelOrder order, std::uint8_t* pixels, std::ptrdiff_t pitch);
// How far the rounded corner of a picture with pixels reaches along its top row and down its
// left column (the larger), up to half its size: where its straight edges begin.
int roundedCorner(const Picture& decoded);
// Encodes as PNG; false (and one log line) when the file cannot be written.
bool savePng(const Picture& picture, const std::filesystem::path& file);

}  // namespace platform
