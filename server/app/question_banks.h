#pragma once
// The game's shipped question banks (DataBase-Zentrove_EN.db, _PT.db, _SP.db), read once
// at start, read-only: the teacher's page names groups and shows statements in the
// teacher's language, and a class's settings are checked against the groups and levels
// that exist. The three languages hold the same ids; ids, groups and levels come from the
// first bank found.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/class_settings.h"

namespace server {

class QuestionBanks {
public:
    using Report = std::function<void(std::string_view line)>;

    // The banks in `folder`; a missing or unreadable bank is left empty and reported.
    static QuestionBanks load(const std::filesystem::path& folder, const Report& report = {});
    // The folder an install or the build tree keeps the banks in beside this program, when
    // one has them: ../share/zentrove/assets, else the build's assets/.
    static std::optional<std::filesystem::path> defaultFolder();

    // "" when the group, question or language ("EN", "PT", "SP", any case) is unknown.
    std::string groupName(std::int32_t groupId, std::string_view lang) const;
    std::string statement(std::int32_t questionId, std::string_view lang) const;
    // `choice` 'a' to 'd'.
    std::string answerText(std::int32_t questionId, char choice, std::string_view lang) const;
    // 0 when unknown.
    std::int32_t groupOf(std::int32_t questionId) const;
    // Every question of the settings' groups and (when it names any) levels, by id.
    std::vector<std::int32_t> questionsOf(const core::ClassSettings& settings) const;

    // The questions of the settings in one random order, at most core::kMaxClassQuestions:
    // the list everyone in a class plays when the class has the same questions for everyone.
    std::vector<std::int32_t> drawQuestions(const core::ClassSettings& settings) const;
    // Every group and every level the banks have, ascending.
    std::vector<std::int32_t> groups() const;
    std::vector<std::int32_t> levels() const;

    bool empty() const { return questions_.empty(); }
    bool hasGroup(std::int32_t groupId) const { return groups_.contains(groupId); }
    bool hasLevel(std::int32_t levelId) const;

private:
    static constexpr std::size_t kLanguages = 3;
    static constexpr std::size_t kChoices = 4;

    struct Texts {
        std::string statement;
        std::array<std::string, kChoices> answers;
    };
    struct Question {
        std::int32_t group = 0;
        std::int32_t level = 0;
        std::array<Texts, kLanguages> texts;
    };

    static std::optional<std::size_t> languageIndex(std::string_view lang);
    const Texts* textsOf(std::int32_t questionId, std::string_view lang) const;

    std::map<std::int32_t, Question> questions_;
    std::map<std::int32_t, std::array<std::string, kLanguages>> groups_;
};

}  // namespace server
