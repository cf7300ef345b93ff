/*
 * Loads one language file into a map from key to text and answers lookups from it, with a fixed
 * text for anything missing. The first manager to awake becomes the shared instance, through which
 * the free function at the end reads. Each load replaces the map and forgets which keys were
 * already reported, and each of its returns sets the ready flag, even after a failure.
 */
#include "localization/localization_manager.h"

#include <set>

#include "platform/runtime/engine.h"
#include "platform/services/log.h"
#include "platform/text/format.h"
#include "core/text/record_json.h"

namespace localization {

LocalizationManager* LocalizationManager::instance = nullptr;

void LocalizationItem::describe(core::RecordFields<LocalizationItem>& f) {
    f.column("key", &LocalizationItem::key);
    f.column("value", &LocalizationItem::value);
}

void LocalizationData::describe(core::RecordFields<LocalizationData>& f) {
    f.list("items", &LocalizationData::items);
}

LocalizationManager::LocalizationManager() : missingTextString(missingText) {}

LocalizationManager::~LocalizationManager() {
    // A surplus manager destroyed by awake() must not clear the pointer to the one that stays.
    if (instance == this) instance = nullptr;
}

void LocalizationManager::describe(platform::Fields& f) {
    f.readOnly("isReady", [this] { return isReady; });
    f.readOnly("entries", [this] { return size(); });
    f.operation("LoadLocalizedText", [this](const nlohmann::json& arg) { LoadLocalizedText(platform::argString(arg)); });
}

void LocalizationManager::awake() {
    auto& screens = engine().screens();
    if (!instance) {
        instance = this;
    } else if (instance != this) {
        // The first manager wins: a later one removes its own object and returns before it can be
        // kept.
        screens.destroy(object());
        return;
    }
    // Only a root object can be kept; the layout puts the manager on one.
    platform::GameObject* root = &object();
    while (root->parent()) root = root->parent();
    screens.keep(*root);
}

void LocalizationManager::LoadLocalizedText(const std::string& fileName) {
    // Lookups tell an absent map from an empty one: before the first load they return the missing
    // text silently, while after a failed load they also log the key.
    localizedText.emplace();
    fileName_ = fileName;
    logged_.clear();
    auto& files = engine().files();
    std::string path = platform::format("{0}/{1}", files.assetsFolder(), fileName);
    if (files.isAndroid()) {
        // The assets lie inside the package: fetch, copy out, read the copy.
        platform::PackagedFile fetched = files.loadPackaged(path);
        path = files.dataFolder() + "/loc";
        files.writeAll(path, fetched.bytes);
    }
    if (!files.exists(path)) {
        platform::log::error("Cannot find file!");
        isReady = true;
        return;
    }
    auto bytes = files.readAll(path);
    std::string text(bytes.begin(), bytes.end());
    LocalizationData data;
    try {
        data = core::recordFromJsonText<LocalizationData>(text);
    } catch (const std::exception& e) {
        // The start flow waits for the ready flag: a broken file must still end the load.
        platform::log::error("Cannot read localization file " + fileName + ": " + e.what());
        isReady = true;
        return;
    }
    // A set, so a key given three times is reported once, and the reports come out in key order.
    std::set<std::string> twice;
    std::size_t withoutKey = 0;
    for (const auto& item : data.items) {
        if (item.key.empty()) {
            ++withoutKey;
            continue;
        }
        // The first value of a key given twice stays.
        if (!localizedText->emplace(item.key, item.value).second) twice.insert(item.key);
    }
    if (withoutKey > 0)
        platform::log::error(platform::format("Localization file {0}: {1} items without a key", fileName, withoutKey));
    for (const auto& key : twice)
        platform::log::error("Localization file " + fileName + ": key \"" + key + "\" given more than once");
    platform::log::info(platform::format("Data loaded, dictionary contains: {0} entries", localizedText->size()));
    isReady = true;
}

std::string LocalizationManager::GetLocalizedValue(const std::string& key) const {
    std::string result = missingTextString;
    if (localizedText) {
        auto it = localizedText->find(key);
        // insert().second is true only the first time, so a text requested over and over logs its
        // absence once per load.
        if (it != localizedText->end()) result = it->second;
        else if (logged_.insert(key).second)
            platform::log::error("Localized text \"" + key + "\" is not in " + fileName_);
    }
    return result;
}

std::string LocalizationManager::GetLocalizedFormat(const std::string& key,
                                                    std::span<const platform::FormatArg> args) const {
    std::vector<std::string> problems;
    std::string text = platform::formatCompositeLeniently(GetLocalizedValue(key), args, problems);
    // Shares logged_ with GetLocalizedValue, which has run by now: a key just reported as missing
    // is already in the set, so the problems of formatting its substitute text are not logged.
    if (!problems.empty() && logged_.insert(key).second) {
        for (const auto& problem : problems)
            platform::log::error("Localized text \"" + key + "\" in " + fileName_ + ": " + problem);
    }
    return text;
}

// Can be called before a manager has awoken or after it is gone; the caller then gets the missing
// text.
std::string localized(const std::string& key) {
    return LocalizationManager::instance ? LocalizationManager::instance->GetLocalizedValue(key) : missingText;
}

}  // namespace localization
