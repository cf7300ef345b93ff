#pragma once
// The rows of a question bank as the tool holds them in memory, each remembering where it
// came from so that every problem can name its file and line (or table and id).
#include <string>
#include <vector>

#include "core/card.h"
#include "tools/bank/problem.h"

namespace bank {

using core::AnswerFields;
using core::CardColumn;
using core::cardColumns;
using core::isRequiredColumn;
using core::kCardColumnCount;
using core::kNoPicture;
using core::shownAnswerFields;

// One question or group as the game's tables hold it, and where it was read.
struct Card : core::Card {
    // A question without pictures until the source names one.
    Card();
    std::string where;
};

// One row of "grupos" or of "niveis".
struct Group : core::Group {
    Group(int id = 0, std::string nome = {}, std::string where = {});
    std::string where;
};

struct Bank {
    // How problems and summaries name this bank: its file or folder.
    std::string name;
    std::vector<Group> groups;
    std::vector<Group> levels;
    std::vector<Card> cards;
};

// A bank read from somewhere, with what was wrong on the way. A bank with problems is
// never written.
struct LoadResult {
    Bank bank;
    Problems problems;
};

}  // namespace bank
