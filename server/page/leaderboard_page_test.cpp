/*
 * Checks the leaderboard's query, clock text, escaping and finished HTML by comparing strings,
 * with no server or browser.
 */
#include "server/page/leaderboard_page.h"

#include <gtest/gtest.h>

namespace server {
namespace {

TEST(LeaderboardPage, BoardQueryIsTheGamesQuery) {
    EXPECT_EQ(boardQuery(2), "transform=1&order[]=Score&order[]=Time&page=1,10&filter=Dificulty,eq,2&filter=ratio,nis");
}

// 6039 shows that minutes pass 99 without turning into hours, and -65 that the sign stands once,
// before the padded minutes.
TEST(LeaderboardPage, ScoresShowAsMinutesAndSeconds) {
    const std::vector<std::pair<std::int64_t, std::string>> cases = {
        {0, "00:00"}, {5, "00:05"}, {75, "01:15"}, {600, "10:00"}, {6039, "100:39"}, {-65, "-01:05"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(clockText(seconds), text) << seconds;
}

TEST(LeaderboardPage, EscapesMarkup) {
    EXPECT_EQ(htmlEscape("<img src=x onerror=\"a('b')\"> & co"),
              "&lt;img src=x onerror=&quot;a(&#39;b&#39;)&quot;&gt; &amp; co");
}

TEST(LeaderboardPage, MarksTheCurrentLanguageAndEmptyBoards) {
    std::array<PageResult, kBoardCount> boards;
    RankingRecord record;
    record.fields = {"Ana", "Escola", "Brasil", 75, 9000, 1, "20/20"};
    // One record in the first board and none in the other two makes both forms of the empty
    // paragraph appear in the same page, hidden and visible.
    boards[0].records.push_back(record);
    const std::string html = leaderboardHtml(pageTexts(PageLanguage::PT), boards, kDefaultRefreshSeconds);
    EXPECT_NE(html.find("<html lang=\"pt\">"), std::string::npos);
    EXPECT_NE(html.find("href=\"/?lang=PT\" hreflang=\"pt\" aria-current=\"page\""), std::string::npos);
    EXPECT_NE(html.find("<h2>Fácil</h2>"), std::string::npos);
    EXPECT_NE(html.find("<td class=\"score\">01:15</td>"), std::string::npos);
    EXPECT_NE(html.find("<p class=\"empty\" hidden>"), std::string::npos);
    EXPECT_NE(html.find("<p class=\"empty\">Ainda sem resultados"), std::string::npos);
    // The page's own script tags carry a src attribute, so a bare tag would mean inline code.
    EXPECT_EQ(html.find("<script>"), std::string::npos);
}

}  // namespace
}  // namespace server
