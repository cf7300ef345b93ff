#pragma once
// The one key-to-text table of the run. It sits on the first screen, survives every screen
// change, and every screen asks it for texts by key.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "core/sql/record.h"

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
    std::string GetLocalizedValue(const std::string& key) const;
    bool GetIsReady() const { return isReady; }
    std::size_t size() const { return localizedText ? localizedText->size() : 0; }

private:
    std::optional<std::map<std::string, std::string>> localizedText;
    bool isReady = false;
    std::string missingTextString;
};

// The text for a key from the live manager, or the missing-text string when there is none.
std::string localized(const std::string& key);

}  // namespace localization
