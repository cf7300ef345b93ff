/*
 * Turns one bank into a printable summary. A single pass over the cards fills all the counters,
 * and the text is then written from them section by section. Groups appear in the bank's own
 * order, while letters and pictures appear sorted because their counters are ordered maps.
 */
#include "tools/bank/bank_stats.h"

#include <map>
#include <set>
#include <sstream>

#include "tools/bank/bank_model.h"
#include "tools/bank/text_utils.h"

namespace bank {

namespace {

constexpr int kPercent = 100;

// Adding half of the divisor first rounds to the nearest percent: 2 of 3 gives (200 + 1) / 3 = 67.
// A whole of 0 gives 0 instead of a division by zero.
int percentOf(int part, int whole) { return whole == 0 ? 0 : (part * kPercent + whole / 2) / whole; }

}  // namespace

std::string formatStats(const Bank& bank) {
    std::ostringstream out;
    const int total = static_cast<int>(bank.cards.size());
    out << bank.name << ": " << countOf(bank.cards.size(), "question") << ", " << countOf(bank.groups.size(), "group")
        << ", " << countOf(bank.levels.size(), "level") << "\n";

    std::map<int, int> perGroup;
    std::map<std::string, int> perLetter;
    std::map<std::string, int> pictureUses;
    int withStatementPicture = 0;
    int withAnswerPictures = 0;
    for (const auto& card : bank.cards) {
        ++perGroup[card.grupo_id];
        ++perLetter[card.correta];
        if (card.img_url != kNoPicture) ++withStatementPicture;
        bool answerPicture = false;
        for (const auto& answer : shownAnswerFields()) answerPicture = answerPicture || card.*answer.picture != kNoPicture;
        if (answerPicture) ++withAnswerPictures;
        for (const auto& column : cardColumns()) {
            // Counts uses and not cards, so a card that names one picture in two columns adds 2.
            if (column.isPicture && card.*column.text != kNoPicture) ++pictureUses[card.*column.text];
        }
    }

    out << "Questions per group:\n";
    // Keeps the listed groups out of the second loop, which is for ids that only cards name.
    std::set<int> known;
    for (const auto& group : bank.groups) {
        known.insert(group.id);
        out << "  " << group.id << " " << group.nome << ": " << perGroup[group.id] << "\n";
    }
    for (const auto& [group, count] : perGroup) {
        if (!known.count(group)) out << "  " << group << " (not a group of the bank): " << count << "\n";
    }

    out << "Questions per right letter:\n";
    for (const auto& [letter, count] : perLetter) {
        out << "  " << (letter.empty() ? "(none)" : letter) << ": " << count << " (" << percentOf(count, total)
            << "%)\n";
    }

    out << "Pictures used: " << pictureUses.size() << " (" << withStatementPicture
        << " questions with a statement picture, " << withAnswerPictures << " with answer pictures)\n";
    for (const auto& [name, uses] : pictureUses) out << "  " << name << ": " << uses << "\n";
    return out.str();
}

}  // namespace bank
