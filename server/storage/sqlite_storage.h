#pragma once
// Records in one SQLite file: one writer connection, a few reader connections, WAL
// journal and a full sync on every commit, so a stored record survives a power cut.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "server/storage/connection_pool.h"
#include "server/storage/ranking_storage.h"

struct sqlite3;

namespace SQLite {
class Database;
}

namespace server {

class SqliteStorage : public RankingStorage {
public:
    // Creates the file and its tables when missing; a file of the game's own ranking
    // stores is taken as it is and gains the server's columns.
    // An admin role changes no trigger and copies no journal; AdminReading opens read-only.
    SqliteStorage(const std::string& path, int readConnections, StorageRole role = StorageRole::Server);
    ~SqliteStorage() override;

    std::uint64_t revision() override;
    std::uint64_t revision(const PageQuery& query) override;
    PageResult fetchPage(const PageQuery& query) override;
    PageResult fetchCostlyPage(const PageQuery& query, const ReadLimit& limit) override;
    std::vector<WriteOutcome> storeBatch(const std::vector<Submission>& batch) override;
    std::vector<RankingRecord> listRecords(std::int64_t afterId, int limit) override;
    bool setHidden(std::int64_t id, bool hidden) override;
    bool createClass(const std::string& code, const std::string& name, const core::ClassSettings& settings,
                     const std::string& tokenHash) override;
    std::vector<ClassInfo> listClasses() override;
    bool closeClass(const std::string& code) override;
    bool reopenClass(const std::string& code) override;
    std::optional<ClassSnapshot> classSnapshot(const std::string& code) override;
    bool setTeacherToken(const std::string& code, const std::string& tokenHash) override;
    std::optional<std::string> classCodeForToken(const std::string& tokenHash) override;
    bool setClassSettings(const std::string& code, const core::ClassSettings& settings) override;
    std::optional<ClassReport> classReport(const std::string& code) override;

private:
    struct Reader;
    struct WriterStatements;

    // Copies the journal back into the database file on its own connection, so a
    // commit never waits for a checkpoint and its extra flush.
    void checkpointLoop(const std::string& path);
    // Runs `change` in a write transaction and moves the revision when it says it changed something.
    template <class Change>
    bool changeClass(Change&& change);
    // A one-statement change of the class's row: the statement binds `value` (when given), then the code.
    bool updateClass(const char* sql, const std::string& code, const std::optional<std::string>& value);
    // After each commit of the writer, with the write lock held.
    void noteWrite();
    // The journal's length in pages after a commit of the writer connection.
    static int onCommit(void* self, sqlite3* db, const char* name, int pages);

    std::mutex writeMutex_;
    std::unique_ptr<SQLite::Database> writer_;
    std::unique_ptr<WriterStatements> statements_;
    ConnectionPool<Reader> readers_;
    ConnectionPool<Reader> costlyReaders_;
    std::mutex checkpointMutex_;
    std::condition_variable checkpointWake_;
    // Written under the write lock, read by the writer.
    int journalPages_ = 0;
    // The journal's length when the checkpointer was last woken.
    int copiedAt_ = 0;
    bool written_ = false;
    // False for a file read as it lies that no server with class settings has opened yet.
    bool classSettings_ = true;
    bool copyNow_ = false;
    bool stopping_ = false;
    std::thread checkpointer_;
};

}  // namespace server
