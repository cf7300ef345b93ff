#pragma once
// The rules of good content, beyond what the game needs to run a match: how many questions
// a group holds and at which levels, texts short enough for a phone screen, an explanation
// for every question, right letters spread evenly, one way of writing decimals per
// language, and answer captions that leave the picture something to show.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "tools/bank/bank_model.h"

namespace bank {

// The longest texts the match and the review lay out without cutting, in characters.
inline constexpr std::size_t kDefaultMaxStatement = 120;
inline constexpr std::size_t kDefaultMaxAnswer = 75;
inline constexpr std::size_t kDefaultMaxExplanation = 160;
// How far, in percentage points, a level's share of a group may stray from the one asked.
inline constexpr int kLevelShareTolerance = 5;

struct ContentRules {
    // Every group holds exactly this many questions.
    std::optional<int> groupSize;
    // Each level's share of every group in percent, in the order of the level ids; empty
    // when any spread will do.
    std::vector<int> levelShares;
    // Within a group, the most and the fewest right answers of one letter a to d differ by
    // at most this many.
    std::optional<int> letterSpread;
    // 0 means no limit.
    std::size_t maxStatement = kDefaultMaxStatement;
    std::size_t maxAnswer = kDefaultMaxAnswer;
    std::size_t maxExplanation = kDefaultMaxExplanation;
    // Every question carries an explanation ("comentario").
    bool explanations = false;
    // No caption of a picture answer tells what its picture should show.
    bool captions = false;
};

enum class DecimalMark { Point, Comma };

// The decimal mark of a bank's language, known from its name: "DataBase-Zentrove_PT.db", a
// source folder "src/SP" or a source in it; nothing for a name without a language.
std::optional<DecimalMark> decimalMarkOf(const std::string& bankName);

// Numbers written with the other language's decimal mark, in every text of every question.
// Thousands grouped in threes ("300,000" in English, "300.000" in Portuguese) are not
// decimals; neither are times, ratios and fractions, which use no such mark.
Problems checkDecimalMarks(const Bank& bank, DecimalMark mark);

// Captions of picture answers that give the picture away: a caption with a number (the
// angle, fraction or pH the picture draws), or one the statement names ("Which picture
// shows a spiral galaxy?" over an answer called "Spiral").
Problems checkCaptions(const Bank& bank);

// Group sizes, level shares and right letters per group.
Problems checkGroupSpread(const Bank& bank, const ContentRules& rules);

// Lengths of statements, answers and explanations, and explanations that are missing.
Problems checkTexts(const Bank& bank, const ContentRules& rules);

// Every rule above that `rules` turns on, and the decimal marks of a bank whose language
// is known.
Problems checkContent(const Bank& bank, const ContentRules& rules);

}  // namespace bank
