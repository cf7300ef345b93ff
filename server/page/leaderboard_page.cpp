/*
 * Builds the whole leaderboard page as one HTML string and keeps no state between calls.
 * leaderboardHtml writes the frame and passes the same string to helpers that append the language
 * links and the boards, row by row. Names, institutes, countries and most page words go through
 * htmlEscape, while the language codes are inserted as they stand and must stay plain text in
 * their tables. The body's data attributes hand the refresh interval and status words to the
 * script.
 */
#include "server/page/leaderboard_page.h"

#include <cstdlib>

namespace server {

namespace {

constexpr std::int64_t kSecondsPerMinute = 60;
constexpr int kMillisecondsPerSecond = 1000;

// Pads but never cuts: 5 becomes "05" and 100 stays "100". A negative value would count its minus
// sign as a digit, so clockText takes the sign off first.
std::string twoDigits(std::int64_t value) {
    std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}

// The rank is the row's place in the list as given, counted from 1; nothing is sorted here, so the
// records must arrive in ranking order. The script builds the same cells and classes on refresh,
// and the two must stay alike.
void appendRow(std::string& out, std::size_t rank, const RankingRecord& record) {
    out += "<tr><td class=\"rank\">" + std::to_string(rank) + "</td>";
    // Each stored text is isolated, so a right-to-left mark in one cannot reorder another.
    out += "<td class=\"player\"><div class=\"name\"><bdi>" + htmlEscape(record.fields.user) + "</bdi></div>";
    out += "<div class=\"origin\"><bdi class=\"institute\">" + htmlEscape(record.fields.institute) +
           "</bdi> \u00b7 <bdi class=\"country\">" + htmlEscape(record.fields.country) + "</bdi></div></td>";
    out += "<td class=\"score\">" + clockText(record.fields.score) + "</td></tr>\n";
}

void appendBoard(std::string& out, const PageTexts& texts, int index, const PageResult& board) {
    // Boards are indexed from 0 but stored difficulties from 1, so board 0 carries data-difficulty
    // 1, the value the script puts in its query.
    out += "<section class=\"board\" data-difficulty=\"" + std::to_string(index + 1) + "\">\n";
    out += "<h2>" + htmlEscape(texts.difficulties[static_cast<std::size_t>(index)]) + "</h2>\n";
    // Column widths sit on <col>, in the table's own type size.
    out += "<table><colgroup><col class=\"rank\"><col class=\"player\"><col class=\"score\"></colgroup>\n";
    out += "<thead><tr><th class=\"rank\">" + htmlEscape(texts.rank) + "</th><th class=\"player\">" +
           htmlEscape(texts.name) + "<span class=\"origin\"> \u00b7 " + htmlEscape(texts.institute) + " \u00b7 " +
           htmlEscape(texts.country) + "</span></th><th class=\"score\">" + htmlEscape(texts.score) +
           "</th></tr></thead>\n<tbody>\n";
    for (std::size_t i = 0; i < board.records.size(); ++i) appendRow(out, i + 1, board.records[i]);
    out += "</tbody></table>\n<p class=\"empty\"";
    // The paragraph is written even when there are rows, just hidden, because the script toggles
    // it after each refresh and expects to find it.
    if (!board.records.empty()) out += " hidden";
    out += ">" + htmlEscape(texts.empty) + "</p>\n</section>\n";
}

void appendLanguageSwitch(std::string& out, const PageTexts& current, int refreshSeconds) {
    out += "<nav class=\"languages\" aria-label=\"" + htmlEscape(current.languages) + "\">";
    for (PageLanguage language : kPageLanguages) {
        const PageTexts& texts = pageTexts(language);
        out += "<a href=\"/?lang=" + std::string(texts.code);
        // Keeps a chosen interval when the reader changes language: with 30 seconds the Portuguese
        // link is "/?lang=PT&amp;refresh=30", while the default 5 is left out.
        if (refreshSeconds != kDefaultRefreshSeconds) out += "&amp;refresh=" + std::to_string(refreshSeconds);
        out += "\" hreflang=\"" + std::string(texts.htmlLang) + "\"";
        if (texts.code == current.code) out += " aria-current=\"page\"";
        out += ">" + std::string(texts.code) + "</a>";
    }
    out += "</nav>\n";
}

}  // namespace

// The script holds its own copy of this query with the page size written as 10, so a change of
// kBoardSize, order or filter has to be made there too.
std::string boardQuery(int dificulty) {
    return "transform=1&order[]=Score&order[]=Time&page=1," + std::to_string(kBoardSize) +
           "&filter=Dificulty,eq," + std::to_string(dificulty) + "&filter=ratio,nis";
}

std::string htmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // One pass over the input means the & of a reference just written is not escaped again. Bytes
    // of multi-byte UTF-8 characters match none of the cases and pass through unchanged. Both
    // quote marks are covered, so the result also fits inside a quoted attribute.
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out.push_back(c);
        }
    }
    return out;
}

std::string clockText(std::int64_t seconds) {
    const std::string sign = seconds < 0 ? "-" : "";
    // Dividing the magnitude keeps the remainder from going negative: -65 gives 65, then 1 and 5,
    // so "-01:05". Minutes do not roll over into hours: 6039 gives "100:39".
    const std::int64_t magnitude = std::llabs(seconds);
    return sign + twoDigits(magnitude / kSecondsPerMinute) + ":" + twoDigits(magnitude % kSecondsPerMinute);
}

std::string leaderboardHtml(const PageTexts& texts, const std::array<PageResult, kBoardCount>& boards,
                            int refreshSeconds) {
    std::string out = "<!DOCTYPE html>\n<html lang=\"" + std::string(texts.htmlLang) + "\">\n<head>\n";
    out += "<meta charset=\"utf-8\">\n<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    out += "<title>" + htmlEscape(texts.title) + "</title>\n";
    out += "<link rel=\"stylesheet\" href=\"/leaderboard.css\">\n</head>\n";
    // The script's timer counts in milliseconds, so 5 seconds is written as 5000; even
    // kMaxRefreshSeconds gives 300000, well within an int.
    out += "<body data-refresh-ms=\"" + std::to_string(refreshSeconds * kMillisecondsPerSecond) +
           "\" data-updated=\"" + htmlEscape(texts.updated) + "\" data-offline=\"" + htmlEscape(texts.offline) +
           "\">\n<header>\n<h1>" + htmlEscape(texts.title) + "</h1>\n";
    appendLanguageSwitch(out, texts, refreshSeconds);
    out += "</header>\n<main class=\"boards\">\n";
    for (int i = 0; i < kBoardCount; ++i) appendBoard(out, texts, i, boards[static_cast<std::size_t>(i)]);
    out += "</main>\n<footer><span id=\"status\" role=\"status\"></span></footer>\n";
    // The scripts come after the boards and the status element, which therefore already exist when
    // they run.
    out += "<script src=\"/page-common.js\"></script>\n<script src=\"/leaderboard.js\"></script>\n</body>\n</html>\n";
    return out;
}

}  // namespace server
