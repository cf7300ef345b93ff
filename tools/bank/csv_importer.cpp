/*
 * Turns the text of a spreadsheet saved as CSV into question cards and a list of problems.
 * importCsv drops the byte order mark, checks the encoding, parses the text into records and hands
 * them to CsvRows: the first record that is not blank is the header, the later ones are rows. The
 * header comes first because it sets the column positions and the width by which rows are read. A
 * row with a problem is reported and left out while reading goes on.
 */
#include "tools/bank/csv_importer.h"

#include <array>
#include <map>
#include <optional>

#include "tools/bank/bank_model.h"
#include "tools/bank/csv_reader.h"
#include "tools/bank/text_utils.h"

namespace bank {

namespace {

// Columns that are not a column of the bank's question table.
constexpr const char* kIdColumn = "id";
constexpr const char* kGroupNameColumn = "group_name";

struct CsvColumn {
    const char* header;
    // A column of "perguntas", kIdColumn or kGroupNameColumn.
    const char* target;
    // Concerns the header only: readRow does not look at it and copies an empty statement into the
    // card as it is.
    bool required;
};

// The order here is also the order in csvColumnHelp and in messages about missing columns. The
// size must match the list: with fewer entries the rest would hold null names, which targetOf
// would compare with a string.
constexpr std::array<CsvColumn, 21> kCsvColumns = {{
    {"id", kIdColumn, false},
    {"group", "grupo_id", false},
    {"group_name", kGroupNameColumn, false},
    {"level", "nivel_id", false},
    {"statement", "enunciado", true},
    {"picture", "img_url", false},
    {"a", "enunciado_a", true},
    {"picture_a", "imagem_a", false},
    {"b", "enunciado_b", true},
    {"picture_b", "imagem_b", false},
    {"c", "enunciado_c", true},
    {"picture_c", "imagem_c", false},
    {"d", "enunciado_d", true},
    {"picture_d", "imagem_d", false},
    {"e", "enunciado_e", false},
    {"picture_e", "imagem_e", false},
    {"correct", "correta", true},
    {"hint", "dica", false},
    {"picture_hint", "imagem_dica", false},
    {"comment", "comentario", false},
    {"picture_comment", "imagem_comentario", false},
}};

// A header name, or the bank's own column name, to what the column fills.
std::optional<std::string> targetOf(const std::string& header) {
    // Expects a name already trimmed and in lower case, as readHeader passes it. Both "statement"
    // and "enunciado" give "enunciado", so a header with the two together is caught as a column
    // given twice.
    for (const auto& column : kCsvColumns) {
        if (header == column.header || header == column.target) return std::string(column.target);
    }
    return std::nullopt;
}

const CardColumn* cardColumnNamed(const std::string& name) {
    for (const auto& column : cardColumns()) {
        if (name == column.name) return &column;
    }
    return nullptr;
}

bool isBlank(const CsvRecord& record) {
    for (const auto& field : record.fields) {
        if (!trim(field).empty()) return false;
    }
    return true;
}

// Keeps the header's layout between calls: readHeader must succeed before readRow, which relies on
// positions_ and width_. Cards and problems go straight into the caller's result, which must
// outlive this object.
class CsvRows {
public:
    CsvRows(const ImportOptions& options, ImportResult& result) : options_(options), result_(result) {}

    // Reads the header; false when the rows cannot be read by it.
    bool readHeader(const CsvRecord& header) {
        const auto where = lineLocation(options_.file, header.line);
        bool ok = true;
        for (std::size_t i = 0; i < header.fields.size(); ++i) {
            const auto name = toLowerAscii(trim(header.fields[i]));
            // Spreadsheets often save empty columns after the last one in use.
            if (name.empty()) continue;
            const auto target = targetOf(name);
            if (!target) {
                result_.errors.push_back({where, "unknown column \"" + name + "\"; the columns are " + csvColumnHelp()});
                ok = false;
            } else if (!positions_.emplace(*target, Position{i, name}).second) {
                result_.errors.push_back({where, "the column \"" + name + "\" is given twice"});
                ok = false;
            }
        }
        for (const auto& column : kCsvColumns) {
            if (column.required && !positions_.count(column.target)) {
                result_.errors.push_back({where, std::string("the header has no column \"") + column.header + "\""});
                ok = false;
            }
        }
        // Unnamed columns count too, because the rows carry cells for them.
        width_ = header.fields.size();
        return ok;
    }

    void readRow(const CsvRecord& record) {
        // Must come before the width check, or an empty line, which parses as one empty field,
        // would be reported as too short.
        if (isBlank(record)) return;
        where_ = lineLocation(options_.file, record.line);
        const auto before = result_.errors.size();
        // Equal widths make each stored index valid for this record, so the lookups below need no
        // bounds check.
        if (record.fields.size() != width_) {
            fail("the row has " + std::to_string(record.fields.size()) + " fields but the header has " +
                 std::to_string(width_) + " (is a text with a comma or semicolon not in quotes?)");
            return;
        }
        Card card;
        card.where = where_;
        // The options' group and level stay in place when the column is absent or its cell is
        // empty.
        card.grupo_id = options_.group;
        card.nivel_id = options_.level;
        std::string groupName;
        // The map runs in order of target name, not of the file, so "group_name" comes before
        // "grupo_id". That is why the name waits in groupName until the loop has settled the
        // group.
        for (const auto& [target, position] : positions_) {
            const auto value = trim(record.fields[position.index]);
            if (target == kIdColumn) {
                card.id = number(value, position.header).value_or(0);
            } else if (target == kGroupNameColumn) {
                groupName = value;
            } else if (target == "correta") {
                card.correta = rightLetter(value);
            } else if (const auto* column = cardColumnNamed(target)) {
                if (column->number) {
                    if (!value.empty()) card.*column->number = number(value, position.header).value_or(0);
                } else if (column->isPicture) {
                    card.*column->text = value.empty() ? kNoPicture : value;
                } else {
                    card.*column->text = value;
                }
            }
        }
        // An id that was given but refused also leaves 0 here; the error count keeps it from
        // getting a second, misleading message.
        if (positions_.count(kIdColumn) && card.id == 0 && result_.errors.size() == before) {
            fail("the id is empty; give every row an id, or leave the id column out to number the rows");
        }
        if (!groupName.empty()) nameGroup(card.grupo_id, groupName);
        // Compares with the count at the start of this row, so errors on earlier rows do not drop
        // it. nameGroup can add an error, so it has to run before this test.
        if (result_.errors.size() == before) result_.bank.cards.push_back(std::move(card));
    }

    const std::map<int, std::string>& groupNames() const { return groupNames_; }

private:
    void fail(const std::string& reason) { result_.errors.push_back({where_, reason}); }

    // Returns nothing in two cases: for an empty value, without a message, and for a bad one, with
    // a message that makes readRow drop the row.
    std::optional<int> number(const std::string& value, const std::string& what) {
        if (value.empty()) return std::nullopt;
        const auto parsed = parseId(value);
        if (!parsed) fail("the " + what + " \"" + value + "\" must be a whole number from 1 up");
        return parsed;
    }

    // "C" becomes "c", while "e", "ab" and an empty cell are refused. The refused text is still
    // returned, but the recorded error keeps the card out of the bank.
    std::string rightLetter(const std::string& value) {
        const auto letter = toLowerAscii(value);
        if (letter.size() != 1 || letter[0] < 'a' || letter[0] > 'd') {
            fail("the right answer \"" + value + "\" must be one of the letters a, b, c, d");
        }
        return letter;
    }

    // The first name seen for a group stands, and later ones must equal it exactly, including
    // case. readRow skips the call for an empty name, so a group needs naming on one row only.
    void nameGroup(int group, const std::string& name) {
        const auto [found, inserted] = groupNames_.emplace(group, name);
        if (!inserted && found->second != name) {
            fail("group " + std::to_string(group) + " is named \"" + name + "\" here but \"" + found->second +
                 "\" on an earlier row");
        }
    }

    struct Position {
        std::size_t index;
        // As the file names it, for messages.
        std::string header;
    };

    const ImportOptions& options_;
    ImportResult& result_;
    std::map<std::string, Position> positions_;
    std::size_t width_ = 0;
    std::string where_;
    std::map<int, std::string> groupNames_;
};

}  // namespace

std::string csvColumnHelp() {
    std::string list;
    for (const auto& column : kCsvColumns) {
        if (!list.empty()) list += ", ";
        list += column.header;
    }
    return list;
}

ImportResult importCsv(std::string_view rawText, const ImportOptions& options) {
    ImportResult result;
    result.bank.name = options.file;
    const auto text = withoutByteOrderMark(rawText);
    if (const auto bad = firstInvalidUtf8(text)) {
        result.errors.push_back({lineLocation(options.file, lineOfOffset(text, *bad)),
                                 "the file is not UTF-8 text; save it from the spreadsheet as \"CSV UTF-8\""});
        return result;
    }
    auto table = parseCsv(text, guessDelimiter(text), options.file);
    // Replaces the whole list, so it has to stay ahead of CsvRows, which appends to the same one.
    result.errors = std::move(table.problems);
    auto& records = table.records;
    while (!records.empty() && isBlank(records.front())) records.erase(records.begin());
    if (records.empty()) {
        result.errors.push_back({options.file, "the file holds no header row and no questions"});
        return result;
    }
    CsvRows rows(options, result);
    if (!rows.readHeader(records.front())) return result;
    for (std::size_t i = 1; i < records.size(); ++i) rows.readRow(records[i]);
    finishImport(result, options, rows.groupNames());
    return result;
}

}  // namespace bank
