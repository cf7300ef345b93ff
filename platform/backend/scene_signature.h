#pragma once
// A fingerprint of everything that decides what a frame looks like: two frames with the same
// signature draw the same pixels, so a target that keeps its pixels can skip the second.
#include <cstdint>
#include <vector>

#include "platform/scene/screen.h"

namespace platform {

std::uint64_t sceneSignature(const std::vector<Screen*>& screens, float offsetX, float offsetY, bool caretShown);

}  // namespace platform
