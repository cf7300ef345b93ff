#pragma once
// Component types by the name layouts use, which each type gives in its typeName(). Each
// game library adds its own types in its registerComponents().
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
    void add() {
        factories_[T().typeName()] = [] { return std::make_unique<T>(); };
    }
    std::unique_ptr<Component> create(const std::string& typeName) const;
    bool has(const std::string& typeName) const { return factories_.count(typeName) != 0; }
    std::vector<std::string> names() const;

private:
    std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace platform
