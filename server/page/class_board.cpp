/*
 * Turns a snapshot of a class's stored results into one ClassBoard, and writes that board out as
 * JSON or as a whole HTML page. buildClassBoard does the counting, ranking and naming;
 * classBoardJson and classBoardHtml only format what it worked out, so both show the same figures
 * for the same board. Ranking goes through bestPerStudent, topics through topicLines and
 * topicGroupId, and percentages through rightPercent. No state is kept between calls. The page
 * carries its class code and some texts in data attributes, which the board's script reads when it
 * polls the JSON.
 */
#include "server/page/class_board.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <set>

#include "core/class_settings.h"
#include "server/api/class_fields.h"
#include "server/api/columns.h"
#include "server/api/json_writer.h"
#include "server/api/url_decoding.h"
#include "server/app/public_address.h"
#include "server/page/leaderboard_page.h"
#include "server/page/qr_code.h"

namespace server {

namespace {

// Wrapped around the class name in the page title, so that a right-to-left name cannot reorder the
// words after it.
constexpr const char* kIsolateStart = "\u2068";
constexpr const char* kIsolateEnd = "\u2069";
constexpr int kPercent = 100;
constexpr std::size_t kPodium = 3;
// A result's stored difficulty is 4 minus the game's "Chances".
constexpr int kChancesToDificulty = 4;

// Every result's topic lines; a stored text that no longer reads is left out.
std::vector<TopicLine> topicLines(const ClassResult& result) {
    // A result without topics still counts as a result and for its student; it just adds nothing
    // to the topic totals.
    if (!result.topics) return {};
    auto lines = parseTopicLines(*result.topics);
    return lines.ok() ? std::move(*lines.value) : std::vector<TopicLine>{};
}

// The lower score wins, then the lower time. The id settles full ties, so the order does not
// depend on std::sort, which may swap equal elements, and rows do not jump between two polls.
bool before(const RankingRecord& a, const RankingRecord& b) {
    if (a.fields.score != b.fields.score) return a.fields.score < b.fields.score;
    if (a.fields.time != b.fields.time) return a.fields.time < b.fields.time;
    return a.id < b.id;
}

// Sorts all results of the difficulty first and then keeps the first one of each name, which is
// therefore that student's best. Results without a ratio never enter the list, so a student who
// has only those is missing from it.
std::vector<RankingRecord> bestPerStudent(const ClassSnapshot& snapshot, int dificulty) {
    std::vector<RankingRecord> records;
    for (const auto& result : snapshot.results) {
        const auto& fields = result.record.fields;
        if (fields.dificulty == dificulty && fields.ratio) records.push_back(result.record);
    }
    std::sort(records.begin(), records.end(), before);
    std::set<std::string> seen;
    std::vector<RankingRecord> best;
    for (auto& record : records) {
        // insert copies the name and reports false when it was already there. The copy is what
        // makes it fine to move the record away on the next line.
        if (!seen.insert(record.fields.user).second) continue;
        best.push_back(std::move(record));
        // Tested after the push, so the list stops at exactly kClassBoardSize different students,
        // not at that many results.
        if (best.size() == static_cast<std::size_t>(kClassBoardSize)) break;
    }
    return best;
}

// Writes no comma: the caller puts one between members, since only it knows which member comes
// first.
void appendMember(std::string& out, std::string_view name, std::string_view text) {
    appendJsonString(out, name);
    out += ':';
    appendJsonString(out, text);
}

void appendMember(std::string& out, std::string_view name, std::int64_t value) {
    appendJsonString(out, name);
    out += ':' + std::to_string(value);
}

// A dash stands for an unknown percentage, so it cannot be mistaken for a real 0%.
std::string percentText(std::optional<int> percent) { return percent ? std::to_string(*percent) + "%" : "\u2013"; }

// Empty both for a ratio that cannot be read and for one such as "0/0", where no question was
// shown.
std::optional<int> recordPercent(const RankingRecord& record) {
    auto accuracy = accuracyOf(record);
    return accuracy ? rightPercent(accuracy->right, accuracy->shown) : std::nullopt;
}

// The same markup the board's script builds, so the first poll changes nothing.
void appendEntry(std::string& out, std::size_t rank, const RankingRecord& record, bool sharedOrigin) {
    out += "<li class=\"entry" + std::string(rank <= kPodium ? " podium" : "") + "\">";
    out += "<span class=\"rank\">" + std::to_string(rank) + "</span>";
    // Each stored text is isolated, so a right-to-left mark in one cannot reorder another.
    out += "<span class=\"player\"><bdi class=\"name\">" + htmlEscape(record.fields.user) + "</bdi> ";
    // A shared origin is hidden here and not left out, so every row has the same elements whether
    // or not the header already names the institute and country.
    out += "<span class=\"origin\"" + std::string(sharedOrigin ? " hidden" : "") + "><bdi>" +
           htmlEscape(record.fields.institute) + "</bdi> \u00b7 <bdi>" +
           htmlEscape(record.fields.country) + "</bdi></span></span>";
    out += "<span class=\"score\">" + clockText(record.fields.score) + "</span>";
    out += "<span class=\"accuracy\">" + percentText(recordPercent(record)) + "</span></li>";
}

// The badge is written for every topic and hidden on all but the hardest. The meter and the text
// use the same rounded number, so they cannot disagree.
void appendTopic(std::string& out, const ClassTexts& texts, const TopicShare& topic, bool hardest) {
    const std::string percent = std::to_string(topic.percent());
    out += "<li class=\"topic" + std::string(hardest ? " hardest" : "") + "\">";
    out += "<bdi class=\"topic-name\">" + htmlEscape(topic.name) + "</bdi>";
    out += "<span class=\"badge\"" + std::string(hardest ? "" : " hidden") + ">" + htmlEscape(texts.hardest) + "</span>";
    out += "<meter min=\"0\" max=\"100\" value=\"" + percent + "\"></meter>";
    out += "<span class=\"percent\">" + percent + "%</span></li>";
}

// The path goes into the links as it stands, so the caller must pass it already escaped.
void appendLanguages(std::string& out, const PageTexts& current, const std::string& path) {
    out += "<nav class=\"languages\" aria-label=\"" + htmlEscape(current.languages) + "\">";
    for (PageLanguage language : kPageLanguages) {
        const PageTexts& texts = pageTexts(language);
        out += "<a href=\"" + path + "?lang=" + std::string(texts.code) + "\" hreflang=\"" +
               std::string(texts.htmlLang) + "\"" + (texts.code == current.code ? " aria-current=\"page\"" : "") +
               ">" + std::string(texts.code) + "</a>";
    }
    out += "</nav>\n";
}

// How a student joins from the room: the QR code of the web game's address, and the address
// to type. Kept in the page while the class is closed, hidden, so a reopened class shows it.
void appendJoin(std::string& out, const ClassTexts& texts, const std::string& join, bool open) {
    out += "<section class=\"join\" id=\"join\" aria-labelledby=\"join-title\"" + std::string(open ? "" : " hidden") +
           ">\n<h2 id=\"join-title\">" + htmlEscape(texts.join) + "</h2>\n";
    // Without a QR code the panel still appears, with the address to type.
    if (auto code = encodeQr(join)) out += qrSvg(*code, join) + "\n";
    out += "<p class=\"hint\">" + htmlEscape(texts.scanOrOpen) + "</p>\n<p class=\"address\" dir=\"ltr\">" +
           htmlEscape(shortAddress(join)) + "</p>\n</section>\n";
}

// Escapes the title itself, so callers pass plain text. It ends after the head; the caller opens
// the body and closes the document.
std::string pageHead(const PageTexts& page, const std::string& title) {
    return "<!DOCTYPE html>\n<html lang=\"" + std::string(page.htmlLang) + "\">\n<head>\n<meta charset=\"utf-8\">\n" +
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" + htmlEscape(title) +
           "</title>\n<link rel=\"stylesheet\" href=\"/class-board.css\">\n</head>\n";
}

}  // namespace

std::optional<int> rightPercent(std::int64_t right, std::int64_t shown) {
    // Guards the division below. It also refuses a negative count.
    if (shown <= 0) return std::nullopt;
    // Multiplies before dividing, because integer division would otherwise drop the fraction: 2 of
    // 3 gives 200 / 3 = 66, while 2 / 3 * 100 would give 0.
    return static_cast<int>(right * kPercent / shown);
}

// Unlike rightPercent, this gives 0 when nothing was shown, so the meter and the JSON always get a
// number.
int TopicShare::percent() const { return rightPercent(right, shown).value_or(0); }

// Reads "7/10" as 7 right of 10 shown. Text without a slash, such as "7", gives nothing. The view
// points into the record's own text, so nothing is copied.
std::optional<Accuracy> accuracyOf(const RankingRecord& record) {
    if (!record.fields.ratio) return std::nullopt;
    const std::string_view ratio = *record.fields.ratio;
    const std::size_t slash = ratio.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    auto right = parseDecimal(ratio.substr(0, slash));
    auto shown = parseDecimal(ratio.substr(slash + 1));
    // With 0 <= right <= shown kept here, a percentage worked out from the result stays within 0
    // to 100. "10/7" is refused; "0/0" passes, and rightPercent then answers nothing for it.
    if (!right || !shown || *right < 0 || *shown < *right) return std::nullopt;
    return Accuracy{*right, *shown};
}

std::int32_t topicGroupId(std::string_view lineName) {
    // A leading zero makes the text a name, so an id has one spelling only: "12" is group 12,
    // while "012" and "0" give 0. An empty line gives 0 as well.
    if (lineName.empty() || lineName.front() == '0' ||
        !std::all_of(lineName.begin(), lineName.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return 0;
    }
    auto id = parseDecimal(lineName);
    // All digits can still be too large for an id: "3000000000" is above the 32-bit limit of
    // 2147483647, so it gives 0 and is counted as a name.
    return id && *id <= std::numeric_limits<std::int32_t>::max() ? static_cast<std::int32_t>(*id) : 0;
}

// One pass over the results gathers students and topic totals; the origin, the three boards, the
// topic names and the hardest topic follow. The hardest is kept as an index into the topics, so it
// has to be chosen after they are sorted.
ClassBoard buildClassBoard(const ClassSnapshot& snapshot, const GroupNamer& groupName) {
    ClassBoard board;
    board.info = snapshot.info;
    board.results = static_cast<std::int64_t>(snapshot.results.size());
    std::set<std::string> students;
    // By group id, then the names of older games' lines.
    using TopicKey = std::pair<std::int32_t, std::string>;
    std::map<TopicKey, TopicShare> topics;
    // Has the same keys as the topic totals. Sets are needed because one student may have several
    // results in a topic and must count once.
    std::map<TopicKey, std::set<std::string>> topicStudents;
    for (const auto& result : snapshot.results) {
        students.insert(result.record.fields.user);
        for (auto& line : topicLines(result)) {
            const std::int32_t id = topicGroupId(line.name);
            // The line "12" gets the key {12, ""}, so all its results meet whatever the language;
            // "Algebra" gets {0, "Algebra"}, which keeps named topics apart although they all have
            // id 0.
            const TopicKey key{id, id ? std::string() : line.name};
            TopicShare& share = topics[key];
            share.groupId = id;
            share.name = key.second;
            // Adds up answers and not percentages, so longer matches weigh more: 1 of 2 and 9 of
            // 10 make 10 of 12, shown as 83%, not the 70% that averaging 50 and 90 would give.
            share.right += line.right;
            share.shown += line.shown;
            topicStudents[key].insert(result.record.fields.user);
        }
    }
    board.students = static_cast<std::int64_t>(students.size());
    if (!snapshot.results.empty()) {
        const NewRecord& first = snapshot.results.front().record.fields;
        board.origin = std::make_pair(first.institute, first.country);
        for (const auto& result : snapshot.results) {
            const NewRecord& f = result.record.fields;
            // One differing result clears the origin for good, as nothing sets it again. A class
            // without results never gets one.
            if (f.institute != first.institute || f.country != first.country) board.origin.reset();
        }
    }
    bool anyListed = false;
    for (std::size_t i = 0; i < board.boards.size(); ++i) {
        // Index 0 holds difficulty 1, here and in the visible flags; the JSON and the page keep
        // the same order.
        board.boards[i] = bestPerStudent(snapshot, static_cast<int>(i) + 1);
        board.visible[i] = !board.boards[i].empty();
        anyListed = anyListed || board.visible[i];
    }
    // A class that fixes its difficulty shows that board while nothing is listed; an older
    // class without settings shows all three.
    const bool fixed = !snapshot.info.settings.groups.empty();
    // 3 chances give difficulty 1 and 1 chance gives 3. The range test below is needed because the
    // value becomes an array index.
    const int classDificulty = kChancesToDificulty - snapshot.info.settings.chances;
    if (fixed && classDificulty >= 1 && classDificulty <= kBoardCount) {
        // Added to the boards that have results, not in place of them: results stored under
        // another difficulty stay in view.
        board.visible[static_cast<std::size_t>(classDificulty - 1)] = true;
    } else if (!anyListed) {
        board.visible.fill(true);
    }
    for (auto& [key, share] : topics) {
        // Counted before the share is moved into the board; the topics map holds only emptied
        // shares after this loop.
        share.students = static_cast<std::int64_t>(topicStudents[key].size());
        // The namer is optional, and calling an empty std::function throws, so it is tested first.
        if (share.groupId) share.name = groupName ? groupName(share.groupId) : std::string();
        // A group the namer does not know is listed by its number, such as "#12", and so never has
        // a blank row.
        if (share.name.empty()) share.name = "#" + std::to_string(share.groupId);
        board.topics.push_back(std::move(share));
    }
    // Names compare byte by byte, so capitals come before small letters. Topics with equal names
    // stay separate rows in key order: one sent by name, with id 0, comes before one sent by id.
    std::stable_sort(board.topics.begin(), board.topics.end(),
                     [](const TopicShare& a, const TopicShare& b) { return a.name < b.name; });
    std::vector<std::size_t> eligible;
    for (std::size_t i = 0; i < board.topics.size(); ++i) {
        const TopicShare& topic = board.topics[i];
        // 19 answers, or 50 answers of a single student, are not enough.
        if (topic.shown >= kHardestMinAnswers && topic.students >= kHardestMinStudents) eligible.push_back(i);
    }
    // With a single eligible topic there is nothing to compare it with, so none is marked.
    if (eligible.size() >= 2) {
        std::size_t hardest = eligible.front();
        for (std::size_t i : eligible) {
            const TopicShare& a = board.topics[i];
            const TopicShare& b = board.topics[hardest];
            // Compares the fractions by cross-multiplying, which avoids rounding: 5 of 20 and 8 of
            // 31 both show 25%, but 5 * 31 = 155 is less than 8 * 20 = 160, so the first is
            // harder. The strict comparison leaves a tie with the topic that comes first by name.
            if (a.right * b.shown < b.right * a.shown) hardest = i;
        }
        board.hardest = hardest;
    }
    return board;
}

// The script compares each reply as text with the last one and redraws on any difference, so a
// value that changes by itself, such as the current time, would make it redraw at every poll.
std::string classBoardJson(const ClassBoard& board) {
    std::string out = "{";
    appendMember(out, "code", board.info.code);
    out += ',';
    appendMember(out, "name", board.info.name);
    out += ",\"open\":" + std::string(board.info.open() ? "true" : "false") + ',';
    // What the game fixes for a match in the class; null for a class from before settings.
    out += "\"settings\":" +
           (board.info.settings.groups.empty() ? std::string("null") : core::classSettingsJson(board.info.settings)) + ',';
    appendMember(out, "students", board.students);
    out += ',';
    appendMember(out, "results", board.results);
    out += ",\"boards\":[";
    for (std::size_t b = 0; b < board.boards.size(); ++b) {
        if (b) out += ',';
        out += '[';
        for (std::size_t r = 0; r < board.boards[b].size(); ++r) {
            const NewRecord& f = board.boards[b][r].fields;
            if (r) out += ',';
            out += '{';
            appendMember(out, columnName(Column::User), f.user);
            out += ',';
            appendMember(out, columnName(Column::Institute), f.institute);
            out += ',';
            appendMember(out, columnName(Column::Country), f.country);
            out += ',';
            appendMember(out, columnName(Column::Score), f.score);
            out += ',';
            appendMember(out, columnName(Column::Time), f.time);
            // The accuracy beside the score: right answers of questions shown.
            const auto accuracy = accuracyOf(board.boards[b][r]);
            out += ',';
            // A listed record has a ratio, but perhaps one accuracyOf cannot read. Right and shown
            // are then 0, and the null percent below tells this from a real 0%.
            appendMember(out, "right", accuracy ? accuracy->right : 0);
            out += ',';
            appendMember(out, "shown", accuracy ? accuracy->shown : 0);
            const auto percent = accuracy ? rightPercent(accuracy->right, accuracy->shown) : std::nullopt;
            out += ",\"percent\":" + (percent ? std::to_string(*percent) : std::string("null"));
            out += '}';
        }
        out += ']';
    }
    out += "],\"origin\":";
    if (board.origin) {
        out += '{';
        appendMember(out, columnName(Column::Institute), board.origin->first);
        out += ',';
        appendMember(out, columnName(Column::Country), board.origin->second);
        out += '}';
    } else {
        out += "null";
    }
    out += ",\"visible\":[";
    for (std::size_t b = 0; b < board.visible.size(); ++b) out += std::string(b ? "," : "") + (board.visible[b] ? "true" : "false");
    out += "],\"topics\":[";
    for (std::size_t t = 0; t < board.topics.size(); ++t) {
        const TopicShare& topic = board.topics[t];
        if (t) out += ',';
        out += '{';
        appendMember(out, "group", topic.groupId);
        out += ',';
        appendMember(out, "name", topic.name);
        out += ',';
        appendMember(out, "right", topic.right);
        out += ',';
        appendMember(out, "shown", topic.shown);
        out += ',';
        appendMember(out, "percent", topic.percent());
        // An empty optional equals no index, so every topic says false when none was chosen.
        out += ",\"hardest\":" + std::string(board.hardest == t ? "true" : "false") + '}';
    }
    out += "]}";
    return out;
}

// texts.page must be set, as it is dereferenced at once. Parts that do not apply now are mostly
// written with the hidden attribute instead of being left out, so that showing them later takes no
// new markup.
std::string classBoardHtml(const ClassTexts& texts, const ClassBoard& board, const std::optional<std::string>& join) {
    const PageTexts& page = *texts.page;
    const std::string code = htmlEscape(board.info.code);
    // A title holds no markup: the name goes between first-strong and pop isolate marks.
    std::string out =
        pageHead(page, kIsolateStart + board.info.name + kIsolateEnd + " \u00b7 " + std::string(texts.boardTitle));
    // Hands the script what it cannot know by itself: the class code for its address, the poll
    // interval, and the status and badge texts in the page's language.
    out += "<body data-code=\"" + code + "\" data-poll-ms=\"" + std::to_string(kClassPollMilliseconds) +
           "\" data-updated=\"" + htmlEscape(page.updated) + "\" data-offline=\"" + htmlEscape(page.offline) +
           "\" data-hardest=\"" + htmlEscape(texts.hardest) + "\">\n<header>\n";
    out += "<div class=\"title\"><h1 id=\"class-name\" dir=\"auto\">" + htmlEscape(board.info.name) + "</h1>\n";
    out += "<p id=\"origin\"" + std::string(board.origin ? "" : " hidden") + "><bdi>" +
           htmlEscape(board.origin ? board.origin->first : "") + "</bdi> \u00b7 <bdi>" +
           htmlEscape(board.origin ? board.origin->second : "") + "</bdi></p></div>\n";
    out += "<p class=\"code\"><span class=\"label\">" + htmlEscape(texts.classCode) + "</span> <strong id=\"class-code\">" +
           code + "</strong></p>\n";
    out += "<dl class=\"counts\"><div><dt>" + htmlEscape(texts.students) + "</dt><dd id=\"students\">" +
           std::to_string(board.students) + "</dd></div><div><dt>" + htmlEscape(texts.results) +
           "</dt><dd id=\"results\">" + std::to_string(board.results) + "</dd></div></dl>\n";
    // The code was escaped above, as appendLanguages needs.
    appendLanguages(out, page, "/class/" + code);
    out += "</header>\n<main>\n<div class=\"boards\">\n";
    for (std::size_t b = 0; b < board.boards.size(); ++b) {
        out += "<section class=\"board\" data-difficulty=\"" + std::to_string(b + 1) + "\"" +
               (board.visible[b] ? "" : " hidden") + ">\n<h2>" + htmlEscape(page.difficulties[b]) +
               "</h2>\n<p class=\"legend\">" + htmlEscape(page.score) + " \u00b7 " + htmlEscape(texts.accuracy) +
               "</p>\n<ol class=\"entries\">";
        for (std::size_t r = 0; r < board.boards[b].size(); ++r) {
            appendEntry(out, r + 1, board.boards[b][r], board.origin.has_value());
        }
        out += "</ol>\n<p class=\"empty\"" + std::string(board.boards[b].empty() ? "" : " hidden") + ">" +
               htmlEscape(page.empty) + "</p>\n</section>\n";
    }
    // A closed class's notice takes the place of the join panel.
    out += "</div>\n<div class=\"side\">\n<p id=\"closed\" role=\"status\"" +
           std::string(board.info.open() ? " hidden" : "") + ">" + htmlEscape(texts.closed) + "</p>\n";
    // Without an address the section is missing altogether; with one, a closed class only hides
    // it.
    if (join) appendJoin(out, texts, *join, board.info.open());
    out += "<section class=\"topics\">\n<h2>" + htmlEscape(texts.topics) + "</h2>\n<ul id=\"topics\">";
    for (std::size_t t = 0; t < board.topics.size(); ++t) appendTopic(out, texts, board.topics[t], board.hardest == t);
    out += "</ul>\n<p class=\"empty\" id=\"no-topics\"" + std::string(board.topics.empty() ? "" : " hidden") + ">" +
           htmlEscape(texts.noTopics) + "</p>\n</section>\n</div>\n</main>\n";
    out += "<footer><span id=\"status\" role=\"status\"></span></footer>\n";
    // The scripts stand at the end of the body because the board's script looks up the status
    // element and starts polling as soon as it runs.
    out += "<script src=\"/page-common.js\"></script>\n<script src=\"/class-board.js\"></script>\n</body>\n</html>\n";
    return out;
}

// Has no class code and no scripts, so this page does not poll; it stays as it is until it is
// loaded again.
std::string unknownClassHtml(const ClassTexts& texts) {
    std::string out = pageHead(*texts.page, std::string(texts.boardTitle));
    out += "<body>\n<header><h1>" + htmlEscape(texts.unknownClass) + "</h1></header>\n</body>\n</html>\n";
    return out;
}

}  // namespace server
