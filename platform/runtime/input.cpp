#include "platform/runtime/input.h"

#include <map>

namespace platform {

Key keyFromName(const std::string& name) {
    static const std::map<std::string, Key> names = {
        {"escape", Key::Escape}, {"back", Key::Escape}, {"space", Key::Space},  {"enter", Key::Enter},
        {"return", Key::Enter},  {"backspace", Key::Backspace}, {"tab", Key::Tab}, {"left", Key::Left},
        {"right", Key::Right},   {"up", Key::Up},        {"down", Key::Down},   {"f1", Key::F1},
        {"f12", Key::F12}};
    auto it = names.find(name);
    return it == names.end() ? Key::Other : it->second;
}

}  // namespace platform
