/*
 * Keeps ranking rows in one SQLite table, reached through a working copy that the constructor
 * opens. The table's expected shape is built from the record type and goes along with the opening,
 * together with the function that creates the table. The connection opened there serves every
 * later read and write, and the flags taken from the copy tell callers whether a row will last.
 */
#include "rankings/data_service_ranking.h"

#include "gamedata/store_files.h"
#include "gamedata/working_copy.h"
#include "platform/runtime/engine.h"
#include "platform/services/log.h"
#include "platform/text/format.h"

namespace rankings {

DataServiceRanking::DataServiceRanking(const std::string& DatabaseName)
    : DataServiceRanking(DatabaseName, platform::Engine::current().files()) {}

namespace {

// A ranking store holds the table "Ranking" with every column of the record. The leaderboard
// copy is a cache of the server's pages: one that cannot be written is replaced as well.
core::StoreShape rankingShape(const std::string& name) {
    std::vector<std::string> columns;
    // Column names come from the record's own layout, so a field added to Ranking is expected in
    // the file too.
    for (const core::FieldInfo& field : core::recordLayout<Ranking>().fields) columns.push_back(field.name);
    // The file name alone selects the cache treatment; any other name gets the rules of a store
    // whose rows matter.
    const bool cache = name == gamedata::files::leaderboardCopy;
    return {cache ? "Leaderboard copy" : "Ranking store", {{rankingTable, columns}}, core::Writes::Game, cache,
            [](core::Database& db) { db.createTable<Ranking>(rankingTable); }};
}

}  // namespace

DataServiceRanking::DataServiceRanking(const std::string& DatabaseName, platform::Files& files) {
    gamedata::WorkingCopy copy = gamedata::openWorkingCopy(DatabaseName, rankingShape(DatabaseName), files);
    path_ = std::move(copy.path);
    _connection = std::move(copy.database);
    persistent_ = copy.persistent;
    writable_ = copy.writable;
}

void DataServiceRanking::CreateDB() {
    // One transaction: a kill between the drop and the create would leave a store without
    // its table.
    _connection->replaceTable<Ranking>(rankingTable);
}

std::vector<Ranking> DataServiceRanking::GetRanking() {
    // Time only breaks ties: 125 points in 9050 come before 125 in 9100, and both after 90 points
    // in any time.
    return _connection->query<Ranking>("SELECT * FROM 'Ranking' ORDER BY Score ASC, Time ASC");
}

std::vector<Ranking> DataServiceRanking::GetRanking(std::int32_t d) {
    return _connection->query<Ranking>(
        platform::format("SELECT * FROM 'Ranking' WHERE Dificulty = {0} ORDER BY Score ASC, Time ASC", d));
}

std::int32_t DataServiceRanking::Count() { return static_cast<std::int32_t>(_connection->count(rankingTable)); }

Ranking DataServiceRanking::CreateRanking(const std::string& U, const std::string& I, const std::string& C,
                                          std::int32_t S, std::int32_t T, std::int32_t D, const std::string& R) {
    Ranking record;
    record.user = U;
    record.institute = I;
    record.country = C;
    record.Score = S;
    record.Time = T;
    record.Dificulty = D;
    record.ratio = R;
    // Only database errors are absorbed here. The seven values stay in the returned record, so the
    // id is the one sign that nothing was stored.
    try {
        _connection->insert(rankingTable, record);
    } catch (const core::DatabaseError& error) {
        platform::log::error(error.what());
        record.id = 0;
    }
    return record;
}

void DataServiceRanking::RemoveRanking(std::int32_t id) {
    // The row is fetched first so that an unknown id raises an error instead of passing as a
    // delete of nothing.
    auto row = _connection->fetch<Ranking>(rankingTable, id);
    if (!row) throw core::DatabaseError(platform::format("no row {0} in the table Ranking", id));
    _connection->remove(rankingTable, *row);
}

}  // namespace rankings
