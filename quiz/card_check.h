#pragma once
// What a question of the bank needs to be played: a statement, a right answer among a to d,
// and each of the four answers shown with a text or a picture. A bank made by hand or by an
// import may break these; the match leaves such a question out rather than show blanks.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/card.h"

namespace quiz {

struct CardProblems {
    std::vector<std::string> unplayable;  // each keeps the question out of the match
    std::vector<std::string> missing;     // pictures named but not shipped: the text stands alone
};

// `shipped` tells whether a picture name (without its extension) is one the game has.
CardProblems checkCard(const gamedata::Card& card, const std::function<bool(std::string_view)>& shipped);

// "Question 804 of BANK cannot be played: …" or "Question 804 of BANK: …", one line a problem.
std::vector<std::string> problemLines(const gamedata::Card& card, const std::string& bank, const CardProblems& problems);

}  // namespace quiz
