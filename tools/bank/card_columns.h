#pragma once
// The columns of "perguntas" after `id`, in table order, each bound to its field of `Card`,
// so that the source reader, the bank writer and the bank reader walk one list.
#include <array>
#include <string>
#include <string_view>

#include "tools/bank/bank_model.h"

namespace bank {

struct CardColumn {
    const char* name;
    // Exactly one of the two is set.
    std::string Card::*text;
    int Card::*number;
    bool isPicture;
};

inline constexpr std::size_t kCardColumnCount = 19;

const std::array<CardColumn, kCardColumnCount>& cardColumns();

// The columns a source line or an import must give; picture columns may be left out.
bool isRequiredColumn(const CardColumn& column);

// The four answers the game shows, a to d, as text and picture fields.
struct AnswerFields {
    char letter;
    std::string Card::*text;
    std::string Card::*picture;
};

inline constexpr std::size_t kShownAnswers = 4;

const std::array<AnswerFields, kShownAnswers>& shownAnswers();

}  // namespace bank
