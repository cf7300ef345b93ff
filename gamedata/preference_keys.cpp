#include "gamedata/preference_keys.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/services/preferences.h"

namespace gamedata {

using nlohmann::json;

namespace {
constexpr Difficulty difficulties[] = {
    {chancesEasy, "difficulty_beginner", 1, 0},
    {chancesNormal, "difficulty_intermediary", 2, 1},
    {chancesHard, "difficulty_advanced", 3, 2},
    {chancesTraining, nullptr, 4, 3},
};
}  // namespace

const Difficulty* difficulty(std::int32_t code) {
    for (const auto& d : difficulties)
        if (d.code == code) return &d;
    return nullptr;
}

std::string databaseFileName(const std::string& languageCode) { return "DataBase-Zentrove_" + languageCode + ".db"; }

std::string localizationFileName(const std::string& languageCode) { return languageCode + ".json"; }

std::vector<std::int32_t> selectedGroups(const std::string& text) {
    std::vector<std::int32_t> ids;
    json doc = json::parse(text, nullptr, false);
    if (!doc.is_object() || !doc.contains(keys::Grupos) || !doc[keys::Grupos].is_array()) return ids;
    for (const auto& e : doc[keys::Grupos])
        if (e.is_number_integer()) ids.push_back(e.get<std::int32_t>());
    return ids;
}

std::string changeSelection(const std::string& text, std::int32_t id) {
    json doc = json::parse(text, nullptr, false);
    if (!doc.is_object()) doc = json::object();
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
    doc[keys::Grupos] = json::parse(array);
    return doc.dump();
}

void toggleGroup(platform::Preferences& prefs, std::int32_t id) {
    prefs.setString(keys::Grupos, changeSelection(prefs.getString(keys::Grupos, ""), id));
}

bool ensureSelection(platform::Preferences& prefs) {
    if (prefs.hasKey(keys::Grupos)) return false;
    prefs.setString(keys::Grupos, emptySelection);
    return true;
}

}  // namespace gamedata
