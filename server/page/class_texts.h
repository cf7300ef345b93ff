#pragma once
// The class board's and the class spreadsheet's words in the game's three languages.
// Words the leaderboard page has too (difficulties, name, institute...) come from its texts.
#include <array>
#include <string_view>

#include "server/page/page_texts.h"

namespace server {

// Easy, normal, hard, and the training setting, which no board lists.
inline constexpr int kDifficultyCount = 4;

struct ClassTexts {
    const PageTexts* page;
    std::string_view boardTitle;  // after the class name in the window title
    std::string_view classCode;
    std::string_view students;
    std::string_view results;
    std::string_view topics;
    std::string_view hardest;
    std::string_view noTopics;
    std::string_view closed;
    std::string_view unknownClass;
    std::string_view training;
    // Spreadsheet columns besides the leaderboard page's name, institute, country and score.
    std::string_view difficulty;
    std::string_view time;
    std::string_view right;
    std::string_view shown;
    std::string_view sentAt;
    // The board's accuracy beside each score, and how to join from the room.
    std::string_view accuracy;
    std::string_view join;
    std::string_view scanOrOpen;
    // More spreadsheet columns and the workbook's sheets besides results and students.
    std::string_view rightPercent;
    std::string_view bestScore;
    std::string_view bestTime;
    std::string_view statement;
    std::string_view timesChosen;
    std::string_view questionsSheet;
};

const ClassTexts& classTexts(PageLanguage language);

// The name of a stored difficulty (1 to 4) in these words; the number itself for any other.
std::string difficultyName(const ClassTexts& texts, int dificulty);

}  // namespace server
