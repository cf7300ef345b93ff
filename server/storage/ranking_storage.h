#pragma once
// Where the records live. SQLite serves one machine; PostgreSQL serves a deployment
// that outgrows it. Every statement binds its values as parameters.
#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/api/page_query.h"
#include "server/api/page_result.h"
#include "server/storage/class_records.h"
#include "server/storage/submission.h"

namespace server {

// The database could not be reached or refused a statement.
class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A costly read given up at its limit; the database is fine. `tooCostly`: it did more work
// than any read may, and will again; else it waited too long for its turn and may pass later.
class ReadLimitReached : public StorageError {
public:
    ReadLimitReached(const std::string& what, bool tooCostly) : StorageError(what), tooCostly(tooCostly) {}
    bool tooCostly;
};

// What a read the kept counts and the indexes do not cover may cost before it is given up.
struct ReadLimit {
    // Work of the reading thread (SQLite, which reads in this process).
    std::chrono::milliseconds work{250};
    // From its start, waiting for the processor included.
    std::chrono::milliseconds wall{2000};
};

// Who opens the database. The server keeps it: it brings the tables and triggers up to date
// and copies its journal. An admin command works beside a running server and changes
// neither: it only makes what is missing, and a reading command opens the file read-only.
enum class StorageRole { Server, Admin, AdminReading };

class RankingStorage {
public:
    virtual ~RankingStorage() = default;

    // A counter that every change of the served records moves forward, also changes made
    // by another process on the same database (moderation).
    virtual std::uint64_t revision() = 0;
    // The revision a page query's reply depends on: its board's when the query names one
    // difficulty (writes to other boards leave it), else the whole table's. A page read
    // returns the same kind of revision.
    virtual std::uint64_t revision(const PageQuery& query) = 0;

    // The visible records that match, in the asked order, how many match in all, and the
    // revision of revision(query) they were read at.
    virtual PageResult fetchPage(const PageQuery& query) = 0;
    // fetchPage for a query the kept counts and the indexes do not cover: on connections of
    // its own, so that the game's reads never wait for one, and given up with
    // ReadLimitReached past `limit`.
    virtual PageResult fetchCostlyPage(const PageQuery& query, const ReadLimit& limit) = 0;

    // Stores the batch in one durable transaction: all outcomes, or a StorageError and nothing.
    virtual std::vector<WriteOutcome> storeBatch(const std::vector<Submission>& batch) = 0;

    // Every record, hidden ones too, with an id above `afterId`, by id.
    virtual std::vector<RankingRecord> listRecords(std::int64_t afterId, int limit) = 0;

    // False when there is no record with that id.
    virtual bool setHidden(std::int64_t id, bool hidden) = 0;

    // Classes. Codes are in stored form (see class_code.h); every change moves the revision.
    // Creates the class with its settings (stored at revision 1) and the hash of its
    // teacher's token (see teacher_token.h); false when a class already has the code.
    virtual bool createClass(const std::string& code, const std::string& name, const core::ClassSettings& settings,
                             const std::string& tokenHash) = 0;
    // Every class, oldest first, with its count of results.
    virtual std::vector<ClassInfo> listClasses() = 0;
    // False when no class has the code; closing a closed class changes nothing.
    virtual bool closeClass(const std::string& code) = 0;
    // False when no class has the code; reopening an open class changes nothing.
    virtual bool reopenClass(const std::string& code) = 0;
    // The class and its visible results (without their answer lines), or nothing when no
    // class has the code.
    virtual std::optional<ClassSnapshot> classSnapshot(const std::string& code) = 0;
    // Replaces the teacher's token hash: the old token stops working. False when no class has the code.
    virtual bool setTeacherToken(const std::string& code, const std::string& tokenHash) = 0;
    // The class whose teacher's token has this hash, compared in constant time.
    virtual std::optional<std::string> classCodeForToken(const std::string& tokenHash) = 0;
    // Stores the groups, difficulty, levels and questions of `settings`; the revision is the
    // stored one plus one, whatever `settings` says. False when no class has the code.
    virtual bool setClassSettings(const std::string& code, const core::ClassSettings& settings) = 0;
    // The class's visible results with their answer lines and what they add up to (see
    // class_report.h), read in one snapshot; nothing when no class has the code.
    virtual std::optional<ClassReport> classReport(const std::string& code) = 0;
};

}  // namespace server
