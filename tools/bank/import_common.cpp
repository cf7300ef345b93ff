/*
 * Turns what a format reader collected into a bank that can be checked. A reader makes cards with
 * cardFromPlainQuestion, and finishImport runs once after the last one, because numbering and the
 * group and level rows depend on the whole set of cards.
 */
#include "tools/bank/import_common.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <stdexcept>

#include "tools/bank/bank_checker.h"
#include "tools/bank/bank_model.h"

namespace bank {

namespace {

// The line a "file:line" location names, or 0 for the file as a whole.
int lineOf(const Problem& problem) {
    // The last colon is the one that counts: "C:\quiz.gift:7" gives 7. "C:\quiz.gift" has no
    // number after its colon, so stoi throws and the result is 0.
    const auto colon = problem.where.rfind(':');
    if (colon == std::string::npos) return 0;
    try {
        return std::stoi(problem.where.substr(colon + 1));
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

Card cardFromPlainQuestion(const PlainQuestion& question, const ImportOptions& options) {
    Card card;
    card.where = question.where;
    card.grupo_id = options.group;
    card.nivel_id = options.level;
    card.enunciado = question.statement;
    const auto& answers = shownAnswerFields();
    for (std::size_t i = 0; i < answers.size() && i < question.answers.size(); ++i) {
        card.*answers[i].text = question.answers[i];
    }
    // `right` counts from 0, so 2 gives "c"; it must be below 4 to name one of the letters a to d.
    card.correta = std::string(1, static_cast<char>('a' + question.right));
    card.comentario = question.comment;
    return card;
}

void finishImport(ImportResult& result, const ImportOptions& options, const std::map<int, std::string>& groupNames) {
    auto& bank = result.bank;
    int next = 1;
    // Looks at every card before numbering any, so a new id cannot meet one given further down:
    // ids 0, 7, 0 become 8, 7, 9.
    for (const auto& card : bank.cards) next = std::max(next, card.id + 1);
    for (auto& card : bank.cards) {
        if (card.id == 0) card.id = next++;
    }

    std::set<int> groups;
    std::set<int> levels;
    for (const auto& card : bank.cards) {
        groups.insert(card.grupo_id);
        levels.insert(card.nivel_id);
    }
    const auto fileStem = std::filesystem::path(options.file).stem().string();
    for (int id : groups) {
        std::string name = "Group " + std::to_string(id);
        // A name from the file wins over the options, and the options name just their own group;
        // another unnamed group 5 becomes "Group 5".
        if (const auto named = groupNames.find(id); named != groupNames.end()) {
            name = named->second;
        } else if (id == options.group) {
            name = options.groupName.value_or(fileStem);
        }
        bank.groups.push_back({id, name, options.file});
    }
    for (int id : levels) bank.levels.push_back({id, "Level " + std::to_string(id), options.file});

    // Stays quiet when there are errors already, since those explain the empty bank.
    if (bank.cards.empty() && result.errors.empty()) {
        result.errors.push_back({options.file, "no question to import was found"});
    }
    // Runs after the numbering and the new rows, so that the checks see the finished bank.
    const auto rowProblems = checkRows(bank, std::nullopt);
    result.errors.insert(result.errors.end(), rowProblems.begin(), rowProblems.end());
    // A teacher reads the messages top to bottom beside the file.
    std::stable_sort(result.errors.begin(), result.errors.end(),
                     [](const Problem& a, const Problem& b) { return lineOf(a) < lineOf(b); });
}

}  // namespace bank
