/*
 * Sorts what is wrong with a card into faults that keep it out of a match and pictures that are
 * merely absent, then turns both into log lines. A picture that is not shipped counts as no
 * picture, so it can also make its statement or answer unplayable when there is no text.
 */
#include "quiz/card_check.h"

#include "core/text/text_utils.h"
#include "platform/text/format.h"
#include "quiz/cards.h"

namespace quiz {

namespace {

// loadAsset drops the last four characters, so a name of four or fewer leaves nothing and counts
// as no picture.
bool names(const std::string& picture) { return !Cards::loadAsset(picture).empty() && picture != gamedata::kNoPicture; }

}  // namespace

CardProblems checkCard(const gamedata::Card& card, const std::function<bool(std::string_view)>& shipped) {
    CardProblems found;
    // Also records the missing picture, so call it once for each picture or the problem is listed
    // twice.
    auto has = [&](const std::string& picture) {
        if (!names(picture)) return false;
        if (shipped(Cards::loadAsset(picture))) return true;
        found.missing.push_back(platform::format("picture \"{0}\" is not shipped", picture));
        return false;
    };
    // Called before the text is tested: inside the condition, a card with a statement text would
    // skip it and its missing picture would go unreported.
    const bool statementPicture = has(card.img_url);
    if (core::trim(card.enunciado).empty() && !statementPicture) found.unplayable.push_back("it has no statement");
    if (card.correctIndex() < 0)
        found.unplayable.push_back(platform::format("its right answer \"{0}\" is not one of a to d", card.correta));
    for (const auto& answer : gamedata::shownAnswerFields()) {
        const bool picture = has(card.*answer.picture);
        // Trimmed, so a text of blanks alone counts as empty. The letter is passed on as a string
        // because format() rejects a char at compile time.
        if (core::trim(card.*answer.text).empty() && !picture)
            found.unplayable.push_back(platform::format("answer {0} has neither a text nor a picture",
                                                        std::string(1, answer.letter)));
    }
    return found;
}

// Faults that bar the card come first. An answer without text whose picture is not shipped yields
// two lines, one from each list.
std::vector<std::string> problemLines(const gamedata::Card& card, const std::string& bank, const CardProblems& problems) {
    std::vector<std::string> lines;
    for (const auto& why : problems.unplayable)
        lines.push_back(platform::format("Question {0} of {1} cannot be played: {2}", card.id, bank, why));
    for (const auto& why : problems.missing)
        lines.push_back(platform::format("Question {0} of {1}: {2}", card.id, bank, why));
    return lines;
}

}  // namespace quiz
