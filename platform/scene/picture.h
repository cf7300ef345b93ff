#pragma once
// A picture in memory, independent of any backend: 8-bit RGBA rows, top row first.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct Picture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
    // A packaged picture keeps no pixels: they stay in this file until drawn, and the
    // renderer keeps only its scaled copies.
    std::string file = {};
};

// Sprites are shared: the renderer keeps one texture per picture.
using Sprite = std::shared_ptr<const Picture>;

// A sound clip is named; the sound service loads it on first play.
struct SoundClip {
    std::string name;
    bool operator==(const SoundClip&) const = default;
};

}  // namespace platform
