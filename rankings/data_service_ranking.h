#pragma once
// One local ranking store: a SQLite file of the writable data folder with the table
// "Ranking", provisioned from its packaged seed the first time it is opened on a device.
// The screen opens two: the send queue and the leaderboard copy.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/sql/database.h"
#include "rankings/ranking.h"

namespace platform {
class Files;
}

namespace rankings {

class DataServiceRanking {
public:
    // Uses the running engine's files.
    explicit DataServiceRanking(const std::string& DatabaseName);
    DataServiceRanking(const std::string& DatabaseName, platform::Files& files);

    // Drops the table and creates it again, empty, with its six indexes, in one transaction.
    void CreateDB();
    // Every row, by Score, then Time, ascending.
    std::vector<Ranking> GetRanking();
    // The rows of one difficulty, in the same order.
    std::vector<Ranking> GetRanking(std::int32_t d);
    std::int32_t Count();
    // Inserts one row. A database error is logged and the record comes back with id 0.
    Ranking CreateRanking(const std::string& U, const std::string& I, const std::string& C, std::int32_t S,
                          std::int32_t T, std::int32_t D, const std::string& R);
    // The same for a record held already: its seven values, under a new id.
    Ranking CreateRanking(const Ranking& r) {
        return CreateRanking(r.user, r.institute, r.country, r.Score, r.Time, r.Dificulty, r.ratio);
    }
    // Deletes the row with this key; a key without a row is a DatabaseError.
    void RemoveRanking(std::int32_t id);

    const std::string& path() const { return path_; }
    core::Database& database() { return *_connection; }
    // False when the file could not be used and the store lives in memory for this run: what
    // goes into it is gone when the game ends.
    bool persistent() const { return persistent_; }
    // False when nothing can be stored in it (a read-only file); a store in memory takes writes.
    bool writable() const { return writable_; }
    // Whether a result put into it now is still there on the next start.
    bool durable() const { return persistent_ && writable_; }

private:
    std::string path_;
    bool persistent_ = false;
    bool writable_ = false;
    std::unique_ptr<core::Database> _connection;
};

}  // namespace rankings
