/*
 * Pins each column's spelling, integer kind and nullability in one table, and checks that looking
 * up a name leads back to the same column. A failure here means that names used outside the server
 * have changed.
 */
#include "server/api/columns.h"

#include <gtest/gtest.h>

#include "server/api/ranking_record.h"

namespace server {
namespace {

// The names the game, the leaderboard page and stored databases use: they never change.
TEST(Columns, SpeakTheWireNamesOfCoresRankingRecord) {
    // The mixed capitals and the spelling "Dificulty" are part of the names and must stay as they
    // are.
    const struct {
        Column column;
        const char* name;
        bool integer;
        bool nullable;
    } cases[] = {
        {Column::Id, "id", true, false},          {Column::User, "user", false, false},
        {Column::Institute, "institute", false, false}, {Column::Country, "country", false, false},
        {Column::Score, "Score", true, false},    {Column::Time, "Time", true, false},
        {Column::Dificulty, "Dificulty", true, false}, {Column::Ratio, "ratio", false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(columnName(c.column), c.name);
        EXPECT_EQ(columnFromName(c.name), c.column) << c.name;
        EXPECT_EQ(isIntegerColumn(c.column), c.integer) << c.name;
        EXPECT_EQ(isNullableColumn(c.column), c.nullable) << c.name;
    }
    // Near misses in case or with a trailing space must fail, as must names outside the enum.
    for (const char* other : {"", "ID", "score", "Ratio", "hidden", "received_at", "user "}) {
        EXPECT_FALSE(columnFromName(other)) << other;
    }
}

}  // namespace
}  // namespace server
