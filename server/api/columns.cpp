#include "server/api/columns.h"

namespace server {

std::string_view columnName(Column column) {
    switch (column) {
        case Column::Id: return "id";
        case Column::User: return "user";
        case Column::Institute: return "institute";
        case Column::Country: return "country";
        case Column::Score: return "Score";
        case Column::Time: return "Time";
        case Column::Dificulty: return "Dificulty";
        case Column::Ratio: return "ratio";
    }
    return "";
}

std::optional<Column> columnFromName(std::string_view name) {
    for (Column column : kAllColumns) {
        if (columnName(column) == name) return column;
    }
    return std::nullopt;
}

bool isIntegerColumn(Column column) {
    return column == Column::Id || column == Column::Score || column == Column::Time ||
           column == Column::Dificulty;
}

bool isNullableColumn(Column column) { return column == Column::Ratio; }

}  // namespace server
