#pragma once
// The columns of the ranking record that clients may filter and order by: core's ranking
// record's (`core::Ranking`), in its order, each found in it by name.
#include <array>
#include <optional>
#include <string_view>

namespace core {
struct RecordLayout;
}

namespace server {

enum class Column { Id, User, Institute, Country, Score, Time, Dificulty, Ratio };

inline constexpr std::array<Column, 8> kAllColumns{Column::Id,    Column::User, Column::Institute,
                                                   Column::Country, Column::Score, Column::Time,
                                                   Column::Dificulty, Column::Ratio};

// Throws std::logic_error, naming the field, unless `record` has each column's field under
// its name, in the column's place, the id as its key, and nothing else. Core's own record is
// checked when the server starts and the first time a column is used.
void checkColumns(const core::RecordLayout& record);

// The column's name in core's ranking record: as the game spells it, and its name in the
// database.
std::string_view columnName(Column column);
// Exact, case-sensitive lookup; anything else is not a column.
std::optional<Column> columnFromName(std::string_view name);
bool isIntegerColumn(Column column);
// Only the ratio may be missing in a stored record.
bool isNullableColumn(Column column);

}  // namespace server
