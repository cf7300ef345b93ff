#pragma once
// Component types by the name layouts use. The game fills one registry in a single list.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace platform {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <class T>
    void add(const std::string& typeName) {
        factories_[typeName] = [] { return std::make_unique<T>(); };
    }
    std::unique_ptr<Component> create(const std::string& typeName) const;
    bool has(const std::string& typeName) const { return factories_.count(typeName) != 0; }
    std::vector<std::string> names() const;

private:
    std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace platform
