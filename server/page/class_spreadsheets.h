#pragma once
// A class's results as spreadsheets: the public CSV of what its board shows, and behind the
// teacher's link the CSV of every result and the workbook of results, students, questions
// and topics. Every text in the reader's language; ratios as right and shown counts (and a
// percentage), never as "11/12", which spreadsheet programs take for a date.
#include <string>
#include <vector>

#include "server/page/class_board.h"
#include "server/page/sheet_table.h"
#include "server/page/teacher_texts.h"
#include "server/page/teacher_view.h"
#include "server/storage/class_records.h"

namespace server {

// The board's rows: per difficulty shown, each listed student's best result with its right
// and shown counts.
std::string classCsv(const ClassTexts& texts, const ClassBoard& board);

// The sheets of the teacher's workbook: every visible class result (oldest first, with
// each topic's right and shown), each student (attempts, best result, accuracy), each
// question the class saw (statement in the reader's language, shown, right, share, the
// wrong answer chosen most) and each topic. `words` are the banks' words in the language
// of `texts`.
std::vector<SheetTable> classSheets(const ClassReport& report, const TeacherTexts& texts, const BankWords& words);

// The results sheet as CSV in the conventions of the texts' language.
std::string teacherCsv(const ClassReport& report, const TeacherTexts& texts, const BankWords& words);

// The workbook's bytes (see xlsx_workbook.h); a std::runtime_error when it cannot be made.
std::string classWorkbook(const ClassReport& report, const TeacherTexts& texts, const BankWords& words);

}  // namespace server
