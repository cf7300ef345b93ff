// The score of a won match and the statistics per topic group of every match.
#include <nlohmann/json.hpp>

#include <map>

#include "core/text/utf8.h"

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
// What the ranking server takes as a topic group's name: 1 to 64 characters, no control
// characters, each name once.
constexpr std::size_t maxTopicName = 64;
constexpr std::size_t maxTopicLines = 64;

std::string topicName(const std::string& name) {
    std::string clean;
    for (char32_t c : core::decodeUtf8(core::sanitizeUtf8(name))) {
        core::appendUtf8(clean, c < U' ' || (c >= U'\x7f' && c <= U'\x9f') ? U' ' : c);
    }
    clean = core::truncateCodePoints(clean, maxTopicName);
    return clean.empty() ? "?" : clean;
}

// The "Topics" preference: "right/shown name" per group shown; empty when the lines would
// not add up to the ratio (a question of a group the bank does not list) or are too many.
std::string topicLines(const std::vector<TopicCount>& groups, std::int32_t right, std::int32_t shown) {
    std::vector<std::pair<std::string, std::pair<std::int32_t, std::int32_t>>> lines;
    std::map<std::string, std::size_t> index;
    std::int32_t rightSum = 0;
    std::int32_t shownSum = 0;
    for (const auto& g : groups) {
        if (g.shown == 0) continue;
        rightSum += g.right;
        shownSum += g.shown;
        const std::string name = topicName(g.name);
        auto [it, fresh] = index.emplace(name, lines.size());
        if (fresh) lines.push_back({name, {0, 0}});
        lines[it->second].second.first += g.right;
        lines[it->second].second.second += g.shown;
    }
    if (rightSum != right || shownSum != shown || lines.size() > maxTopicLines) return {};
    std::string text;
    for (const auto& [name, counts] : lines) {
        if (!text.empty()) text += "\n";
        text += platform::format("{0}/{1} ", counts.first, counts.second) + name;
    }
    return text;
}
}  // namespace

void Cards::finalScore() {
    auto& prefs = engine().preferences();
    gamedata::ensureSelection(prefs);
    std::int32_t n = selectedGroupCount(prefs.getString(gamedata::keys::Grupos, ""));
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
