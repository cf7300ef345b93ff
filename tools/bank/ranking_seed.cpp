#include "tools/bank/ranking_seed.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <array>
#include <stdexcept>
#include <string>

#include "tools/bank/atomic_output.h"

namespace bank {

namespace {

constexpr const char* kTable = "Ranking";

constexpr const char* kCreateTable =
    "CREATE TABLE \"Ranking\" ("
    "\"id\" integer primary key autoincrement not null, "
    "\"user\" varchar, "
    "\"institute\" varchar, "
    "\"country\" varchar, "
    "\"Score\" integer, "
    "\"Time\" integer, "
    "\"Dificulty\" integer, "
    "\"ratio\" varchar)";

constexpr std::array<const char*, 6> kIndexedColumns = {"user", "institute", "country", "Score", "Time",
                                                        "Dificulty"};

}  // namespace

void writeRankingSeed(const std::filesystem::path& target) {
    AtomicOutput output(target);
    try {
        SQLite::Database db(output.temporaryPath().string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        SQLite::Transaction transaction(db);
        db.exec(kCreateTable);
        for (const std::string column : kIndexedColumns) {
            // Each index is named after its table and column, as the game's record layer names them.
            db.exec("CREATE INDEX \"" + std::string(kTable) + "_" + column + "\" ON \"" + kTable + "\" (\"" +
                    column + "\")");
        }
        transaction.commit();
    } catch (const SQLite::Exception& error) {
        throw std::runtime_error("cannot write " + target.string() + ": " + error.what());
    }
    output.commit();
}

}  // namespace bank
