#pragma once
// One leaderboard entry as the server stores and serves it. Its columns are core's ranking
// record's (`core::Ranking`): the names on the wire and in the database are core's, in core's
// order; here the server only says where each column's value lives.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "server/api/columns.h"

namespace server {

// The seven values a game sends with a won result.
struct NewRecord {
    std::string user;
    std::string institute;
    std::string country;
    std::int32_t score = 0;
    std::int32_t time = 0;
    std::int32_t dificulty = 0;
    // Absent for entries that came without an answer ratio; they are kept but never listed.
    std::optional<std::string> ratio;

    bool operator==(const NewRecord&) const = default;
};

// One column of core's ranking record and the member of a NewRecord that holds it.
struct NewRecordField {
    Column column;
    std::variant<std::string NewRecord::*, std::int32_t NewRecord::*, std::optional<std::string> NewRecord::*> member;
};

// Every column but the id, which the server gives, in column order.
inline constexpr std::array<NewRecordField, 7> kNewRecordFields{{
    {Column::User, &NewRecord::user},
    {Column::Institute, &NewRecord::institute},
    {Column::Country, &NewRecord::country},
    {Column::Score, &NewRecord::score},
    {Column::Time, &NewRecord::time},
    {Column::Dificulty, &NewRecord::dificulty},
    {Column::Ratio, &NewRecord::ratio},
}};

static_assert(
    [] {
        for (std::size_t i = 0; i < kNewRecordFields.size(); ++i) {
            if (kNewRecordFields[i].column != kAllColumns[i + 1]) return false;
        }
        return kNewRecordFields.size() + 1 == kAllColumns.size();
    }(),
    "the wire record's fields follow the columns");

// The field of a column other than the id.
constexpr const NewRecordField& newRecordField(Column column) {
    return kNewRecordFields[static_cast<std::size_t>(column) - 1];
}

struct RankingRecord {
    std::int64_t id = 0;
    NewRecord fields;
    bool hidden = false;
    // Seconds since the epoch at which the server stored the record.
    std::int64_t receivedAt = 0;
};

}  // namespace server
