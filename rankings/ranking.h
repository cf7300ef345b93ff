#pragma once
// One leaderboard entry, as the two local ranking stores keep it in their table "Ranking":
// the record of `core`, which the seeds and the server build their tables from too.
#include <string>

#include "core/ranking_schema.h"

namespace rankings {

using Ranking = core::Ranking;
inline constexpr const char* rankingTable = core::kRankingTable;

// The entry's line for the leaderboard lists, through the localized "qzl_ranking".
std::string ToString(const Ranking& ranking);

}  // namespace rankings
