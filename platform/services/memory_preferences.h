#pragma once
// The preference store of tests: the same rules as the real store, kept in memory only.
#include <map>

#include "platform/services/preferences.h"

namespace platform {

class MemoryPreferences : public Preferences {
public:
    std::int32_t getInt(const std::string& key, std::int32_t defaultValue) const override;
    std::string getString(const std::string& key, const std::string& defaultValue) const override;
    bool hasKey(const std::string& key) const override;
    void setInt(const std::string& key, std::int32_t value) override;
    void setString(const std::string& key, const std::string& value) override;
    void deleteKey(const std::string& key) override;
    std::vector<std::pair<std::string, PreferenceValue>> all() const override;

    // The value under the key, whichever kind it is; nullptr when absent.
    const PreferenceValue* find(const std::string& key) const;

private:
    std::map<std::string, PreferenceValue, std::less<>> values_;
};

}  // namespace platform
