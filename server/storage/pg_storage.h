#pragma once
// Records in PostgreSQL, for deployments that outgrow one machine. Commits are
// synchronous, so a stored record is on disk before the client hears of it.
#include <memory>
#include <mutex>
#include <string>

#include "server/storage/connection_pool.h"
#include "server/storage/pg_connection.h"
#include "server/storage/ranking_storage.h"

namespace server {

class PgStorage : public RankingStorage {
public:
    // `url` is a libpq connection string or postgresql:// address; the tables are created
    // in the session's first schema when missing.
    // An admin role leaves a schema that is there as it is: replacing the trigger would lock
    // the table under the running servers.
    PgStorage(const std::string& url, int readConnections, StorageRole role = StorageRole::Server);
    ~PgStorage() override;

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
    // Runs `change` in a write transaction and moves the revision when it says it changed something.
    template <class Change>
    bool changeClass(Change&& change);
    // The class and its visible results in one snapshot, with their answer lines when asked.
    std::optional<ClassSnapshot> readSnapshot(const std::string& code, bool withAnswers);

    std::mutex writeMutex_;
    std::unique_ptr<PgConnection> writer_;
    ConnectionPool<PgConnection> readers_;
    ConnectionPool<PgConnection> costlyReaders_;
};

}  // namespace server
