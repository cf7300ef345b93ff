#pragma once
// One leaderboard entry, as the two local ranking stores keep it in their table "Ranking".
// The order of the members is the order of the table's columns.
#include <cstdint>
#include <string>

#include "platform/sql/record.h"

namespace rankings {

inline constexpr const char* rankingTable = "Ranking";

struct Ranking {
    std::int32_t id = 0;  // 0 in a record that was never stored
    std::string user;
    std::string institute;
    std::string country;
    std::int32_t Score = 0;
    std::int32_t Time = 0;  // hundredths of a second
    std::int32_t Dificulty = 0;  // 1 beginner, 2 intermediary, 3 advanced, 4 training
    std::string ratio;

    static void describe(platform::RecordFields<Ranking>& f);

    // The entry's line for the leaderboard lists, through the localized "qzl_ranking".
    std::string ToString() const;
};

}  // namespace rankings
