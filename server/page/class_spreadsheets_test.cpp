/*
 * Checks the spreadsheets from one small hand-built class, whose report and bank words are made
 * afresh by helpers for each use. The two CSV tests compare text, mostly the whole output byte for
 * byte, so separators, quoting, rounding and blank cells are all pinned. The workbook test writes
 * a real file, has a Python script dump its cells as JSON and checks types and formats as well as
 * values. The totals in the report are written by hand, so a changed result must be carried into
 * the students, questions and topics too.
 */
#include "server/page/class_spreadsheets.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/testing/program_run.h"

namespace server {
namespace {

// The UTF-8 byte order mark, expected at the very start of each CSV.
constexpr std::string_view kBom = "\xEF\xBB\xBF";
// A student name that a spreadsheet program could take for a formula. Its quotes and comma also
// exercise CSV quoting.
const std::string kFormula = "=HYPERLINK(\"http://x.example\",\"y\")";

// The difficulty is fixed at 2, shown as "Normal". The id is added to the time received, so result
// 1 reads 10:00:01 and result 2 reads 10:00:02.
ClassResult result(std::int64_t id, std::string user, int score, int time, std::string ratio,
                   std::optional<std::string> topics) {
    ClassResult r;
    r.record.id = id;
    r.record.fields = {std::move(user), "Escola", "Brasil", score, time, 2, std::move(ratio)};
    r.record.receivedAt = 1798106400 + id;  // 2026-12-24 10:00 UTC
    r.topics = std::move(topics);
    return r;
}

// Two students of one class: Ana in PT and Bea in EN count under the same group 3 by its id;
// an older game's result names its topic instead.
ClassReport report() {
    ClassReport r;
    r.info.code = "K7QM4P";
    r.info.name = "7B Ciências";
    r.info.settings.groups = {3, 5};
    // Each ratio is the sum of its topic lines: 8/8 and 3/4 make 11/12, and 12/15 and 8/8 make
    // 20/23.
    r.results = {result(1, "Ana", 150, 9025, "11/12", "8/8 3\n3/4 5"),
                 result(2, kFormula, 98, 5601, "20/23", "12/15 3\n8/8 5"),
                 result(3, "Caio", 120, 7000, "2/2", "2/2 Astronomia")};
    StudentReport ana{"Ana", "Escola", "Brasil", 1, r.results[0].record, 11, 12, {{3, "", 8, 8}, {5, "", 3, 4}}};
    StudentReport bea{kFormula, "Escola", "Brasil", 1, r.results[1].record, 20, 23, {{3, "", 12, 15}, {5, "", 8, 8}}};
    StudentReport caio{"Caio", "Escola", "Brasil", 1, r.results[2].record, 2, 2, {{0, "Astronomia", 2, 2}}};
    r.students = {ana, caio, bea};
    // Question 301 was shown twice and missed once with choice b; 104 was never missed, so its
    // wrong choice is 0.
    r.questions = {{301, 3, 2, 1, 'b', 1}, {104, 5, 2, 2, 0, 0}};
    // Sums over the students: group 3 has 8 + 12 right of 8 + 15 shown. The older game's topic
    // stays apart under id 0. This order is also the order of the topic columns.
    r.topics = {{3, "", 20, 23}, {5, "", 11, 12}, {0, "Astronomia", 2, 2}};
    return r;
}

// Leaves group 5 without a name on purpose, so that its columns must fall back to "#5".
BankWords words() {
    BankWords w;
    w.groupName = [](std::int32_t id) { return id == 3 ? std::string("Astronomia") : std::string(); };
    w.statement = [](std::int32_t id) { return id == 301 ? std::string("Qual planeta é vermelho?") : std::string(); };
    w.answerText = [](std::int32_t, char choice) { return choice == 'b' ? std::string("Vênus") : std::string(); };
    w.groupOf = [](std::int32_t id) { return id == 301 ? 3 : 5; };
    return w;
}

// A Portuguese or Spanish spreadsheet program splits on semicolons and reads decimal
// commas; an English one splits on commas. Ratios are two number columns, never "11/12".
TEST(ClassSpreadsheets, TeacherCsvFollowsTheReadersConventions) {
    // The heading "Astronomia" appears twice, for group 3 and for the older game's line. Caio's
    // row therefore has four blank cells before its 2;2, while the others end in two blanks. A
    // time of 9025 is written as 90,25 seconds, and 20/23, about 86.96%, is rounded to 87,0. The
    // formula name gains a leading apostrophe, and its inner quotes are doubled.
    const std::string pt = teacherCsv(report(), teacherTexts(PageLanguage::PT), words());
    const std::string expected =
        std::string(kBom) +
        "Nome;Instituição;País;Dificuldade;Pontuação;Tempo (s);Acertos;Exibidas;Acertos (%);Enviado em (UTC);"
        "Astronomia (Acertos);Astronomia (Exibidas);#5 (Acertos);#5 (Exibidas);Astronomia (Acertos);"
        "Astronomia (Exibidas)\r\n"
        "Ana;Escola;Brasil;Normal;150;90,25;11;12;91,7;2026-12-24 10:00:01;8;8;3;4;;\r\n"
        "\"'" + std::string("=HYPERLINK(\"\"http://x.example\"\",\"\"y\"\")") +
        "\";Escola;Brasil;Normal;98;56,01;20;23;87,0;2026-12-24 10:00:02;12;15;8;8;;\r\n"
        "Caio;Escola;Brasil;Normal;120;70,00;2;2;100,0;2026-12-24 10:00:03;;;;;2;2\r\n";
    EXPECT_EQ(pt, expected);
    EXPECT_EQ(pt.find("11/12"), std::string::npos);

    // The same row in English: commas between cells, and points in 90.25 and 91.7.
    const std::string en = teacherCsv(report(), teacherTexts(PageLanguage::EN), words());
    EXPECT_NE(en.find("\r\nAna,Escola,Brasil,Normal,150,90.25,11,12,91.7,2026-12-24 10:00:01,8,8,3,4,,\r\n"),
              std::string::npos)
        << en;
}

TEST(ClassSpreadsheets, PublicCsvHoldsOnlyWhatTheBoardShows) {
    ClassSnapshot snapshot;
    snapshot.info = report().info;
    snapshot.results = report().results;
    // Lower scores rank higher, so 110 replaces Ana's 150 and puts her second, between 98 and 120.
    snapshot.results.push_back(result(4, "Ana", 110, 8000, "12/12", std::nullopt));  // Ana's better try
    const std::string sp = classCsv(classTexts(PageLanguage::SP), buildClassBoard(snapshot));
    const std::string expected =
        std::string(kBom) +
        "Dificultad;#;Nombre;Institución;País;Puntuación;Aciertos;Mostradas;Aciertos (%)\r\n"
        "Normal;1;\"'" + std::string("=HYPERLINK(\"\"http://x.example\"\",\"\"y\"\")") +
        "\";Escola;Brasil;98;20;23;87,0\r\n"
        "Normal;2;Ana;Escola;Brasil;110;12;12;100,0\r\n"
        "Normal;3;Caio;Escola;Brasil;120;2;2;100,0\r\n";
    EXPECT_EQ(sp, expected);
    // No time sent, no topic lines, nothing of a student beyond the board's row.
    EXPECT_EQ(sp.find("2026-12-24"), std::string::npos);
    // The topic name does occur in the stored results, so finding it here would mean topic data
    // had leaked into the public file.
    EXPECT_EQ(sp.find("Astronomia"), std::string::npos);
}

// The workbook read by openpyxl, as a teacher's spreadsheet program would read it.
TEST(ClassSpreadsheets, WorkbookHoldsNumbersAsNumbersAndRatiosAsPercentages) {
    // Debian's own Python, which python3-openpyxl installs into, before any other on the path.
    const std::string python = std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    // A missing reader fails the test where CI is set, so the check cannot drop out there
    // unnoticed; elsewhere it only skips.
    if (std::system((python + " -c 'import openpyxl' 2>/dev/null").c_str()) != 0) {
        if (std::getenv("CI")) FAIL() << "python3-openpyxl missing; scripts/install-deps installs it";
        GTEST_SKIP() << "python3-openpyxl missing";
    }
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("zentrove-xlsx-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto file = folder / "class.xlsx";
    // The temporary stream closes at the end of the statement, so the file is complete before
    // Python opens it. Binary mode keeps the bytes unchanged.
    std::ofstream(file, std::ios::binary) << classWorkbook(report(), teacherTexts(PageLanguage::PT), words());
    // Prints each sheet under its title with every cell's type, value and number format. Dates
    // become ISO text because JSON has no date type.
    const std::string reader = R"(
import json, sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
out = {}
for sheet in book.worksheets:
    rows = [[{"type": c.data_type, "value": c.value if not hasattr(c.value, "isoformat") else c.value.isoformat(),
              "format": c.number_format} for c in row] for row in sheet.iter_rows()]
    out[sheet.title] = {"frozen": sheet.freeze_panes, "rows": rows,
                        "widths": [sheet.column_dimensions[l].width for l in "ABCDEFGH"]}
print(json.dumps(out))
)";
    std::ofstream(folder / "read.py") << reader;
    auto run = core::testing::runProgram(python, {(folder / "read.py").string(), file.string()});
    // Removed before the assertion, which would leave the test on failure and the folder behind;
    // the output is already held in run.
    std::filesystem::remove_all(folder);
    ASSERT_EQ(run.status, 0) << run.output;
    const auto book = nlohmann::json::parse(run.output);

    // Must stop the test here, since reading a missing key of a const JSON object with [] is
    // undefined.
    ASSERT_TRUE(book.contains("Resultados") && book.contains("Alunos") && book.contains("Questões") &&
                book.contains("Temas"))
        << book.dump();
    for (const auto& [name, sheet] : book.items()) {
        // Freezing at A2 keeps the heading row in view while scrolling.
        EXPECT_EQ(sheet["frozen"], "A2") << name;
        EXPECT_EQ(sheet["rows"][0][0]["type"], "s") << name;
        EXPECT_GE(sheet["widths"][0].get<double>(), 8.0) << name;
    }
    const auto& results = book["Resultados"]["rows"];
    EXPECT_EQ(results[0][8]["value"], "Acertos (%)");
    const auto& ana = results[1];
    EXPECT_EQ(ana[4]["type"], "n");
    EXPECT_EQ(ana[4]["value"], 150);
    EXPECT_DOUBLE_EQ(ana[5]["value"].get<double>(), 90.25);
    EXPECT_EQ(ana[6]["value"], 11);
    EXPECT_EQ(ana[7]["value"], 12);
    // The workbook holds the unrounded fraction and leaves the percentage to the cell's format,
    // unlike the CSV's 91,7.
    EXPECT_NEAR(ana[8]["value"].get<double>(), 11.0 / 12.0, 1e-12);
    EXPECT_EQ(ana[8]["format"], "0.0%");
    EXPECT_EQ(ana[9]["type"], "d");
    EXPECT_EQ(ana[9]["value"], "2026-12-24T10:00:01");
    // A stored formula is a text cell, shown, never run.
    EXPECT_EQ(results[2][0]["type"], "s");
    // Unlike in the CSV, the name comes back without an added apostrophe; the text type alone
    // keeps it from being a formula.
    EXPECT_EQ(results[2][0]["value"], kFormula);

    const auto& students = book["Alunos"]["rows"];
    EXPECT_EQ(students[0][3]["value"], "Tentativas");
    EXPECT_EQ(students[1][0]["value"], "Ana");
    EXPECT_EQ(students[1][3]["value"], 1);
    EXPECT_NEAR(students[1][8]["value"].get<double>(), 11.0 / 12.0, 1e-12);

    const auto& questions = book["Questões"]["rows"];
    // The row is looked up by question id, so the sheet's order is not pinned. Without this flag
    // the test would pass even if question 301 were absent.
    bool found = false;
    for (const auto& row : questions) {
        if (row[0]["value"] != 301) continue;
        found = true;
        EXPECT_EQ(row[1]["value"], "Astronomia");
        EXPECT_EQ(row[2]["value"], "Qual planeta é vermelho?");
        EXPECT_EQ(row[3]["value"], 2);
        EXPECT_EQ(row[4]["value"], 1);
        EXPECT_DOUBLE_EQ(row[5]["value"].get<double>(), 0.5);
        EXPECT_EQ(row[5]["format"], "0.0%");
        EXPECT_EQ(row[6]["value"], "b) Vênus");
        EXPECT_EQ(row[7]["value"], 1);
    }
    EXPECT_TRUE(found) << questions.dump();
}

}  // namespace
}  // namespace server
