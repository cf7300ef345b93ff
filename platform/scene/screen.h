#pragma once
// A loaded screen: its place in the screen list and its root objects.
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/game_object.h"

namespace platform {

struct Screen {
    Screen() = default;
    // Every component of the screen goes before any of its objects.
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    std::string name;
    int index = -1;  // -1 for the holder of the objects kept across loads
    std::vector<std::unique_ptr<GameObject>> roots;

    // "Canvas/Answers/A": the first name picks a root.
    GameObject* find(std::string_view path) const;
};

}  // namespace platform
