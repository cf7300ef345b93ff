/*
 * Finds objects by path across the roots, and destroys the components of every root before the
 * members go.
 */
#include "platform/scene/screen.h"

namespace platform {

Screen::~Screen() {
    for (const auto& root : roots) root->destroyComponents();
}

GameObject* Screen::find(std::string_view path) const {
    auto slash = path.find('/');
    auto rootName = path.substr(0, slash);
    for (const auto& root : roots) {
        if (root->name() != rootName) continue;
        if (slash == std::string_view::npos) return root.get();
        // A miss goes on to the next root, which may have the same name.
        if (auto* found = root->find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

}  // namespace platform
