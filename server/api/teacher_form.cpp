/*
 * Turns the body of a form post into a TeacherForm, or into the first fault found and the field it
 * concerns. The body is split into pairs and gathered by field name, then the action decides which
 * other fields may be there. Settings are read in a fixed order, groups, chances, levels and same,
 * so a form with several mistakes reports the earliest of these.
 */
#include "server/api/teacher_form.h"

#include <algorithm>
#include <limits>
#include <map>

#include "core/class_settings.h"
#include "server/api/url_decoding.h"

namespace server {

namespace {

TeacherFormResult failure(TeacherFormFault fault, std::string_view field) {
    return {std::nullopt, {fault, shownInput(field)}};
}

// A positive id as the page writes it: digits only, no sign, no leading zero.
std::optional<std::int32_t> parseId(std::string_view text) {
    // parseDecimal takes a minus sign and leading zeros, so both are turned away here; the test
    // for '0' also refuses a plain 0.
    if (text.empty() || text.front() == '0' || text.front() == '-') return std::nullopt;
    auto value = parseDecimal(text);
    if (!value || *value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

// Ids of a repeated field, ascending; nothing when one does not read or comes twice.
std::optional<std::vector<std::int32_t>> idList(const std::vector<std::string>& values, std::size_t most) {
    // Counted before parsing, so an overlong list costs no work on its values.
    if (values.size() > most) return std::nullopt;
    std::vector<std::int32_t> ids;
    for (const auto& value : values) {
        auto id = parseId(value);
        if (!id) return std::nullopt;
        ids.push_back(*id);
    }
    std::sort(ids.begin(), ids.end());
    // Sorting has put equal ids side by side, so comparing neighbours finds any repeat.
    if (std::adjacent_find(ids.begin(), ids.end()) != ids.end()) return std::nullopt;
    return ids;
}

}  // namespace

TeacherFormResult parseTeacherForm(std::string_view body) {
    auto pairs = splitNameValues(body);
    if (!pairs) return failure(TeacherFormFault::Form, "");
    std::map<std::string, std::vector<std::string>> fields;
    for (auto& pair : *pairs) fields[pair.name].push_back(std::move(pair.value));

    auto action = fields.find("action");
    if (action == fields.end() || action->second.size() != 1) return failure(TeacherFormFault::Form, "action");
    const std::string& what = action->second.front();
    TeacherForm form;
    if (what == "close" || what == "reopen") {
        if (fields.size() != 1) {
            // The map is known to hold "action", so a size other than 1 means there is another
            // name and the search cannot reach the end.
            auto other = std::find_if(fields.begin(), fields.end(), [](const auto& f) { return f.first != "action"; });
            return failure(TeacherFormFault::Form, other->first);
        }
        form.action = what == "close" ? TeacherAction::Close : TeacherAction::Reopen;
        return {form, {}};
    }
    if (what != "settings") return failure(TeacherFormFault::Form, "action");
    form.action = TeacherAction::Settings;
    for (const auto& [name, values] : fields) {
        if (name != "action" && name != "group" && name != "chances" && name != "level" && name != "same") {
            return failure(TeacherFormFault::Form, name);
        }
    }
    // operator[] gives an empty list for a field that was not sent. idList reads it as no ids,
    // which is a fault for groups but allowed for levels.
    auto groups = idList(fields["group"], core::kMaxClassGroups);
    if (!groups || groups->empty()) return failure(TeacherFormFault::Groups, "group");
    form.groups = std::move(*groups);

    const auto& chances = fields["chances"];
    auto chancesValue = chances.size() == 1 ? parseId(chances.front()) : std::nullopt;
    if (!chancesValue || *chancesValue < core::kClassChancesHard || *chancesValue > core::kClassChancesEasy) {
        return failure(TeacherFormFault::Chances, "chances");
    }
    form.chances = *chancesValue;

    auto levels = idList(fields["level"], core::kMaxClassLevels);
    if (!levels) return failure(TeacherFormFault::Levels, "level");
    form.levels = std::move(*levels);

    const auto& same = fields["same"];
    if (same.size() > 1 || (same.size() == 1 && same.front() != "1")) return failure(TeacherFormFault::Same, "same");
    form.sameQuestions = same.size() == 1;
    return {form, {}};
}

}  // namespace server
