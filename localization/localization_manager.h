#pragma once
// The one key-to-text table of the run. It sits on the first screen, survives every screen
// change, and every screen asks it for texts by key.
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "core/sql/record.h"
#include "platform/text/format.h"

namespace localization {

inline constexpr const char* missingText = "Localized text not found";

struct LocalizationItem {
    std::string key;
    std::string value;
    static void describe(core::RecordFields<LocalizationItem>& f);
};

struct LocalizationData {
    std::vector<LocalizationItem> items;
    static void describe(core::RecordFields<LocalizationData>& f);
};

class LocalizationManager : public platform::Component {
public:
    // The one live manager; nullptr until the first is created.
    static LocalizationManager* instance;

    LocalizationManager();
    ~LocalizationManager() override;
    std::string typeName() const override { return "LocalizationManager"; }
    void describe(platform::Fields& f) override;
    void awake() override;

    // Loads a localization file of the packaged assets folder; returns when it is done.
    void LoadLocalizedText(const std::string& fileName);
    // The text for the key; a key the loaded file lacks is logged the first time it is asked for.
    std::string GetLocalizedValue(const std::string& key) const;
    // The key's text with its placeholders filled in. A placeholder the text gets wrong stays
    // as written, and the key, the file and the fault are logged, once per key and load.
    std::string GetLocalizedFormat(const std::string& key, std::span<const platform::FormatArg> args) const;
    bool GetIsReady() const { return isReady; }
    std::size_t size() const { return localizedText ? localizedText->size() : 0; }

private:
    std::optional<std::map<std::string, std::string>> localizedText;
    bool isReady = false;
    std::string missingTextString;
    std::string fileName_;                   // the file of the table, for the log
    mutable std::set<std::string> logged_;  // keys already reported since the load
};

// The text for a key from the live manager, or the missing-text string when there is none.
std::string localized(const std::string& key);

// The same, with the text's placeholders filled in from `args` (see GetLocalizedFormat).
template <class... A>
std::string localizedFormat(const std::string& key, const A&... args) {
    if (!LocalizationManager::instance) return missingText;
    return LocalizationManager::instance->GetLocalizedFormat(key, platform::formatArgs(args...));
}

}  // namespace localization
