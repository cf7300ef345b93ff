#pragma once
// The classroom leaderboard: the three difficulties side by side, top ten each.
#include <array>
#include <string>
#include <string_view>

#include "server/api/page_result.h"
#include "server/page/page_texts.h"

namespace server {

inline constexpr int kBoardSize = 10;
inline constexpr int kDefaultRefreshSeconds = 5;
inline constexpr int kMinRefreshSeconds = 1;
inline constexpr int kMaxRefreshSeconds = 300;

// The query the game sends for the top ten of a difficulty (1 to 3).
std::string boardQuery(int dificulty);

// &, <, >, " and ' as character references.
std::string htmlEscape(std::string_view text);

// A score in seconds as minutes:seconds, "{0:#00}:{1:00}" as the game shows it.
std::string clockText(std::int64_t seconds);

std::string leaderboardHtml(const PageTexts& texts, const std::array<PageResult, kBoardCount>& boards,
                            int refreshSeconds);

}  // namespace server
