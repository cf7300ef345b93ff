/*
 * Answers questions about a column from core's description of the ranking record, using the enum
 * value as the index into core's field list. The enum, kAllColumns and core's record must
 * therefore keep the same order.
 */
#include "server/api/columns.h"

#include <stdexcept>

#include "core/ranking_schema.h"

namespace server {

namespace {

// Core's field of the column; the two lists are checked against each other on first use.
const core::FieldInfo& coreField(Column column) {
    // Runs on the first call only; if it throws, the next call tries again. It compares the number
    // of columns and requires the key at index 0, where Column::Id stands.
    static const std::vector<core::FieldInfo>& fields = [] () -> const std::vector<core::FieldInfo>& {
        const auto& layout = core::recordLayout<core::Ranking>();
        if (layout.fields.size() != kAllColumns.size() || layout.keyIndex != 0) {
            throw std::logic_error("the server's ranking columns do not follow core's ranking record");
        }
        return layout.fields;
    }();
    return fields[static_cast<std::size_t>(column)];
}

}  // namespace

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
