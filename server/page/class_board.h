#pragma once
// One class's results for the room: the projector board, as HTML and as the JSON its
// script polls.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/page/class_texts.h"
#include "server/storage/class_records.h"

namespace server {

inline constexpr int kClassBoardSize = 10;
inline constexpr int kClassPollMilliseconds = 1000;
// A topic is named the hardest only from this many answers of this many students: one
// student's bad match says little of a class.
inline constexpr std::int64_t kHardestMinAnswers = 20;
inline constexpr std::int64_t kHardestMinStudents = 2;

// Whole percent of right answers, rounded down; nothing when no question was shown.
std::optional<int> rightPercent(std::int64_t right, std::int64_t shown);

// A topic line names its group by id (all digits, as the game sends them now) or, from an
// older game, by name in the player's language: the id, or 0 for a name.
std::int32_t topicGroupId(std::string_view lineName);

// A topic group's name in the reader's language; "" when the banks do not know it.
using GroupNamer = std::function<std::string(std::int32_t groupId)>;

// The class's right answers and questions shown in one topic group, over all its results.
struct TopicShare {
    // 0 for a group an older game named.
    std::int32_t groupId = 0;
    std::string name;
    std::int64_t right = 0;
    std::int64_t shown = 0;
    // Different students who answered in it.
    std::int64_t students = 0;
    // Whole percent, rounded down.
    int percent() const;
};

// A result's right answers and questions shown, from its ratio "RIGHT/SHOWN".
struct Accuracy {
    std::int64_t right = 0;
    std::int64_t shown = 0;
};
std::optional<Accuracy> accuracyOf(const RankingRecord& record);

struct ClassBoard {
    ClassInfo info;
    // Different names among the results.
    std::int64_t students = 0;
    std::int64_t results = 0;
    // Per difficulty 1 to 3, each student's best result with a ratio, by Score then Time;
    // the first kClassBoardSize.
    std::array<std::vector<RankingRecord>, kBoardCount> boards;
    // The institute and country of every result, when all share them (as a class mostly
    // does): the board says them once instead of on every row.
    std::optional<std::pair<std::string, std::string>> origin;
    // The boards the page shows: those with results and the class's own difficulty, or, in
    // a class without settings, all three while none has any.
    std::array<bool, kBoardCount> visible{};
    // By name.
    std::vector<TopicShare> topics;
    // The topic with the lowest share of right answers among those with kHardestMinAnswers
    // from kHardestMinStudents, when two topics or more have that many.
    std::optional<std::size_t> hardest;
};

// Topics sent by id are counted by id, whatever language each student played in, and named
// by `groupName` (by number where it has no name); those sent by name are counted by name.
ClassBoard buildClassBoard(const ClassSnapshot& snapshot, const GroupNamer& groupName = {});

std::string classBoardJson(const ClassBoard& board);
// `join`: the web game's address that joins the class, shown with its QR code while the
// class is open; none when the server does not know an address phones reach.
std::string classBoardHtml(const ClassTexts& texts, const ClassBoard& board, const std::optional<std::string>& join);
// The page for a code no class has.
std::string unknownClassHtml(const ClassTexts& texts);

}  // namespace server
