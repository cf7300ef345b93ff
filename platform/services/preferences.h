#pragma once
// The persistent key-value store of settings and of the state screens hand to each other:
// 32-bit integers and texts by key. Every read passes the default for an absent key.
//
// A key holds one kind at a time: writing the other kind replaces the value, and reading a
// key as the kind it does not hold gives the default.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

using PreferenceValue = std::variant<std::int32_t, std::string>;

class Preferences {
public:
    virtual ~Preferences() = default;
    virtual std::int32_t getInt(const std::string& key, std::int32_t defaultValue) const = 0;
    virtual std::string getString(const std::string& key, const std::string& defaultValue) const = 0;
    virtual bool hasKey(const std::string& key) const = 0;
    virtual void setInt(const std::string& key, std::int32_t value) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;
    virtual void deleteKey(const std::string& key) = 0;
    // Every key with its value, sorted by key (for the automation driver).
    virtual std::vector<std::pair<std::string, PreferenceValue>> all() const = 0;
};

}  // namespace platform
