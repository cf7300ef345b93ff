/*
 * Opens a local ranking database through a gamedata working copy and runs the SQL for its table of
 * Ranking records. The constructor keeps the copy's path and takes over its database handle, which
 * the other methods then use. Reads come back sorted by Score and then Time. A failed insert shows
 * in the returned record, whereas removing an unknown id throws.
 */
#include "rankings/data_service_ranking.h"

#include "gamedata/working_copy.h"
#include "platform/runtime/engine.h"
#include "platform/services/log.h"
#include "platform/text/format.h"

namespace rankings {

DataServiceRanking::DataServiceRanking(const std::string& DatabaseName)
    : DataServiceRanking(DatabaseName, platform::Engine::current().files()) {}

DataServiceRanking::DataServiceRanking(const std::string& DatabaseName, platform::Files& files) {
    gamedata::WorkingCopy copy = gamedata::openWorkingCopy(DatabaseName, files);
    path_ = std::move(copy.path);
    _connection = std::move(copy.database);
}

void DataServiceRanking::CreateDB() {
    _connection->dropTable<Ranking>(rankingTable);
    _connection->createTable<Ranking>(rankingTable);
}

std::vector<Ranking> DataServiceRanking::GetRanking() {
    return _connection->query<Ranking>("SELECT * FROM 'Ranking' ORDER BY Score ASC, Time ASC");
}

std::vector<Ranking> DataServiceRanking::GetRanking(std::int32_t d) {
    // d is an integer, so it can go into the SQL text without quoting.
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
    try {
        _connection->insert(rankingTable, record);
    } catch (const core::DatabaseError& error) {
        platform::log::error(error.what());
        // The error is not passed on, so a caller can tell a failed insert by this id alone.
        record.id = 0;
    }
    return record;
}

void DataServiceRanking::RemoveRanking(std::int32_t id) {
    // The row is fetched first so that an unknown id throws instead of passing as a removal.
    auto row = _connection->fetch<Ranking>(rankingTable, id);
    if (!row) throw core::DatabaseError(platform::format("no row {0} in the table Ranking", id));
    _connection->remove(rankingTable, *row);
}

}  // namespace rankings
