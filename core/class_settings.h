#pragma once
// What a class fixes for every match played in it: the topic groups, the difficulty, the
// levels the questions come from and, optionally, one question list for everyone. The
// server keeps it as JSON beside the class, the board and the game read it from the class
// JSON, and every change by the teacher moves its revision, so a match started under older
// settings is known when its result comes in.
//
// JSON form, members in this order, compact:
//   {"groups":[1,3],"chances":2,"levels":[],"questions":[301,104],"revision":1}
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

inline constexpr std::size_t kMaxClassGroups = 64;
inline constexpr std::size_t kMaxClassLevels = 16;
inline constexpr std::size_t kMaxClassQuestions = 2000;

// The difficulties a class may have, as the game stores them in "Chances". Training (0)
// is never a class's.
inline constexpr std::int32_t kClassChancesEasy = 3;
inline constexpr std::int32_t kClassChancesNormal = 2;
inline constexpr std::int32_t kClassChancesHard = 1;

struct ClassSettings {
    std::vector<std::int32_t> groups;     // topic-group ids (grupo_id), at least one, ascending, no repeats
    std::int32_t chances = kClassChancesNormal;  // 3 easy, 2 normal, 1 hard
    std::vector<std::int32_t> levels;     // nivel_id values drawn from, ascending; empty = every level
    std::vector<std::int32_t> questions;  // question ids in play order, no repeats; empty = each
                                          // student draws at random from groups/levels
    std::int64_t revision = 1;            // moves whenever the teacher changes the settings
    bool operator==(const ClassSettings&) const = default;
};

std::string classSettingsJson(const ClassSettings& settings);

// The settings, or nothing when `json` is not an object with the five members in range:
// ids from 1 up, groups and levels ascending without repeats, questions without repeats,
// chances 1 to 3, revision from 1 up, within the limits above. Members a later server may
// add are passed over.
std::optional<ClassSettings> parseClassSettings(std::string_view json);

// The "Dificulty" a result played at these chances carries: the game numbers its boards
// 1 easy, 2 normal, 3 hard, the other way round from "Chances".
inline constexpr std::int32_t kClassBoards = 3;
constexpr std::int32_t dificultyOfChances(std::int32_t chances) { return kClassBoards + 1 - chances; }

// "easy", "normal" or "hard" and back; nothing for any other word or count.
std::optional<std::int32_t> classChancesFor(std::string_view difficulty);
std::optional<std::string_view> classDifficultyName(std::int32_t chances);

}  // namespace core
