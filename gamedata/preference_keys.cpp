#include "gamedata/preference_keys.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/services/preferences.h"

namespace gamedata {

using nlohmann::json;

bool isShippedLanguage(const std::string& code) { return code == "EN" || code == "PT" || code == "SP"; }

std::string databaseFileName(const std::string& languageCode) { return "DataBase-Zentrove_" + languageCode + ".db"; }

std::string localizationFileName(const std::string& languageCode) { return languageCode + ".json"; }

std::vector<std::int32_t> selectedGroups(const std::string& text) {
    std::vector<std::int32_t> ids;
    json doc = json::parse(text, nullptr, false);
    if (!doc.is_object() || !doc.contains(keys::Grupos) || !doc[keys::Grupos].is_array()) return ids;
    // Only whole numbers a group id can be; one beyond 32 bits would wrap to another group.
    using Limits = std::numeric_limits<std::int32_t>;
    for (const auto& e : doc[keys::Grupos]) {
        if (e.is_number_unsigned()) {
            if (e.get<std::uint64_t>() <= static_cast<std::uint64_t>(Limits::max())) ids.push_back(e.get<std::int32_t>());
        } else if (e.is_number_integer()) {
            auto v = e.get<std::int64_t>();
            if (v >= Limits::min() && v <= Limits::max()) ids.push_back(static_cast<std::int32_t>(v));
        }
    }
    return ids;
}

bool noSelection(const std::string& text) { return selectedGroups(text).empty(); }

std::string changeSelection(const std::string& text, std::int32_t id) {
    // Ordered, so that the other members keep their places.
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!doc.is_object()) doc = nlohmann::ordered_json::object();
    auto ids = selectedGroups(text);
    auto found = std::find(ids.begin(), ids.end(), id);
    if (found != ids.end()) ids.erase(found);
    else ids.push_back(id);
    // The array is built as text and parsed back, then put into the object in place of
    // the old one; members other than "Grupos" stay as they were.
    std::string array = "[";
    for (auto v : ids) array += std::to_string(v) + ",";
    if (array.back() == ',') array.pop_back();
    array += "]";
    doc[keys::Grupos] = nlohmann::ordered_json::parse(array);
    return doc.dump();
}

bool ensureSelection(platform::Preferences& prefs) {
    if (prefs.hasKey(keys::Grupos)) return false;
    prefs.setString(keys::Grupos, emptySelection);
    return true;
}

}  // namespace gamedata
