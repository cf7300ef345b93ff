#pragma once
// Builds a screen's scene tree from its JSON layout. Every problem is a LayoutError that
// names the file, the object path and what was wrong; nothing is half-assigned silently.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/component_registry.h"
#include "platform/scene/screen.h"

namespace platform {

class Pictures;

class LayoutError : public std::runtime_error {
public:
    LayoutError(const std::string& file, const std::string& path, const std::string& reason);
};

struct LayoutContext {
    const ComponentRegistry& registry;
    Pictures& pictures;
    std::string file;  // for messages
};

// Parses `layout` into `screen` (its root becomes the screen's first root) and returns the
// components in layout order, fields assigned, not yet awake.
std::vector<Component*> loadLayout(const nlohmann::json& layout, Screen& screen, LayoutContext& context);

// Copies a subtree: widgets, components and their fields; references into the template
// point into the copy. The copy's components are returned in tree order, not yet awake.
std::unique_ptr<GameObject> cloneObject(const GameObject& source, const ComponentRegistry& registry,
                                        std::vector<Component*>& created);

// Every operation a component declares, by name.
std::vector<std::string> operationNames(Component& component);
// Calls a declared operation; false when the component has none of that name.
bool callOperation(Component& component, std::string_view name, const nlohmann::json& arg);

}  // namespace platform
