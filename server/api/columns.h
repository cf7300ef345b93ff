#pragma once
// The columns of the ranking record that clients may filter and order by: core's ranking
// record's (`core::Ranking`), in its order.
#include <array>
#include <optional>
#include <string_view>

namespace server {

enum class Column { Id, User, Institute, Country, Score, Time, Dificulty, Ratio };

inline constexpr std::array<Column, 8> kAllColumns{Column::Id,    Column::User, Column::Institute,
                                                   Column::Country, Column::Score, Column::Time,
                                                   Column::Dificulty, Column::Ratio};

// The column's name in core's ranking record: as the game spells it, and its name in the
// database.
std::string_view columnName(Column column);
// Exact, case-sensitive lookup; anything else is not a column.
std::optional<Column> columnFromName(std::string_view name);
bool isIntegerColumn(Column column);
// Only the ratio may be missing in a stored record.
bool isNullableColumn(Column column);

}  // namespace server
