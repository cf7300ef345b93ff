/*
 * Keeps integers and strings in one map, so a key holds a single value and setting it again, even
 * with the other kind, replaces the old one. The typed getters go through find and give the
 * default when the key is absent or holds the other kind.
 */
#include "platform/services/memory_preferences.h"

namespace platform {

// The pointer leads into the map and dangles once the key is deleted.
const PreferenceValue* MemoryPreferences::find(const std::string& key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second;
}

std::int32_t MemoryPreferences::getInt(const std::string& key, std::int32_t defaultValue) const {
    const PreferenceValue* value = find(key);
    // Nothing is converted: after setString("n", "5"), getInt("n", 7) gives 7.
    const auto* number = value ? std::get_if<std::int32_t>(value) : nullptr;
    return number ? *number : defaultValue;
}

std::string MemoryPreferences::getString(const std::string& key, const std::string& defaultValue) const {
    const PreferenceValue* value = find(key);
    const auto* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : defaultValue;
}

bool MemoryPreferences::hasKey(const std::string& key) const { return values_.contains(key); }

void MemoryPreferences::setInt(const std::string& key, std::int32_t value) { values_[key] = value; }

void MemoryPreferences::setString(const std::string& key, const std::string& value) { values_[key] = value; }

void MemoryPreferences::deleteKey(const std::string& key) { values_.erase(key); }

std::vector<std::pair<std::string, PreferenceValue>> MemoryPreferences::all() const {
    return {values_.begin(), values_.end()};
}

}  // namespace platform
