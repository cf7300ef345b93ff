/*
 * Pins the server's column names and properties, and shows that checkColumns notices when a record
 * stops matching them. The first test goes through the lookups, which use core's real ranking
 * record; the second feeds checkColumns layouts built from a local record that can be altered in
 * one way at a time.
 */
#include "server/api/columns.h"

#include <gtest/gtest.h>

#include "core/ranking_schema.h"
#include "server/api/ranking_record.h"

namespace server {
namespace {

// The names the game, the leaderboard page and stored databases use: they never change.
TEST(Columns, SpeakTheWireNamesOfCoresRankingRecord) {
    // Each name is looked up in both directions, so a column and its name cannot drift apart
    // unnoticed.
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
    // Near misses: other capitals, a trailing space, an empty name and names that are no column.
    // None may be matched loosely.
    for (const char* other : {"", "ID", "score", "Ratio", "hidden", "received_at", "user "}) {
        EXPECT_FALSE(columnFromName(other)) << other;
    }
}

// Core's record as it might be edited one day: each change below must stop the server.
struct Edited {
    std::int32_t id = 0;
    std::string user, institute, country;
    std::int32_t Score = 0, Time = 0, Dificulty = 0;
    std::string ratio, extra;
    // Which edit describe() makes.
    static inline int edit = 0;
    static void describe(core::RecordFields<Edited>& f) {
        // Edit 4 keeps the id's name and place but registers it as an ordinary column, so only the
        // key check can fail.
        if (edit == 4) {
            f.column("id", &Edited::id);
        } else {
            f.key("id", &Edited::id);
        }
        f.column(edit == 1 ? "username" : "user", &Edited::user);
        f.column("institute", &Edited::institute);
        f.column("country", &Edited::country);
        // Edit 2 swaps two names without changing the number of fields. Score then sits sixth and
        // is reported first, because the check follows the server's column order.
        f.column(edit == 2 ? "Time" : "Score", &Edited::Score);
        f.column(edit == 2 ? "Score" : "Time", &Edited::Time);
        f.column("Dificulty", &Edited::Dificulty);
        f.column("ratio", &Edited::ratio);
        // The extra field comes last, so all eight known columns are still in place and only the
        // field count gives it away.
        if (edit == 3) f.column("extra", &Edited::extra);
    }
};

TEST(Columns, AreFoundInCoresRecordByNameAndAnyChangeThereIsCaught) {
    EXPECT_NO_THROW(checkColumns(core::recordLayout<core::Ranking>()));
    const struct {
        int edit;
        const char* reason;
    } cases[] = {
        {0, nullptr},
        {1, "it has no field \"user\""},
        {2, "its field \"Score\" is number 6, not 5"},
        {3, "it has 9 fields, the server knows 8"},
        {4, "its key is not \"id\""},
    };
    for (const auto& c : cases) {
        // The edit must be set before describe() runs, which reads it to choose the names. A new
        // layout is built for each case.
        Edited::edit = c.edit;
        core::RecordFields<Edited> fields("Edited");
        Edited::describe(fields);
        const core::RecordLayout layout = std::move(fields).finish();
        if (!c.reason) {
            EXPECT_NO_THROW(checkColumns(layout));
            continue;
        }
        // The exception is caught by hand because its message has to be searched for the reason;
        // the type alone would not tell one mismatch from another.
        try {
            checkColumns(layout);
            ADD_FAILURE() << "not caught: " << c.reason;
        } catch (const std::logic_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace server
