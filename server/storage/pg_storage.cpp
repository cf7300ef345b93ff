#include "server/storage/pg_storage.h"

#include <chrono>

#include "core/ranking_schema.h"

#include "server/storage/sql_builder.h"

namespace server {

namespace {

// Any fixed number; it only keeps two processes from creating the tables at once.
constexpr const char* kSchemaLock = "SELECT pg_advisory_xact_lock(872023)";

// After the game's "Ranking" table and its indexes: the server's columns and tables.
constexpr const char* kCreateSchema = R"(
ALTER TABLE "Ranking" ADD COLUMN IF NOT EXISTS hidden INTEGER NOT NULL DEFAULT 0;
ALTER TABLE "Ranking" ADD COLUMN IF NOT EXISTS received_at BIGINT NOT NULL DEFAULT 0;
CREATE INDEX IF NOT EXISTS "Ranking_board" ON "Ranking" ("Dificulty", "Score", "Time");
CREATE TABLE IF NOT EXISTS idempotency_keys (
  key TEXT PRIMARY KEY, record_id BIGINT NOT NULL, fingerprint TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS revision (id INTEGER PRIMARY KEY CHECK (id = 1), value BIGINT NOT NULL);
INSERT INTO revision (id, value) VALUES (1, 0) ON CONFLICT (id) DO NOTHING;
)";

constexpr const char* kSelectRevision = "SELECT value FROM revision WHERE id = 1";
constexpr const char* kBumpRevision = "UPDATE revision SET value = value + 1 WHERE id = 1";
// A keyed post in one round trip: the record and its key are stored only when the key
// is new; otherwise the first record's id and fields come back.
constexpr const char* kInsertKeyed = R"(
WITH existing AS (SELECT record_id, fingerprint FROM idempotency_keys WHERE key = $9),
inserted AS (
  INSERT INTO "Ranking" ("user", institute, country, "Score", "Time", "Dificulty", ratio, received_at)
  SELECT $1, $2, $3, $4::integer, $5::integer, $6::integer, $7, $8::bigint
  WHERE NOT EXISTS (SELECT 1 FROM existing) RETURNING id),
keyed AS (
  INSERT INTO idempotency_keys (key, record_id, fingerprint) SELECT $9, id, $10 FROM inserted)
SELECT (SELECT id FROM inserted), (SELECT record_id FROM existing), (SELECT fingerprint FROM existing))";
constexpr const char* kInsertRecord =
    R"(INSERT INTO "Ranking" ("user", institute, country, "Score", "Time", "Dificulty", ratio, received_at) )"
    "VALUES ($1, $2, $3, $4, $5, $6, $7, $8) RETURNING id";
constexpr const char* kSetHidden = R"(UPDATE "Ranking" SET hidden = $1 WHERE id = $2)";
constexpr const char* kListRecords =
    R"(SELECT id, "user", institute, country, "Score", "Time", "Dificulty", ratio, hidden, received_at )"
    R"(FROM "Ranking" WHERE id > $1 ORDER BY id LIMIT $2)";

std::int64_t nowSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// Rolls back unless committed, so a failed statement leaves the connection usable.
class PgTransaction {
public:
    PgTransaction(PgConnection& connection, const char* begin) : connection_(connection) { connection_.begin(begin); }
    ~PgTransaction() {
        if (!done_) connection_.rollback();
    }
    PgTransaction(const PgTransaction&) = delete;
    PgTransaction& operator=(const PgTransaction&) = delete;
    void commit() {
        connection_.commit();
        done_ = true;
    }

private:
    PgConnection& connection_;
    bool done_ = false;
};

RankingRecord readRecord(const PgResult& rows, int row) {
    RankingRecord record;
    record.id = pgInteger(rows, row, 0);
    record.fields.user = pgText(rows, row, 1);
    record.fields.institute = pgText(rows, row, 2);
    record.fields.country = pgText(rows, row, 3);
    record.fields.score = static_cast<std::int32_t>(pgInteger(rows, row, 4));
    record.fields.time = static_cast<std::int32_t>(pgInteger(rows, row, 5));
    record.fields.dificulty = static_cast<std::int32_t>(pgInteger(rows, row, 6));
    record.fields.ratio = pgNullableText(rows, row, 7);
    record.hidden = pgInteger(rows, row, 8) != 0;
    record.receivedAt = pgInteger(rows, row, 9);
    return record;
}

std::vector<PgParam> textParams(const std::vector<SqlParam>& params) {
    std::vector<PgParam> out;
    out.reserve(params.size());
    for (const auto& p : params) out.emplace_back(p.isInteger ? std::to_string(p.integer) : p.text);
    return out;
}

std::unique_ptr<PgConnection> openReader(const std::string& url) {
    auto connection = std::make_unique<PgConnection>(url);
    connection->prepare("revision", kSelectRevision);
    connection->prepare("list", kListRecords);
    return connection;
}

std::uint64_t readRevision(PgConnection& connection) {
    PgResult result = connection.execPrepared("revision", {});
    if (pgRows(result) != 1) throw StorageError("the revision row is missing");
    return static_cast<std::uint64_t>(pgInteger(result, 0, 0));
}

}  // namespace

PgStorage::PgStorage(const std::string& url, int readConnections) {
    writer_ = std::make_unique<PgConnection>(url);
    {
        PgTransaction transaction(*writer_, "BEGIN");
        writer_->execScript(kSchemaLock);
        for (const std::string& statement : core::rankingTableStatements(core::SqlDialect::PostgreSQL)) {
            writer_->execScript(statement);
        }
        writer_->execScript(kCreateSchema);
        transaction.commit();
    }
    writer_->prepare("insert_keyed", kInsertKeyed);
    writer_->prepare("insert_record", kInsertRecord);
    writer_->prepare("bump", kBumpRevision);
    writer_->prepare("set_hidden", kSetHidden);
    for (int i = 0; i < readConnections; ++i) readers_.add(openReader(url));
}

PgStorage::~PgStorage() = default;

std::uint64_t PgStorage::revision() {
    auto reader = readers_.acquire();
    return readRevision(*reader);
}

PageResult PgStorage::fetchPage(const PageQuery& query) {
    auto reader = readers_.acquire();
    PageResult result;
    // One snapshot for the revision, the rows and the count.
    PgTransaction snapshot(*reader, "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
    result.revision = readRevision(*reader);
    SqlStatement select = pageSelect(query, SqlDialect::Postgres);
    PgResult rows = reader->exec(select.text, textParams(select.params));
    for (int row = 0; row < pgRows(rows); ++row) result.records.push_back(readRecord(rows, row));
    SqlStatement count = pageCount(query, SqlDialect::Postgres);
    PgResult counted = reader->exec(count.text, textParams(count.params));
    result.total = pgInteger(counted, 0, 0);
    snapshot.commit();
    return result;
}

std::vector<WriteOutcome> PgStorage::storeBatch(const std::vector<Submission>& batch) {
    std::lock_guard lock(writeMutex_);
    std::vector<WriteOutcome> outcomes;
    outcomes.reserve(batch.size());
    const std::string now = std::to_string(nowSeconds());
    PgTransaction transaction(*writer_, "BEGIN");
    bool changed = false;
    for (const auto& submission : batch) {
        const NewRecord& r = submission.record;
        std::vector<PgParam> params = {r.user, r.institute, r.country, std::to_string(r.score), std::to_string(r.time),
                                       std::to_string(r.dificulty), r.ratio, now};
        if (!submission.idempotencyKey) {
            PgResult inserted = writer_->execPrepared("insert_record", params);
            outcomes.push_back({WriteStatus::Created, pgInteger(inserted, 0, 0)});
            changed = true;
            continue;
        }
        const std::string fingerprint = recordFingerprint(r);
        params.emplace_back(*submission.idempotencyKey);
        params.emplace_back(fingerprint);
        PgResult row = writer_->execPrepared("insert_keyed", params);
        if (pgNullableText(row, 0, 0)) {
            outcomes.push_back({WriteStatus::Created, pgInteger(row, 0, 0)});
            changed = true;
        } else {
            const bool same = pgText(row, 0, 2) == fingerprint;
            outcomes.push_back({same ? WriteStatus::Repeated : WriteStatus::KeyConflict, pgInteger(row, 0, 1)});
        }
    }
    if (changed) writer_->execPrepared("bump", {});
    transaction.commit();
    return outcomes;
}

std::vector<RankingRecord> PgStorage::listRecords(std::int64_t afterId, int limit) {
    auto reader = readers_.acquire();
    PgResult rows = reader->execPrepared("list", {std::to_string(afterId), std::to_string(limit)});
    std::vector<RankingRecord> records;
    for (int row = 0; row < pgRows(rows); ++row) records.push_back(readRecord(rows, row));
    return records;
}

bool PgStorage::setHidden(std::int64_t id, bool hidden) {
    std::lock_guard lock(writeMutex_);
    PgTransaction transaction(*writer_, "BEGIN");
    PgResult updated = writer_->execPrepared("set_hidden", {hidden ? "1" : "0", std::to_string(id)});
    const bool found = pgAffected(updated) > 0;
    if (found) writer_->execPrepared("bump", {});
    transaction.commit();
    return found;
}

}  // namespace server
