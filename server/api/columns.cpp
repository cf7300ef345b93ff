#include "server/api/columns.h"

#include <stdexcept>
#include <string>

#include "core/ranking_schema.h"

namespace server {

namespace {

// Which of core's fields each column is, by name. Where a field sits, what it holds and
// how it is spelt on the wire all come from core's record.
constexpr std::array<std::string_view, kAllColumns.size()> kCoreFieldNames{
    "id", "user", "institute", "country", "Score", "Time", "Dificulty", "ratio"};

std::size_t indexOf(Column column) { return static_cast<std::size_t>(column); }

[[noreturn]] void mismatch(const std::string& why) {
    throw std::logic_error("the server's ranking columns do not follow core's ranking record: " + why);
}

// Core's field of the column; core's record is checked by name the first time a column is
// used, so that the tests and the admin command, which start no server, check it too.
const core::FieldInfo& coreField(Column column) {
    static const std::vector<core::FieldInfo>& fields = [] () -> const std::vector<core::FieldInfo>& {
        const auto& layout = core::recordLayout<core::Ranking>();
        checkColumns(layout);
        return layout.fields;
    }();
    return fields[indexOf(column)];
}

}  // namespace

void checkColumns(const core::RecordLayout& record) {
    for (Column column : kAllColumns) {
        const std::string_view name = kCoreFieldNames[indexOf(column)];
        std::size_t at = 0;
        while (at < record.fields.size() && record.fields[at].name != name) ++at;
        if (at == record.fields.size()) mismatch("it has no field \"" + std::string(name) + "\"");
        if (at != indexOf(column)) {
            mismatch("its field \"" + std::string(name) + "\" is number " + std::to_string(at + 1) + ", not " +
                     std::to_string(indexOf(column) + 1));
        }
    }
    if (record.fields.size() != kAllColumns.size()) {
        mismatch("it has " + std::to_string(record.fields.size()) + " fields, the server knows " +
                 std::to_string(kAllColumns.size()));
    }
    if (record.keyIndex != indexOf(Column::Id)) mismatch("its key is not \"" + std::string(kCoreFieldNames[0]) + "\"");
}

std::string_view columnName(Column column) { return coreField(column).name; }

std::optional<Column> columnFromName(std::string_view name) {
    for (Column column : kAllColumns) {
        if (columnName(column) == name) return column;
    }
    return std::nullopt;
}

bool isIntegerColumn(Column column) {
    const core::FieldKind kind = coreField(column).kind;
    return kind == core::FieldKind::Int32 || kind == core::FieldKind::Int64;
}

bool isNullableColumn(Column column) { return column == Column::Ratio; }

}  // namespace server
