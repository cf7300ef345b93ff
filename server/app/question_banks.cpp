/*
 * Reads up to three SQLite files, one per language, into two maps in memory and answers later
 * lookups from those maps without opening the files again. Loading fills one language slot per
 * file, so a text is found by its id and then by the language's index. Lookups of texts turn the
 * language code into that index and give an empty value for anything unknown. A class's question
 * list is filtered from the same maps and can then be shuffled and cut to size.
 */
#include "server/app/question_banks.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <random>
#include <set>

namespace server {

namespace {

namespace fs = std::filesystem;

// A code's position here is its index in the text and group name arrays, and also the order in
// which load reads the files. The codes must be upper case, since languageIndex raises just the
// letters it is given.
constexpr std::array<std::string_view, 3> kLanguageCodes = {"EN", "PT", "SP"};
constexpr const char* kBankPrefix = "DataBase-Zentrove_";
constexpr const char* kBankSuffix = ".db";
constexpr const char* kGroups = R"(SELECT id, nome FROM grupos)";
constexpr const char* kQuestions =
    R"(SELECT id, grupo_id, nivel_id, enunciado, enunciado_a, enunciado_b, enunciado_c, enunciado_d FROM perguntas)";

std::string bankName(std::string_view code) { return kBankPrefix + std::string(code) + kBankSuffix; }

std::string textOf(SQLite::Statement& row, int column) {
    return row.getColumn(column).isNull() ? std::string() : row.getColumn(column).getString();
}

}  // namespace

std::optional<std::size_t> QuestionBanks::languageIndex(std::string_view lang) {
    for (std::size_t i = 0; i < kLanguageCodes.size(); ++i) {
        const std::string_view code = kLanguageCodes[i];
        // The sizes are compared first because std::equal reads as many characters of code as lang
        // has. For "pt" the letters become P and T, and the result is 1.
        if (lang.size() == code.size() && std::equal(lang.begin(), lang.end(), code.begin(), [](char a, char b) {
                return std::toupper(static_cast<unsigned char>(a)) == b;
            })) {
            return i;
        }
    }
    return std::nullopt;
}

QuestionBanks QuestionBanks::load(const fs::path& folder, const Report& report) {
    QuestionBanks banks;
    // Stays true until a bank has been read to its end and has given at least one question, so
    // with no English file the Portuguese one sets the ids.
    bool first = true;
    for (std::size_t language = 0; language < kLanguageCodes.size(); ++language) {
        const fs::path path = folder / bankName(kLanguageCodes[language]);
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) {
            if (report) report("question bank " + path.string() + " not found; its language has no texts");
            continue;
        }
        try {
            SQLite::Database db(path.string(), SQLite::OPEN_READONLY);
            SQLite::Statement groups(db, kGroups);
            while (groups.executeStep()) banks.groups_[groups.getColumn(0).getInt()][language] = textOf(groups, 1);
            SQLite::Statement rows(db, kQuestions);
            while (rows.executeStep()) {
                const std::int32_t id = rows.getColumn(0).getInt();
                if (!first && !banks.questions_.contains(id)) continue;  // ids come from the first bank
                // In the first bank this creates the question; in a later one the check above has
                // made sure it exists, and just its text slot is filled.
                Question& question = banks.questions_[id];
                if (first) {
                    question.group = rows.getColumn(1).getInt();
                    question.level = rows.getColumn(2).getInt();
                }
                Texts& texts = question.texts[language];
                texts.statement = textOf(rows, 3);
                // Columns 4 to 7 hold the answers a to d, so this depends on the column order in
                // kQuestions.
                for (std::size_t c = 0; c < kChoices; ++c) texts.answers[c] = textOf(rows, static_cast<int>(4 + c));
            }
            first = first && banks.questions_.empty();
        } catch (const SQLite::Exception& e) {
            if (report) report("question bank " + path.string() + " cannot be read: " + e.what());
        }
    }
    return banks;
}

std::optional<fs::path> QuestionBanks::defaultFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return std::nullopt;
    const fs::path bin = exe.parent_path();
    for (const fs::path& candidate : {bin / ".." / "share" / "zentrove" / "assets", bin / ".." / "assets"}) {
        for (std::string_view code : kLanguageCodes) {
            // One bank of the three is enough to choose a folder. For a program in /usr/bin the
            // first candidate resolves to /usr/share/zentrove/assets.
            if (fs::is_regular_file(candidate / bankName(code), ec)) return fs::weakly_canonical(candidate, ec);
        }
    }
    return std::nullopt;
}

// The pointer leads into questions_, so it must not outlive this object. For a known question
// whose language had no bank it is not null but leads to empty texts.
const QuestionBanks::Texts* QuestionBanks::textsOf(std::int32_t questionId, std::string_view lang) const {
    auto language = languageIndex(lang);
    auto it = questions_.find(questionId);
    if (!language || it == questions_.end()) return nullptr;
    return &it->second.texts[*language];
}

std::string QuestionBanks::groupName(std::int32_t groupId, std::string_view lang) const {
    auto language = languageIndex(lang);
    auto it = groups_.find(groupId);
    return language && it != groups_.end() ? it->second[*language] : std::string();
}

std::string QuestionBanks::statement(std::int32_t questionId, std::string_view lang) const {
    const Texts* texts = textsOf(questionId, lang);
    return texts ? texts->statement : std::string();
}

std::string QuestionBanks::answerText(std::int32_t questionId, char choice, std::string_view lang) const {
    const Texts* texts = textsOf(questionId, lang);
    // Checked before the subtraction below, which maps 'a' to 0 and 'd' to 3.
    if (!texts || choice < 'a' || choice > 'd') return {};
    return texts->answers[static_cast<std::size_t>(choice - 'a')];
}

std::int32_t QuestionBanks::groupOf(std::int32_t questionId) const {
    auto it = questions_.find(questionId);
    return it == questions_.end() ? 0 : it->second.group;
}

bool QuestionBanks::hasLevel(std::int32_t levelId) const {
    return std::any_of(questions_.begin(), questions_.end(), [&](const auto& q) { return q.second.level == levelId; });
}

std::vector<std::int32_t> QuestionBanks::questionsOf(const core::ClassSettings& settings) const {
    std::vector<std::int32_t> ids;
    for (const auto& [id, question] : questions_) {
        // Both binary searches need the settings' lists sorted ascending. An empty group list
        // matches no question, while an empty level list matches every level.
        const bool group = std::binary_search(settings.groups.begin(), settings.groups.end(), question.group);
        const bool level = settings.levels.empty() ||
                           std::binary_search(settings.levels.begin(), settings.levels.end(), question.level);
        if (group && level) ids.push_back(id);
    }
    return ids;
}

std::vector<std::int32_t> QuestionBanks::drawQuestions(const core::ClassSettings& settings) const {
    std::vector<std::int32_t> questions = questionsOf(settings);
    std::random_device seed;
    std::mt19937 random(seed());
    // Shuffled before the cut, so every matching question can be drawn; cut first, the list would
    // hold the lowest ids alone.
    std::shuffle(questions.begin(), questions.end(), random);
    if (questions.size() > core::kMaxClassQuestions) questions.resize(core::kMaxClassQuestions);
    return questions;
}

std::vector<std::int32_t> QuestionBanks::groups() const {
    std::vector<std::int32_t> ids;
    for (const auto& [id, names] : groups_) ids.push_back(id);
    return ids;
}

std::vector<std::int32_t> QuestionBanks::levels() const {
    // The set drops repeats and sorts: questions of levels 2, 1 and 2 give 1, 2.
    std::set<std::int32_t> ids;
    for (const auto& [id, question] : questions_) ids.insert(question.level);
    return {ids.begin(), ids.end()};
}

}  // namespace server
