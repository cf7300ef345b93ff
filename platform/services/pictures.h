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

// Finds "<folder>/<name>.png" (or .jpg) when asked. A PNG is only measured: its pixels are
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

// Decodes a PNG or JPEG file; nothing (and one log line) when it cannot.
Sprite loadPictureFile(const std::filesystem::path& file, std::string name);
// The picture with its pixels: itself, or decoded from its file.
Sprite pixelsOf(const Sprite& picture);
// Encodes as PNG; false (and one log line) when the file cannot be written.
bool savePng(const Picture& picture, const std::filesystem::path& file);

}  // namespace platform
