/*
 * Looks up factories by type name: an unknown name creates nothing and gives null, and names()
 * comes out sorted because the map is.
 */
#include "platform/scene/component_registry.h"

namespace platform {

std::unique_ptr<Component> ComponentRegistry::create(const std::string& typeName) const {
    auto it = factories_.find(typeName);
    return it == factories_.end() ? nullptr : it->second();
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [name, factory] : factories_) out.push_back(name);
    return out;
}

}  // namespace platform
