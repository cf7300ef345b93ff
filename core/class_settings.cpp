/*
 * Writes class settings as compact JSON and reads them back under strict checks, and maps
 * difficulty words to chances. The writer builds its text by hand, which fixes the member order
 * and needs no escaping because the values are all numbers. The reader parses with the JSON
 * library, passes each member through a range or list check that yields nothing on failure, and
 * builds the settings only when all of them succeeded.
 */
#include "core/class_settings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

namespace core {

namespace {

constexpr std::string_view kEasy = "easy";
constexpr std::string_view kNormal = "normal";
constexpr std::string_view kHard = "hard";

void appendList(std::string& out, const std::vector<std::int32_t>& ids) {
    out += '[';
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i > 0) out += ',';
        out += std::to_string(ids[i]);
    }
    out += ']';
}

// A whole JSON number from `low` to `high`; 2.0, true and "2" are not.
template <class Int>
std::optional<Int> wholeNumber(const nlohmann::json& value, Int low, Int high) {
    // The library keeps integers and floating-point numbers as different types, so 2.0 is refused
    // here although its value is whole.
    if (!value.is_number_integer()) return std::nullopt;
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        // Compared as unsigned before any cast: 18446744073709551615 would turn into -1 if it were
        // narrowed to a signed type first. This relies on `high` not being negative.
        if (n > static_cast<std::uint64_t>(high)) return std::nullopt;
        return static_cast<Int>(n) < low ? std::nullopt : std::optional<Int>(static_cast<Int>(n));
    }
    const auto n = value.get<std::int64_t>();
    if (n < static_cast<std::int64_t>(low) || n > static_cast<std::int64_t>(high)) return std::nullopt;
    return static_cast<Int>(n);
}

// Reads a member as a list of distinct ids, or gives nothing when it is missing, is not an array,
// is too long or holds a bad id. The size is checked before memory is reserved for it.
std::optional<std::vector<std::int32_t>> idList(const nlohmann::json& object, const char* name, std::size_t limit,
                                                bool ascending) {
    auto it = object.find(name);
    if (it == object.end() || !it->is_array() || it->size() > limit) return std::nullopt;
    std::vector<std::int32_t> ids;
    ids.reserve(it->size());
    for (const auto& item : *it) {
        auto id = wholeNumber<std::int32_t>(item, 1, std::numeric_limits<std::int32_t>::max());
        if (!id) return std::nullopt;
        ids.push_back(*id);
    }
    if (ascending) {
        // One search for a neighbour that is not larger finds both faults: 3,1 is out of order and
        // 1,1 is a repeat.
        if (std::adjacent_find(ids.begin(), ids.end(), std::greater_equal<>()) != ids.end()) return std::nullopt;
    } else {
        // Sorting brings equal ids together, as 104,301,104 becomes 104,104,301. It is done on a
        // copy because the order of `ids` is the play order and must be returned unchanged.
        std::vector<std::int32_t> sorted = ids;
        std::sort(sorted.begin(), sorted.end());
        if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return std::nullopt;
    }
    return ids;
}

}  // namespace

// Values are written as they stand, without the reader's checks, so settings with no groups give
// text that parseClassSettings refuses.
std::string classSettingsJson(const ClassSettings& settings) {
    std::string out = "{\"groups\":";
    appendList(out, settings.groups);
    out += ",\"chances\":" + std::to_string(settings.chances) + ",\"levels\":";
    appendList(out, settings.levels);
    out += ",\"questions\":";
    appendList(out, settings.questions);
    out += ",\"revision\":" + std::to_string(settings.revision) + '}';
    return out;
}

std::optional<ClassSettings> parseClassSettings(std::string_view json) {
    // With exceptions turned off, bad syntax, empty input and trailing text all come back as a
    // discarded value, tested on the next line.
    const auto document = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (document.is_discarded() || !document.is_object()) return std::nullopt;
    auto groups = idList(document, "groups", kMaxClassGroups, true);
    auto levels = idList(document, "levels", kMaxClassLevels, true);
    auto questions = idList(document, "questions", kMaxClassQuestions, false);
    // The member must be known to exist first: operator[] on a const JSON object may not be used
    // with a missing key.
    auto chances = document.contains("chances")
                       ? wholeNumber<std::int32_t>(document["chances"], kClassChancesHard, kClassChancesEasy)
                       : std::nullopt;
    auto revision = document.contains("revision")
                        ? wholeNumber<std::int64_t>(document["revision"], 1, std::numeric_limits<std::int64_t>::max())
                        : std::nullopt;
    // Only the groups must be non-empty; empty levels and questions have meanings of their own.
    if (!groups || groups->empty() || !levels || !questions || !chances || !revision) return std::nullopt;
    return ClassSettings{std::move(*groups), *chances, std::move(*levels), std::move(*questions), *revision};
}

// The match is exact, so "Easy" or a word with a space after it gives nothing.
std::optional<std::int32_t> classChancesFor(std::string_view difficulty) {
    if (difficulty == kEasy) return kClassChancesEasy;
    if (difficulty == kNormal) return kClassChancesNormal;
    if (difficulty == kHard) return kClassChancesHard;
    return std::nullopt;
}

std::optional<std::string_view> classDifficultyName(std::int32_t chances) {
    switch (chances) {
        case kClassChancesEasy: return kEasy;
        case kClassChancesNormal: return kNormal;
        case kClassChancesHard: return kHard;
        default: return std::nullopt;
    }
}

}  // namespace core
