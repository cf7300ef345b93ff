#pragma once
// The question and the topic group of the game's question bank; the records and their
// columns are shared with the bank tool.
#include "core/card.h"

namespace gamedata {

using core::answerCount;
using core::answerError;
using core::Card;
using core::Group;
using core::kNoPicture;
using core::shownAnswerFields;
using core::shownAnswers;

}  // namespace gamedata
