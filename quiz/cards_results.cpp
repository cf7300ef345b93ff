// The score of a won match and the statistics per topic group of every match.
#include <nlohmann/json.hpp>

#include <map>

#include "gamedata/preference_keys.h"
#include "localization/localization_manager.h"
#include "platform/runtime/engine.h"
#include "quiz/cards.h"
#include "quiz/match_math.h"
#include "quiz/quiz_texts.h"

namespace quiz {

namespace {
struct TopicCount {
    std::int32_t id;
    std::string name;
    std::int32_t shown = 0;
    std::int32_t right = 0;
};

// The number of elements of the "Grupos" array: the count of selected topic groups.
std::int32_t selectedGroupCount(const std::string& text) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object() || !doc.contains(gamedata::keys::Grupos) || !doc[gamedata::keys::Grupos].is_array()) return 0;
    return static_cast<std::int32_t>(doc[gamedata::keys::Grupos].size());
}
constexpr std::size_t maxTopicLines = 64;

// The "Topics" preference: "right/shown GROUPID" per group shown, so that a class's topics
// count alike whatever language each student plays in; empty when the lines would not add up
// to the ratio (a question of a group the bank does not list) or are too many.
std::string topicLines(const std::vector<TopicCount>& groups, std::int32_t right, std::int32_t shown) {
    std::int32_t rightSum = 0;
    std::int32_t shownSum = 0;
    std::size_t lines = 0;
    std::string text;
    for (const auto& g : groups) {
        if (g.shown == 0) continue;
        rightSum += g.right;
        shownSum += g.shown;
        ++lines;
        if (!text.empty()) text += "\n";
        text += platform::format("{0}/{1} {2}", g.right, g.shown, g.id);
    }
    if (rightSum != right || shownSum != shown || lines > maxTopicLines) return {};
    return text;
}
}  // namespace

void Cards::finalScore() {
    auto& prefs = engine().preferences();
    gamedata::ensureSelection(prefs);
    // A class match counts the class's groups, as its players chose none of their own.
    std::int32_t n = class_ ? static_cast<std::int32_t>(class_->settings.groups.size())
                            : selectedGroupCount(prefs.getString(gamedata::keys::Grupos, ""));
    std::int32_t time = prefs.getInt(gamedata::keys::Time, 0);
    prefs.setInt(gamedata::keys::Score, scoreFor(n, time));
}

void Cards::writeScore() {
    std::vector<TopicCount> groups;
    for (const gamedata::Group& row : cards->GetGroups()) groups.push_back({row.id, row.nome});
    auto count = [&groups](std::int32_t id, std::int32_t TopicCount::*counter) {
        for (auto& g : groups)
            if (g.id == id) {
                ++(g.*counter);
                return;
            }
    };
    for (std::int32_t id : topicsTotal) count(id, &TopicCount::shown);
    for (std::int32_t id : topicsCorrect) count(id, &TopicCount::right);

    std::string names, results;
    for (const auto& g : groups) {
        if (g.shown == 0) continue;
        names += g.name + "\n";
        results += platform::format("{0}/{1}\n", g.right, g.shown);
    }
    names += localization::localized(texts::totalKey) + "\n" + localization::localized(texts::totalShareKey);
    auto right = static_cast<std::int32_t>(topicsCorrect.size());
    auto shown = static_cast<std::int32_t>(topicsTotal.size());
    std::string ratio = platform::format(texts::ratioFormat, right, shown);
    results += ratio + "\n";
    engine().preferences().setString(gamedata::keys::Ratio, ratio);
    engine().preferences().setString(gamedata::keys::Topics, topicLines(groups, right, shown));
    results += platform::format("{0}%", percentage(right, shown));
    topics->text += names;
    topicScore->text += results;
}

}  // namespace quiz
