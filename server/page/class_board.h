#pragma once
// One class's results for the teacher: the projector board (HTML and the JSON its script
// polls) and the spreadsheet of every result.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/page/class_texts.h"
#include "server/storage/class_records.h"

namespace server {

inline constexpr int kClassBoardSize = 10;
inline constexpr int kClassPollMilliseconds = 1000;

// The class's right answers and questions shown in one topic group, over all its results.
struct TopicShare {
    std::string name;
    std::int64_t right = 0;
    std::int64_t shown = 0;
    // Whole percent, rounded down.
    int percent() const;
};

struct ClassBoard {
    ClassInfo info;
    // Different names among the results.
    std::int64_t students = 0;
    std::int64_t results = 0;
    // Per difficulty 1 to 3, each student's best result with a ratio, by Score then Time;
    // the first kClassBoardSize.
    std::array<std::vector<RankingRecord>, kBoardCount> boards;
    // By name.
    std::vector<TopicShare> topics;
    // The topic with the lowest share of right answers, when there are two topics or more.
    std::optional<std::size_t> hardest;
};

ClassBoard buildClassBoard(const ClassSnapshot& snapshot);

std::string classBoardJson(const ClassBoard& board);
std::string classBoardHtml(const ClassTexts& texts, const ClassBoard& board);
// The page for a code no class has.
std::string unknownClassHtml(const ClassTexts& texts);

// Every visible result of the class, oldest first: name, institute, country, difficulty,
// score, time, ratio, time sent, and one column per topic group any result names.
std::string classCsv(const ClassTexts& texts, const ClassSnapshot& snapshot);

}  // namespace server
