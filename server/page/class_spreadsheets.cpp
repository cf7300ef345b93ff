/*
 * Turns a class's results into plain tables of typed cells, which are then written as CSV text or
 * packed into a workbook. The public CSV reads only the already reduced ClassBoard, while the
 * teacher's CSV and workbook start from the full ClassReport. The results table comes straight
 * from that report; the student, question and topic tables read a TeacherView built from it. Cells
 * keep counts, seconds, shares and times as values, so number formatting is left to the CSV or
 * workbook writer. In each table headers and cells are matched by position alone, so a column must
 * be added to both in the same place.
 */
#include "server/page/class_spreadsheets.h"

#include <algorithm>

#include "server/api/class_fields.h"
#include "server/page/xlsx_workbook.h"

namespace server {

namespace {

// A topic's columns in the results sheet: its name in the reader's language (or as an
// older game sent it) and where its lines are found.
struct TopicColumn {
    // 0 marks a topic known only by the name an older game sent; legacyName is compared only in
    // that case.
    std::int32_t groupId = 0;
    std::string legacyName;
    // Used for headings only. Two columns may show the same name, for example group 3 and an older
    // game's line, so lines are never matched by it.
    std::string shownName;
};

// The namer may be unset, and calling an empty std::function throws, so it is tested first. A
// group without a name still gets a heading that tells it apart: group 5 becomes "#5".
std::string topicName(std::int32_t groupId, const std::string& legacyName, const BankWords& words) {
    if (groupId == 0) return legacyName;
    std::string name = words.groupName ? words.groupName(groupId) : std::string();
    return name.empty() ? "#" + std::to_string(groupId) : name;
}

// Gives exactly three cells in every case, blank when the record has no usable ratio, so the
// columns after them stay under their headings. A ratio of 11/12 gives 11, 12 and their share.
std::vector<SheetCell> ratioCells(const RankingRecord& record) {
    auto accuracy = accuracyOf(record);
    if (!accuracy) return {SheetCell{}, SheetCell{}, SheetCell{}};
    return {SheetCell::count(accuracy->right), SheetCell::count(accuracy->shown),
            SheetCell::share(accuracy->right, accuracy->shown)};
}

// One row per result, in the report's order. The pointers texts.board and board.page are followed
// unchecked, so both must be set.
SheetTable resultsTable(const ClassReport& report, const TeacherTexts& texts, const BankWords& words) {
    const ClassTexts& board = *texts.board;
    const PageTexts& page = *board.page;
    SheetTable table;
    table.name = std::string(board.results);
    table.headers = {std::string(page.name),  std::string(page.institute), std::string(page.country),
                     std::string(board.difficulty), std::string(page.score), std::string(board.time),
                     std::string(board.right), std::string(board.shown), std::string(board.rightPercent),
                     std::string(board.sentAt)};
    // Fixes the topic columns once, from the whole class's tallies. Each topic adds two headings
    // after the ten fixed ones, and every row below walks this same list, so headings and cells
    // keep one order.
    std::vector<TopicColumn> topics;
    for (const GroupTally& tally : report.topics) {
        topics.push_back({tally.groupId, tally.legacyName, topicName(tally.groupId, tally.legacyName, words)});
        table.headers.push_back(topics.back().shownName + " (" + std::string(board.right) + ")");
        table.headers.push_back(topics.back().shownName + " (" + std::string(board.shown) + ")");
    }
    for (const ClassResult& result : report.results) {
        const NewRecord& f = result.record.fields;
        std::vector<SheetCell> row = {SheetCell::of(f.user), SheetCell::of(f.institute), SheetCell::of(f.country),
                                      SheetCell::of(difficultyName(board, f.dificulty)), SheetCell::count(f.score),
                                      SheetCell::seconds(f.time)};
        for (auto& cell : ratioCells(result.record)) row.push_back(std::move(cell));
        row.push_back(SheetCell::time(result.record.receivedAt));
        // Stays empty when the result has no topic text or the text does not parse; the row is
        // still written, with its topic cells blank.
        std::vector<TopicLine> lines;
        if (result.topics) {
            auto parsed = parseTopicLines(*result.topics);
            if (parsed.ok()) lines = std::move(*parsed.value);
        }
        for (const TopicColumn& column : topics) {
            // A column with a group id matches on the id, whatever language the student played in.
            // A column without one needs both an id of 0 and the same name, so "2/2 Astronomia"
            // never lands under group 3 even if that group is shown as "Astronomia".
            auto line = std::find_if(lines.begin(), lines.end(), [&](const TopicLine& l) {
                const std::int32_t id = topicGroupId(l.name);
                return column.groupId != 0 ? id == column.groupId : id == 0 && l.name == column.legacyName;
            });
            if (line == lines.end()) {
                // Blank rather than 0, which would read as questions shown and missed. Both cells
                // are needed, or later topics would shift to the left.
                row.insert(row.end(), 2, SheetCell{});
            } else {
                row.push_back(SheetCell::count(line->right));
                row.push_back(SheetCell::count(line->shown));
            }
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

// Score and time come from the student's best record, but right and shown are the student's own
// fields, not the ratio of that record.
SheetTable studentsTable(const TeacherView& view, const TeacherTexts& texts) {
    const ClassTexts& board = *texts.board;
    const PageTexts& page = *board.page;
    SheetTable table;
    table.name = std::string(board.students);
    table.headers = {std::string(page.name),      std::string(page.institute),  std::string(page.country),
                     std::string(texts.attempts), std::string(board.bestScore), std::string(board.bestTime),
                     std::string(board.right),    std::string(board.shown),     std::string(board.rightPercent)};
    for (const TeacherStudent& student : view.students) {
        table.rows.push_back({SheetCell::of(student.user), SheetCell::of(student.institute),
                              SheetCell::of(student.country), SheetCell::count(student.attempts),
                              SheetCell::count(student.best.fields.score), SheetCell::seconds(student.best.fields.time),
                              SheetCell::count(student.right), SheetCell::count(student.shown),
                              SheetCell::share(student.right, student.shown)});
    }
    return table;
}

SheetTable questionsTable(const TeacherView& view, const TeacherTexts& texts) {
    const ClassTexts& board = *texts.board;
    SheetTable table;
    table.name = std::string(board.questionsSheet);
    table.headers = {std::string(texts.question),       std::string(texts.topic),       std::string(board.statement),
                     std::string(board.shown),          std::string(board.right),       std::string(board.rightPercent),
                     std::string(texts.commonestWrong), std::string(board.timesChosen)};
    for (const TeacherQuestion& question : view.questions) {
        // Joins the choice's letter and its text, as in "b) Vênus"; when the banks give no text
        // the letter stands alone, as "b)".
        std::string wrong;
        if (question.wrong) {
            wrong = std::string(1, question.wrong) + ")";
            if (!question.wrongText.empty()) wrong += " " + question.wrongText;
        }
        // A question without a wrong choice leaves both its last cells blank, so no count of 0
        // stands beside a missing answer.
        table.rows.push_back({SheetCell::count(question.id), SheetCell::of(question.topic),
                              SheetCell::of(question.statement), SheetCell::count(question.shown),
                              SheetCell::count(question.right), SheetCell::share(question.right, question.shown),
                              wrong.empty() ? SheetCell{} : SheetCell::of(wrong),
                              question.wrong ? SheetCell::count(question.wrongCount) : SheetCell{}});
    }
    return table;
}

SheetTable topicsTable(const TeacherView& view, const TeacherTexts& texts) {
    const ClassTexts& board = *texts.board;
    SheetTable table;
    table.name = std::string(texts.topics);
    table.headers = {std::string(texts.topic), std::string(board.right), std::string(board.shown),
                     std::string(board.rightPercent), std::string(board.students)};
    for (const TeacherTopic& topic : view.topics) {
        table.rows.push_back({SheetCell::of(topic.name), SheetCell::count(topic.right), SheetCell::count(topic.shown),
                              SheetCell::share(topic.right, topic.shown), SheetCell::count(topic.students)});
    }
    return table;
}

}  // namespace

std::string classCsv(const ClassTexts& texts, const ClassBoard& board) {
    const PageTexts& page = *texts.page;
    SheetTable table;
    table.headers = {std::string(texts.difficulty), std::string(page.rank),    std::string(page.name),
                     std::string(page.institute),   std::string(page.country), std::string(page.score),
                     std::string(texts.right),      std::string(texts.shown),  std::string(texts.rightPercent)};
    // boards, visible and page.difficulties share one index: b = 1 is the second board, labelled
    // with the second difficulty name. A hidden board adds no rows.
    for (std::size_t b = 0; b < board.boards.size(); ++b) {
        if (!board.visible[b]) continue;
        for (std::size_t r = 0; r < board.boards[b].size(); ++r) {
            const RankingRecord& record = board.boards[b][r];
            const NewRecord& f = record.fields;
            // The rank is the position on the board plus one, so it restarts at 1 for each
            // difficulty and relies on the board being sorted already.
            std::vector<SheetCell> row = {SheetCell::of(std::string(page.difficulties[b])),
                                          SheetCell::count(static_cast<std::int64_t>(r + 1)), SheetCell::of(f.user),
                                          SheetCell::of(f.institute), SheetCell::of(f.country),
                                          SheetCell::count(f.score)};
            for (auto& cell : ratioCells(record)) row.push_back(std::move(cell));
            table.rows.push_back(std::move(row));
        }
    }
    return tableCsv(table, csvConventions(page));
}

// The view is built once and shared by three sheets, so they agree with each other. The order of
// this list is the order of the sheets.
std::vector<SheetTable> classSheets(const ClassReport& report, const TeacherTexts& texts, const BankWords& words) {
    const TeacherView view = buildTeacherView(report, words);
    return {resultsTable(report, texts, words), studentsTable(view, texts), questionsTable(view, texts),
            topicsTable(view, texts)};
}

// Needs no TeacherView, since the results sheet reads the report directly.
std::string teacherCsv(const ClassReport& report, const TeacherTexts& texts, const BankWords& words) {
    return tableCsv(resultsTable(report, texts, words), csvConventions(*texts.board->page));
}

std::string classWorkbook(const ClassReport& report, const TeacherTexts& texts, const BankWords& words) {
    return xlsxWorkbook(classSheets(report, texts, words));
}

}  // namespace server
