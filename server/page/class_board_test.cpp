#include "server/page/class_board.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace server {
namespace {

// The parameters run difficulty, score, time, while the record's fields are filled as score, time,
// difficulty; all are integers, so a swap would still compile. The default ratio makes a result
// eligible for a board, and passing std::nullopt instead keeps it off.
ClassResult result(std::int64_t id, std::string user, int dificulty, int score, int time,
                   std::optional<std::string> topics = std::nullopt, std::optional<std::string> ratio = "1/1") {
    ClassResult r;
    r.record.id = id;
    r.record.fields = {std::move(user), "Escola", "Brasil", score, time, dificulty, std::move(ratio)};
    // Adding the id gives results with different ids different seconds, which the spreadsheet test
    // relies on: id 2 is sent at 10:00:02.
    r.record.receivedAt = 1798106400 + id;  // 2026-12-24 10:00 UTC
    r.topics = std::move(topics);
    return r;
}

ClassSnapshot snapshot(std::vector<ClassResult> results) {
    ClassSnapshot s;
    s.info = {"K7QM4P", "7B Science", 0, std::nullopt, static_cast<std::int64_t>(results.size()), {}};
    s.results = std::move(results);
    return s;
}

// Reduces a board to its user names in board order, so one comparison checks who is listed, who is
// left out and the ranking.
std::vector<std::string> names(const std::vector<RankingRecord>& records) {
    std::vector<std::string> out;
    for (const auto& r : records) out.push_back(r.fields.user);
    return out;
}

TEST(ClassBoard, ListsEachStudentsBestResultPerDifficulty) {
    ClassBoard board = buildClassBoard(snapshot({
        result(1, "Ana", 1, 150, 9000),
        result(2, "Bea", 1, 140, 9000),
        result(3, "Ana", 1, 120, 9000),   // Ana's better try replaces her first
        result(4, "Caio", 1, 140, 8000),  // same score as Bea, faster
        result(5, "Duda", 1, 10, 9000, std::nullopt, std::nullopt),  // without a ratio: never listed
        result(6, "Eva", 4, 1, 9000),     // training: counted, never listed
        result(7, "Ana", 2, 200, 9000),
    }));
    // A lower score ranks higher and time breaks ties: Ana leads with 120, then Caio and Bea share
    // 140 and Caio's 8000 beats Bea's 9000. Index 0 holds difficulty 1.
    EXPECT_EQ(names(board.boards[0]), (std::vector<std::string>{"Ana", "Caio", "Bea"}));
    EXPECT_EQ(board.boards[0][0].fields.score, 120);
    // Ana appears here as well as on the first board, because a student's best is kept separately
    // for each difficulty.
    EXPECT_EQ(names(board.boards[1]), (std::vector<std::string>{"Ana"}));
    EXPECT_TRUE(board.boards[2].empty());
    // Students are counted by distinct name over all seven results: Ana's three count once, and
    // Duda and Eva count although no board lists them.
    EXPECT_EQ(board.students, 5);
    EXPECT_EQ(board.results, 7);
}

TEST(ClassBoard, KeepsTheFirstTenOfABoard) {
    std::vector<ClassResult> results;
    // Scores fall from 200 for S0 to 187 for S13, so the best student comes last in the input. A
    // board cut to ten before sorting would lose S13 and fail the check on the first name.
    for (int i = 0; i < 14; ++i) results.push_back(result(i + 1, "S" + std::to_string(i), 3, 200 - i, 9000));
    ClassBoard board = buildClassBoard(snapshot(std::move(results)));
    // An assertion that stops the test, because front() on an empty board would be undefined
    // behaviour.
    ASSERT_EQ(board.boards[2].size(), static_cast<std::size_t>(kClassBoardSize));
    EXPECT_EQ(board.boards[2].front().fields.user, "S13");
}

TEST(ClassBoard, AddsTopicsUp) {
    ClassBoard board = buildClassBoard(snapshot({
        result(1, "Ana", 1, 150, 9000, "3/4 Biology\n1/4 Astronomy"),
        result(2, "Bea", 1, 150, 9000, "4/4 Biology\n3/4 Astronomy\n2/2 History"),
        result(3, "Caio", 1, 150, 9000, "broken line"),  // an old text that does not read is left out
        result(4, "Ana", 1, 150, 9000, "1/2 History"),
    }));
    ASSERT_EQ(board.topics.size(), 3u);
    EXPECT_EQ(board.topics[0].name, "Astronomy");
    EXPECT_EQ(board.topics[0].right, 4);
    EXPECT_EQ(board.topics[0].shown, 8);
    EXPECT_EQ(board.topics[0].students, 2);
    EXPECT_EQ(board.topics[0].percent(), 50);
    EXPECT_EQ(board.topics[1].percent(), 87);  // 7/8, rounded down
    EXPECT_EQ(board.topics[2].students, 2);    // Ana twice counts once
    EXPECT_FALSE(board.hardest);               // eight answers say too little
}

// A student in Portuguese and one in English count under the same topic, sent by its id and
// named in the reader's language; an older game's named line stays as it came.
TEST(ClassBoard, TopicsSentByIdCountTogetherAndTakeTheReadersName) {
    const auto snap = snapshot({
        result(1, "Ana", 1, 150, 9000, "8/12 3\n1/2 9"),
        result(2, "Bea", 1, 150, 9000, "10/11 3"),
        result(3, "Caio", 1, 150, 9000, "2/2 Astronomia"),
    });
    const GroupNamer portuguese = [](std::int32_t id) { return id == 3 ? std::string("Astronomia") : std::string(); };
    ClassBoard board = buildClassBoard(snap, portuguese);
    ASSERT_EQ(board.topics.size(), 3u);
    EXPECT_EQ(board.topics[0].name, "#9");  // a group the banks do not know: its number
    // Same name, two topics: the older game's line first.
    EXPECT_EQ(board.topics[1].name, "Astronomia");
    EXPECT_EQ(board.topics[1].groupId, 0);
    EXPECT_EQ(board.topics[2].name, "Astronomia");
    EXPECT_EQ(board.topics[2].groupId, 3);
    EXPECT_EQ(board.topics[2].right, 18);
    EXPECT_EQ(board.topics[2].shown, 23);
    EXPECT_EQ(board.topics[2].students, 2);
    EXPECT_EQ(buildClassBoard(snap, [](std::int32_t) { return std::string("Astronomy"); }).topics[0].name, "Astronomia");
    const auto json = nlohmann::json::parse(classBoardJson(board));
    EXPECT_EQ(json["topics"][1]["group"], 0);
    EXPECT_EQ(json["topics"][2]["group"], 3);
    for (const auto& [line, id] : std::vector<std::pair<std::string, std::int32_t>>{
             {"3", 3}, {"2147483647", 2147483647}, {"2147483648", 0}, {"03", 0}, {"3a", 0}, {"", 0}, {"Física", 0}}) {
        EXPECT_EQ(topicGroupId(line), id) << line;
    }
}

// The hardest topic comes only from enough answers of enough students: one student's bad
// match, or a topic seen a few times, says little of a class.
TEST(ClassBoard, TheHardestTopicNeedsEnoughAnswersFromEnoughStudents) {
    const struct {
        std::vector<ClassResult> results;
        std::optional<std::string> hardest;
    } cases[] = {
        {{result(1, "Ana", 1, 1, 9000, "12/20 Biology\n10/20 Astronomy"),
          result(2, "Bea", 1, 1, 9000, "10/10 Biology\n10/10 Astronomy")},
         "Astronomy"},
        // History is worse but has one student only; with one topic left there is no hardest.
        {{result(1, "Ana", 1, 1, 9000, "10/20 Biology\n0/25 History"),
          result(2, "Bea", 1, 1, 9000, "10/10 Biology")},
         std::nullopt},
        // Physics is worse but has 19 answers; Biology is the hardest of the two with enough.
        {{result(1, "Ana", 1, 1, 9000, "10/20 Biology\n15/20 Astronomy\n0/10 Physics"),
          result(2, "Bea", 1, 1, 9000, "5/5 Biology\n5/5 Astronomy\n0/9 Physics")},
         "Biology"},
        {{result(1, "Ana", 1, 1, 9000, "1/20 Biology"), result(2, "Bea", 1, 1, 9000, "1/20 Biology")}, std::nullopt},
    };
    for (const auto& c : cases) {
        ClassBoard board = buildClassBoard(snapshot(c.results));
        std::optional<std::string> hardest;
        if (board.hardest) hardest = board.topics[*board.hardest].name;
        EXPECT_EQ(hardest, c.hardest) << c.results.front().topics.value_or("");
    }
}

TEST(ClassBoard, ShowsTheBoardsWithResultsAndTheClasssOwnDifficulty) {
    using Shown = std::array<bool, kBoardCount>;
    EXPECT_EQ(buildClassBoard(snapshot({result(1, "Ana", 2, 150, 9000)})).visible, (Shown{false, true, false}));
    // Without settings and without listed results: all three.
    EXPECT_EQ(buildClassBoard(snapshot({result(1, "Eva", 4, 1, 9000)})).visible, (Shown{true, true, true}));
    ClassSnapshot hard = snapshot({});
    hard.info.settings.groups = {1, 3};
    hard.info.settings.chances = core::kClassChancesHard;
    EXPECT_EQ(buildClassBoard(hard).visible, (Shown{false, false, true}));
    // An older easy result stays on the board beside the class's own difficulty.
    hard.results = {result(1, "Ana", 1, 150, 9000)};
    EXPECT_EQ(buildClassBoard(hard).visible, (Shown{true, false, true}));
}

TEST(ClassBoard, JsonCarriesTheBoardWithStoredTextsEscaped) {
    ClassBoard board = buildClassBoard(snapshot({result(1, "<b>Ana</b>", 1, 150, 9000, "1/1 Not found")}));
    const std::string text = classBoardJson(board);
    EXPECT_EQ(text.find('<'), std::string::npos);
    EXPECT_EQ(text.find("Not found"), std::string::npos);
    auto json = nlohmann::json::parse(text);
    EXPECT_EQ(json["code"], "K7QM4P");
    EXPECT_EQ(json["name"], "7B Science");
    EXPECT_EQ(json["open"], true);
    EXPECT_EQ(json["students"], 1);
    EXPECT_EQ(json["boards"][0][0]["user"], "<b>Ana</b>");
    EXPECT_EQ(json["boards"][0][0]["Score"], 150);
    EXPECT_EQ(json["boards"][0][0]["right"], 1);
    EXPECT_EQ(json["boards"][0][0]["shown"], 1);
    EXPECT_EQ(json["boards"][0][0]["percent"], 100);
    EXPECT_EQ(json["visible"], nlohmann::json::parse("[true,false,false]"));
    EXPECT_TRUE(json["settings"].is_null());  // a class from before settings

    ClassSnapshot fixed = snapshot({});
    fixed.info.settings = {{2, 5}, core::kClassChancesEasy, {1}, {301, 104}, 3};
    auto settings = nlohmann::json::parse(classBoardJson(buildClassBoard(fixed)))["settings"];
    EXPECT_EQ(core::parseClassSettings(settings.dump()), fixed.info.settings);
    EXPECT_EQ(json["topics"][0]["name"], "Not found");
    EXPECT_EQ(json["topics"][0]["percent"], 100);
}

// A fast guesser at 20/23 is told apart from the 20/20 players: the accuracy sits beside
// every score, rounded down, and a dash where no question was counted.
TEST(ClassBoard, EveryScoreHasItsAccuracy) {
    const struct {
        std::optional<std::string> ratio;
        std::string shown;
    } cases[] = {{"20/20", "100%"}, {"20/23", "86%"}, {"0/0", "\u2013"}, {"199/200", "99%"}};
    for (const auto& c : cases) {
        ClassBoard board = buildClassBoard(snapshot({result(1, "Ana", 1, 150, 9000, std::nullopt, c.ratio)}));
        const std::string html = classBoardHtml(classTexts(PageLanguage::EN), board, std::nullopt);
        EXPECT_NE(html.find("<span class=\"score\">02:30</span><span class=\"accuracy\">" + c.shown + "</span>"),
                  std::string::npos)
            << *c.ratio;
    }
    EXPECT_FALSE(accuracyOf(result(1, "Ana", 1, 1, 1, std::nullopt, std::nullopt).record));
    EXPECT_FALSE(accuracyOf(result(1, "Ana", 1, 1, 1, std::nullopt, "3/2").record));
}

TEST(ClassBoard, OpenClassesOfferTheirJoinAddressAndQrCode) {
    const std::string join = "http://quiz.example:8787/play/?class=K7QM4P";
    ClassSnapshot s = snapshot({});
    std::string html = classBoardHtml(classTexts(PageLanguage::SP), buildClassBoard(s), join);
    EXPECT_NE(html.find("<section class=\"join\" id=\"join\" aria-labelledby=\"join-title\">"), std::string::npos);
    EXPECT_NE(html.find("<h2 id=\"join-title\">Únete a la clase</h2>"), std::string::npos);
    EXPECT_NE(html.find("<svg class=\"qr\""), std::string::npos);
    EXPECT_NE(html.find("<p class=\"address\" dir=\"ltr\">quiz.example:8787/play/?class=K7QM4P</p>"),
              std::string::npos);
    // Closed: kept in the page for a reopening, hidden.
    s.info.closedAt = 1;
    html = classBoardHtml(classTexts(PageLanguage::SP), buildClassBoard(s), join);
    EXPECT_NE(html.find("<section class=\"join\" id=\"join\" aria-labelledby=\"join-title\" hidden>"),
              std::string::npos);
    // No address phones reach: nothing to scan.
    html = classBoardHtml(classTexts(PageLanguage::SP), buildClassBoard(s), std::nullopt);
    EXPECT_EQ(html.find("id=\"join\""), std::string::npos);
    EXPECT_EQ(html.find("<svg"), std::string::npos);
}

TEST(ClassBoard, PageEscapesStoredTextsAndShowsAClosedClass) {
    ClassSnapshot s = snapshot({result(1, "<script>x()</script>", 1, 150, 9000)});
    s.info.name = "7B & \"friends\"";
    s.info.closedAt = 1;
    const std::string html = classBoardHtml(classTexts(PageLanguage::PT), buildClassBoard(s), std::nullopt);
    EXPECT_EQ(html.find("<script>x()"), std::string::npos);
    EXPECT_NE(html.find("&lt;script&gt;x()&lt;/script&gt;"), std::string::npos);
    EXPECT_NE(html.find("7B &amp; &quot;friends&quot;"), std::string::npos);
    EXPECT_NE(html.find("<p id=\"closed\" role=\"status\">Esta turma está encerrada"), std::string::npos);
    EXPECT_NE(html.find("<html lang=\"pt\">"), std::string::npos);
}

}  // namespace
}  // namespace server
