/*
 * Stores rankings, classes and answers in PostgreSQL. Writes share one connection under
 * writeMutex_, and each runs in a transaction that also raises the global revision when something
 * changed. Reads borrow pooled connections, and those made of several statements run in one
 * repeatable-read snapshot, so rows, counts and revision agree. The constructor completes the
 * schema before it prepares statements or opens readers, because those statements name its tables.
 * Query texts and row readers are tied by column position, so a changed column list needs a change
 * in its reader.
 */
#include "server/storage/pg_storage.h"

#include <openssl/crypto.h>

#include <chrono>

#include "server/storage/class_report.h"
#include "server/storage/ranking_table.h"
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
CREATE INDEX IF NOT EXISTS "Ranking_listed" ON "Ranking" ("Dificulty", "Score", "Time", id)
  WHERE hidden = 0 AND ratio IS NOT NULL;
CREATE TABLE IF NOT EXISTS idempotency_keys (
  key TEXT PRIMARY KEY, record_id BIGINT NOT NULL, fingerprint TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS revision (id INTEGER PRIMARY KEY CHECK (id = 1), value BIGINT NOT NULL);
INSERT INTO revision (id, value) VALUES (1, 0) ON CONFLICT (id) DO NOTHING;
CREATE TABLE IF NOT EXISTS classes (
  code TEXT PRIMARY KEY, name TEXT NOT NULL, created_at BIGINT NOT NULL, closed_at BIGINT);
CREATE TABLE IF NOT EXISTS result_details (record_id BIGINT PRIMARY KEY, class_code TEXT, topics TEXT);
CREATE INDEX IF NOT EXISTS result_details_class ON result_details (class_code);
)";

// What class settings, teachers' links and answers added, for a database an older server
// made. The answers table is made last: an admin command that finds it knows the rest is there.
constexpr const char* kHasAnswers = "SELECT to_regclass('result_answers') IS NOT NULL";
// Each statement does nothing when its object is there, so this can run on an old or a current
// database. The unique index admits many NULLs, so classes without a token do not collide. A NULL
// choice is a question left unanswered.
constexpr const char* kCreateClassSchema = R"(
ALTER TABLE classes ADD COLUMN IF NOT EXISTS settings TEXT;
ALTER TABLE classes ADD COLUMN IF NOT EXISTS teacher_token TEXT;
CREATE UNIQUE INDEX IF NOT EXISTS classes_teacher_token ON classes (teacher_token);
CREATE TABLE IF NOT EXISTS result_answers (
  record_id BIGINT NOT NULL, position INTEGER NOT NULL, question_id INTEGER NOT NULL,
  choice TEXT, is_right BOOLEAN NOT NULL, PRIMARY KEY (record_id, position));
)";

// How many records each board (difficulty) shows, and a revision per board, kept by a
// trigger in the transaction of every insert, hide, unhide or delete, whoever makes it.
// Records without a difficulty count under a key no 32-bit difficulty has.
constexpr const char* kHasBoards = "SELECT to_regclass('ranking_boards') IS NOT NULL";
// Has no IF NOT EXISTS, so it may run only after kHasBoards says no, under the schema lock. The
// key for a missing difficulty lies below -2147483648, the least 32-bit value. Boards that have
// records start at revision 1; the others get a row with their first record.
constexpr const char* kCreateBoards = R"(
CREATE TABLE ranking_boards (
  board BIGINT PRIMARY KEY, visible BIGINT NOT NULL DEFAULT 0,
  listed BIGINT NOT NULL DEFAULT 0, revision BIGINT NOT NULL DEFAULT 0);
INSERT INTO ranking_boards (board, visible, listed, revision)
  SELECT COALESCE("Dificulty", -4294967296), COUNT(*) FILTER (WHERE hidden = 0),
         COUNT(*) FILTER (WHERE hidden = 0 AND ratio IS NOT NULL), 1
  FROM "Ranking" GROUP BY 1;
)";
// An update counts as taking the old row out and putting the new one in, so a changed difficulty
// corrects both boards. Hiding a visible record with a ratio takes 1 from visible and listed, adds
// 0 back, and raises the revision by 2. The return value of an AFTER row trigger is ignored, hence
// NULL.
constexpr const char* kCreateBoardTrigger = R"(
CREATE OR REPLACE FUNCTION ranking_boards_count() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP IN ('UPDATE', 'DELETE') THEN
    UPDATE ranking_boards SET visible = visible - (OLD.hidden = 0)::int,
      listed = listed - (OLD.hidden = 0 AND OLD.ratio IS NOT NULL)::int, revision = revision + 1
    WHERE board = COALESCE(OLD."Dificulty", -4294967296);
  END IF;
  IF TG_OP IN ('INSERT', 'UPDATE') THEN
    INSERT INTO ranking_boards AS b (board, visible, listed, revision)
      VALUES (COALESCE(NEW."Dificulty", -4294967296), (NEW.hidden = 0)::int,
              (NEW.hidden = 0 AND NEW.ratio IS NOT NULL)::int, 1)
      ON CONFLICT (board) DO UPDATE SET visible = b.visible + EXCLUDED.visible,
        listed = b.listed + EXCLUDED.listed, revision = b.revision + 1;
  END IF;
  RETURN NULL;
END $$;
CREATE OR REPLACE TRIGGER ranking_boards_count AFTER INSERT OR UPDATE OR DELETE ON "Ranking"
  FOR EACH ROW EXECUTE FUNCTION ranking_boards_count();
ANALYZE "Ranking";
)";

constexpr const char* kSelectRevision = "SELECT value FROM revision WHERE id = 1";
// The update locks the single row until the commit, so writers in other processes raise the value
// one after another and no step is lost.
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
// The trigger on the table corrects the board's counts in the same transaction, so nothing else
// has to be updated here.
constexpr const char* kSetHidden = R"(UPDATE "Ranking" SET hidden = $1 WHERE id = $2)";
constexpr const char* kFindKey = "SELECT record_id, fingerprint FROM idempotency_keys WHERE key = $1";
// Held until the commit, so a class cannot close between this check and the insert.
constexpr const char* kClassOpen = "SELECT closed_at IS NULL, settings FROM classes WHERE code = $1 FOR SHARE";
// The record id is not a foreign key, so a details row can outlast its record; the class queries
// join the record to leave such rows out.
constexpr const char* kInsertDetails =
    "INSERT INTO result_details (record_id, class_code, topics) VALUES ($1::bigint, $2, $3)";
// Every answer of one result in one statement: the ids, letters ("-" for none) and right
// marks as three arrays of the same length.
constexpr const char* kInsertAnswers = R"(
INSERT INTO result_answers (record_id, position, question_id, choice, is_right)
  SELECT $1::bigint, a.n - 1, a.q, NULLIF(a.c, '-'), a.r = 1
  FROM unnest($2::integer[], $3::text[], $4::integer[]) WITH ORDINALITY AS a(q, c, r, n))";
// Ends after the table's alias so that a caller can add its own WHERE or ORDER BY. The count is
// taken from the details rows and therefore includes hidden results.
constexpr const char* kClassColumns =
    "SELECT c.code, c.name, c.created_at, c.closed_at, "
    "(SELECT COUNT(*) FROM result_details d WHERE d.class_code = c.code), c.settings FROM classes c ";
// A code already in use touches no row instead of failing, which createClass reports as false.
constexpr const char* kInsertClass =
    "INSERT INTO classes (code, name, created_at, settings, teacher_token) VALUES ($1, $2, $3::bigint, $4, $5) "
    "ON CONFLICT (code) DO NOTHING";
// The test for NULL keeps the first closing time when a class is closed twice, and leaves the
// revision alone the second time.
constexpr const char* kCloseClass =
    "UPDATE classes SET closed_at = $1::bigint WHERE code = $2 AND closed_at IS NULL";
constexpr const char* kReopenClass = "UPDATE classes SET closed_at = NULL WHERE code = $1 AND closed_at IS NOT NULL";
constexpr const char* kClassExists = "SELECT 1 FROM classes WHERE code = $1";
// The row lock keeps the settings from changing between this read and the update that follows. It
// also waits for a batch that holds the class under FOR SHARE.
constexpr const char* kClassSettingsForUpdate = "SELECT settings FROM classes WHERE code = $1 FOR UPDATE";
constexpr const char* kSetClassSettings = "UPDATE classes SET settings = $1 WHERE code = $2";
constexpr const char* kSetTeacherToken = "UPDATE classes SET teacher_token = $1 WHERE code = $2";
constexpr const char* kClassForToken = "SELECT code, teacher_token FROM classes WHERE teacher_token = $1";
// The order by record and position is needed: readAnswers walks these rows beside the results and
// takes neighbouring rows as one result.
constexpr const char* kClassAnswers =
    R"(SELECT a.record_id, a.question_id, a.choice, a.is_right FROM result_details d )"
    R"(JOIN "Ranking" r ON r.id = d.record_id JOIN result_answers a ON a.record_id = d.record_id )"
    "WHERE d.class_code = $1 AND r.hidden = 0 ORDER BY a.record_id, a.position";
// The first ten columns are those readRecord expects, and topics follows as column 10. Sorting by
// id serves both readAnswers and the report, which lists the oldest first.
constexpr const char* kClassResults =
    R"(SELECT r.id, r."user", r.institute, r.country, r."Score", r."Time", r."Dificulty", r.ratio, r.hidden, )"
    R"(r.received_at, d.topics FROM result_details d JOIN "Ranking" r ON r.id = d.record_id )"
    "WHERE d.class_code = $1 AND r.hidden = 0 ORDER BY r.id";
// Pages by id instead of offset: the caller passes the last id it got, so records stored meanwhile
// do not shift the pages. Hidden records are listed too.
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
    // If begin throws, the object was never built and its destructor does not run, so no rollback
    // is sent for a transaction that did not start.
    PgTransaction(PgConnection& connection, const char* begin) : connection_(connection) { connection_.begin(begin); }
    ~PgTransaction() {
        if (!done_) connection_.rollback();
    }
    PgTransaction(const PgTransaction&) = delete;
    PgTransaction& operator=(const PgTransaction&) = delete;
    void commit() {
        connection_.commit();
        // Set only after the commit returns; a commit that throws still leads to the rollback.
        done_ = true;
    }

private:
    PgConnection& connection_;
    bool done_ = false;
};

// The queries whose rows come here must select the same ten columns first, in this order; columns
// after them are left to the caller.
RankingRecord readRecord(const PgResult& rows, int row) {
    RankingRecord record;
    record.id = pgInteger(rows, row, 0);
    record.fields.user = pgText(rows, row, 1);
    record.fields.institute = pgText(rows, row, 2);
    record.fields.country = pgText(rows, row, 3);
    record.fields.score = static_cast<std::int32_t>(pgInteger(rows, row, 4));
    record.fields.time = static_cast<std::int32_t>(pgInteger(rows, row, 5));
    // A record stored without a difficulty has NULL here and reads as 0.
    record.fields.dificulty = static_cast<std::int32_t>(pgInteger(rows, row, 6));
    record.fields.ratio = pgNullableText(rows, row, 7);
    record.hidden = pgInteger(rows, row, 8) != 0;
    record.receivedAt = pgInteger(rows, row, 9);
    return record;
}

ClassInfo readClass(const PgResult& rows, int row) {
    ClassInfo info;
    info.code = pgText(rows, row, 0);
    info.name = pgText(rows, row, 1);
    info.createdAt = pgInteger(rows, row, 2);
    // Tested for NULL first because pgInteger turns NULL into 0, which would make an open class
    // look closed at the epoch.
    if (pgNullableText(rows, row, 3)) info.closedAt = pgInteger(rows, row, 3);
    info.results = pgInteger(rows, row, 4);
    info.settings = storedClassSettings(pgNullableText(rows, row, 5));
    return info;
}

// A PostgreSQL array literal of whole numbers or of one-character words.
template <class Item, class Text>
std::string arrayLiteral(const std::vector<Item>& items, Text&& text) {
    // The ids 101 and 302 become "{101,302}", and an empty list becomes "{}". Items are not
    // quoted, so they must hold no comma, brace, quote or space.
    std::string out = "{";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) out += ',';
        out += text(items[i]);
    }
    return out + '}';
}

void insertAnswers(PgConnection& writer, std::int64_t id, const std::vector<core::QuestionAnswer>& answers) {
    using Answer = core::QuestionAnswer;
    // For 101 answered a and right, then 302 unanswered, the arrays are {101,302}, {a,-} and
    // {1,0}. The query turns "-" into NULL and numbers the rows from 0 in the order of the vector.
    writer.execPrepared(
        "insert_answers",
        {std::to_string(id), arrayLiteral(answers, [](const Answer& a) { return std::to_string(a.questionId); }),
         arrayLiteral(answers, [](const Answer& a) { return std::string(1, a.choice == 0 ? '-' : a.choice); }),
         arrayLiteral(answers, [](const Answer& a) { return std::string(a.right ? "1" : "0"); })});
}

// Each result's answer rows as its answer lines; both come by record id.
void readAnswers(PgConnection& reader, const std::string& code, std::vector<ClassResult>& results) {
    // Needs results sorted by id and, to match them, the same snapshot they were read in.
    PgResult rows = reader.exec(kClassAnswers, {code});
    std::size_t next = 0;
    // The row is advanced by the inner loop, which takes all rows of one record; it passes at
    // least one each time, so the outer loop ends.
    for (int row = 0; row < pgRows(rows);) {
        const std::int64_t id = pgInteger(rows, row, 0);
        std::vector<core::QuestionAnswer> answers;
        for (; row < pgRows(rows) && pgInteger(rows, row, 0) == id; ++row) {
            const auto choice = pgNullableText(rows, row, 2);
            answers.push_back({static_cast<std::int32_t>(pgInteger(rows, row, 1)),
                               choice && choice->size() == 1 ? (*choice)[0] : '\0', pgText(rows, row, 3) == "t"});
        }
        while (next < results.size() && results[next].record.id < id) ++next;
        // Rows whose record is not among the results are passed over, and a result without rows
        // keeps no answers, which the report tells apart from a text.
        if (next < results.size() && results[next].record.id == id) results[next].answers = core::formatAnswers(answers);
    }
}

std::vector<PgParam> textParams(const std::vector<SqlParam>& params) {
    std::vector<PgParam> out;
    out.reserve(params.size());
    for (const auto& p : params) out.emplace_back(p.isInteger ? std::to_string(p.integer) : p.text);
    return out;
}

// Prepared by name through the connection, so both statements come back after a reconnect.
std::unique_ptr<PgConnection> openReader(const std::string& url) {
    auto connection = std::make_unique<PgConnection>(url);
    connection->prepare("revision", kSelectRevision);
    connection->prepare("list", kListRecords);
    return connection;
}

// Connections for the reads the counts and indexes do not cover, one per thread that runs them.
constexpr int kCostlyReaders = 2;

// One snapshot for the revision, the rows and the count; `timeout` bounds each statement.
PageResult readPage(PgConnection& reader, const PageQuery& query, std::optional<std::chrono::milliseconds> timeout) {
    PageResult result;
    PgTransaction snapshot(reader, "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
    // LOCAL ends with the transaction, so the connection goes back to its pool without the limit.
    // A number without a unit is milliseconds. Each of the statements below gets the full time, so
    // a page may take longer than one timeout in all.
    if (timeout) reader.execScript("SET LOCAL statement_timeout = " + std::to_string(timeout->count()));
    SqlStatement revision = pageRevision(query, SqlDialect::Postgres);
    // The first query fixes the snapshot. A write committed after it is missing from the revision,
    // the rows and the count alike, so a page is never labelled with a revision it does not show.
    result.revision =
        static_cast<std::uint64_t>(pgInteger(reader.execCached(revision.text, textParams(revision.params)), 0, 0));
    SqlStatement select = pageSelect(query, SqlDialect::Postgres);
    PgResult rows = reader.execCached(select.text, textParams(select.params));
    for (int row = 0; row < pgRows(rows); ++row) result.records.push_back(readRecord(rows, row));
    SqlStatement count = pageCount(query, SqlDialect::Postgres);
    PgResult counted = reader.execCached(count.text, textParams(count.params));
    result.total = pgInteger(counted, 0, 0);
    snapshot.commit();
    return result;
}

std::uint64_t readRevision(PgConnection& connection) {
    PgResult result = connection.execPrepared("revision", {});
    // A missing row is an error here, since pgInteger would otherwise pass it off as revision 0.
    if (pgRows(result) != 1) throw StorageError("the revision row is missing");
    return static_cast<std::uint64_t>(pgInteger(result, 0, 0));
}

}  // namespace

PgStorage::PgStorage(const std::string& url, int readConnections, StorageRole role) {
    writer_ = std::make_unique<PgConnection>(url);
    // A server goes through the whole schema at each start, which also renews the trigger
    // function. Other roles do so only when the boards table is missing.
    const bool current = role != StorageRole::Server && pgText(writer_->exec(kHasBoards), 0, 0) == "t";
    if (current && pgText(writer_->exec(kHasAnswers), 0, 0) != "t") {
        // An admin command on a database no newer server has opened yet: only what is missing,
        // and no trigger replaced under the running servers.
        PgTransaction transaction(*writer_, "BEGIN");
        writer_->execScript(kSchemaLock);
        writer_->execScript(kCreateClassSchema);
        transaction.commit();
    }
    if (!current) {
        // PostgreSQL can roll back schema changes, so a failure at any step leaves the database as
        // it was.
        PgTransaction transaction(*writer_, "BEGIN");
        // Taken before the check for the boards table: a second process waits here until the first
        // commits, then finds the table and does not create it again. The lock is released with
        // the transaction.
        writer_->execScript(kSchemaLock);
        for (const std::string& statement : serverRankingTable(core::SqlDialect::PostgreSQL)) {
            writer_->execScript(statement);
        }
        writer_->execScript(kCreateSchema);
        // A database from before the counts gets them once, from its records.
        if (pgText(writer_->exec(kHasBoards), 0, 0) != "t") writer_->execScript(kCreateBoards);
        // Follows the boards table, which the trigger writes to. The class schema comes after
        // kCreateSchema because it alters the classes table made there.
        writer_->execScript(kCreateBoardTrigger);
        writer_->execScript(kCreateClassSchema);
        transaction.commit();
    }
    // Only now do all the tables and columns exist; the server checks a statement's names when it
    // is prepared.
    writer_->prepare("insert_keyed", kInsertKeyed);
    writer_->prepare("insert_record", kInsertRecord);
    writer_->prepare("bump", kBumpRevision);
    writer_->prepare("set_hidden", kSetHidden);
    writer_->prepare("find_key", kFindKey);
    writer_->prepare("class_open", kClassOpen);
    writer_->prepare("insert_details", kInsertDetails);
    writer_->prepare("insert_answers", kInsertAnswers);
    for (int i = 0; i < readConnections; ++i) readers_.add(openReader(url));
    // Other roles open no costly readers, so fetchCostlyPage has connections to draw on only in
    // the server role.
    if (role != StorageRole::Server) return;
    for (int i = 0; i < kCostlyReaders; ++i) costlyReaders_.add(openReader(url));
}

PgStorage::~PgStorage() = default;

std::uint64_t PgStorage::revision() {
    auto reader = readers_.acquire();
    return readRevision(*reader);
}

std::uint64_t PgStorage::revision(const PageQuery& query) {
    auto reader = readers_.acquire();
    SqlStatement revision = pageRevision(query, SqlDialect::Postgres);
    return static_cast<std::uint64_t>(pgInteger(reader->execCached(revision.text, textParams(revision.params)), 0, 0));
}

// The borrowed connection is a temporary that lives to the end of the full expression, so it is
// held until readPage has returned.
PageResult PgStorage::fetchPage(const PageQuery& query) { return readPage(*readers_.acquire(), query, std::nullopt); }

// The statements run in the database's processes, whose work this one cannot see: the wall
// time bounds them.
PageResult PgStorage::fetchCostlyPage(const PageQuery& query, const ReadLimit& limit) {
    return readPage(*costlyReaders_.acquire(), query, limit.wall);
}

// Stores a batch in one transaction, so many posts share one commit. Refused and repeated posts
// get their outcome and the loop goes on, while a database error throws and undoes the whole
// batch. Outcomes stand in the order of the batch, one for each submission.
std::vector<WriteOutcome> PgStorage::storeBatch(const std::vector<Submission>& batch) {
    std::lock_guard lock(writeMutex_);
    std::vector<WriteOutcome> outcomes;
    outcomes.reserve(batch.size());
    const std::string now = std::to_string(nowSeconds());
    PgTransaction transaction(*writer_, "BEGIN");
    bool changed = false;
    for (const auto& submission : batch) {
        const NewRecord& r = submission.record;
        // Tells a repeated post from a key used again for other content: the same key gives
        // Repeated when the fingerprints match and KeyConflict when they differ.
        const std::string fingerprint = recordFingerprint(submission);
        if (submission.classCode) {
            // A repeat is answered before the class is looked at: its class may have closed since.
            if (submission.idempotencyKey) {
                PgResult key = writer_->execPrepared("find_key", {*submission.idempotencyKey});
                if (pgRows(key) == 1) {
                    const bool same = pgText(key, 0, 1) == fingerprint;
                    // The id is that of the record first stored under the key, in both cases.
                    outcomes.push_back({same ? WriteStatus::Repeated : WriteStatus::KeyConflict, pgInteger(key, 0, 0)});
                    continue;
                }
            }
            PgResult open = writer_->execPrepared("class_open", {*submission.classCode});
            if (pgRows(open) != 1 || pgText(open, 0, 0) != "t") {
                // No row means the code is unknown; a row that is not open means the class is
                // closed. No record exists yet, so the id is 0.
                outcomes.push_back({pgRows(open) == 1 ? WriteStatus::ClassClosed : WriteStatus::ClassUnknown, 0});
                continue;
            }
            // Judged by the settings read with the locked class row, so they cannot change before
            // this batch commits.
            if (!playedUnder(storedClassSettings(pgNullableText(open, 0, 1)), submission)) {
                outcomes.push_back({WriteStatus::ClassMismatch, 0});
                continue;
            }
        }
        // The order is that of $1 to $8 in both insert statements. One time is taken for the
        // batch, so its records share received_at.
        std::vector<PgParam> params = {r.user, r.institute, r.country, std::to_string(r.score), std::to_string(r.time),
                                       std::to_string(r.dificulty), r.ratio, now};
        std::int64_t id = 0;
        if (!submission.idempotencyKey) {
            PgResult inserted = writer_->execPrepared("insert_record", params);
            id = pgInteger(inserted, 0, 0);
        } else {
            // These become $9 and $10, which only the keyed insert has.
            params.emplace_back(*submission.idempotencyKey);
            params.emplace_back(fingerprint);
            PgResult row = writer_->execPrepared("insert_keyed", params);
            // No new id means the key was there already, possibly from earlier in this batch,
            // since a transaction sees its own rows. The second of two equal posts is then
            // Repeated with the first one's id.
            if (!pgNullableText(row, 0, 0)) {
                const bool same = pgText(row, 0, 2) == fingerprint;
                outcomes.push_back({same ? WriteStatus::Repeated : WriteStatus::KeyConflict, pgInteger(row, 0, 1)});
                continue;
            }
            id = pgInteger(row, 0, 0);
        }
        // The details row is what ties a result to its class; a result with neither class nor
        // topics gets none.
        if (submission.classCode || submission.topics) {
            writer_->execPrepared("insert_details", {std::to_string(id), submission.classCode, submission.topics});
        }
        if (!submission.answers.empty()) insertAnswers(*writer_, id, submission.answers);
        outcomes.push_back({WriteStatus::Created, id});
        changed = true;
    }
    // Raised once for the batch: three new records move it by 1, and a batch of repeats leaves it
    // unchanged. Coming last, it holds the revision row's lock only briefly.
    if (changed) writer_->execPrepared("bump", {});
    // Outcomes are returned only after this, so a caller that sees Created knows the record is
    // committed.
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
    // The update matches the row even if the flag already had that value, so true means the record
    // exists, and the revision rises either way.
    const bool found = pgAffected(updated) > 0;
    if (found) writer_->execPrepared("bump", {});
    transaction.commit();
    return found;
}

// Runs one class change under the write lock and in a transaction, and raises the revision only if
// the change returns true. The change must use writer_ directly: another writing method would
// begin a second transaction inside this one. An exception from it rolls everything back.
template <class Change>
bool PgStorage::changeClass(Change&& change) {
    std::lock_guard lock(writeMutex_);
    PgTransaction transaction(*writer_, "BEGIN");
    const bool changed = change();
    if (changed) writer_->execPrepared("bump", {});
    transaction.commit();
    return changed;
}

bool PgStorage::createClass(const std::string& code, const std::string& name, const core::ClassSettings& settings,
                            const std::string& tokenHash) {
    core::ClassSettings first = settings;
    // A new class starts at settings revision 1, whatever the caller's copy says.
    first.revision = 1;
    return changeClass([&] {
        return pgAffected(writer_->exec(kInsertClass, {code, name, std::to_string(nowSeconds()),
                                                       core::classSettingsJson(first), tokenHash})) > 0;
    });
}

bool PgStorage::reopenClass(const std::string& code) {
    // Kept apart from the result of changeClass: reopening an open class changes nothing and
    // leaves the revision alone, yet still returns true because the class exists. closeClass works
    // the same way.
    bool found = false;
    changeClass([&] {
        found = pgRows(writer_->exec(kClassExists, {code})) == 1;
        return found && pgAffected(writer_->exec(kReopenClass, {code})) > 0;
    });
    return found;
}

bool PgStorage::setTeacherToken(const std::string& code, const std::string& tokenHash) {
    // The new hash replaces the old one, so classCodeForToken no longer finds the class by the
    // earlier token. False means there is no such class.
    return changeClass([&] { return pgAffected(writer_->exec(kSetTeacherToken, {tokenHash, code})) > 0; });
}

std::optional<std::string> PgStorage::classCodeForToken(const std::string& tokenHash) {
    auto reader = readers_.acquire();
    PgResult found = reader->exec(kClassForToken, {tokenHash});
    if (pgRows(found) != 1) return std::nullopt;
    const std::string stored = pgText(found, 0, 1);
    // The lengths are compared first because CRYPTO_memcmp reads the same number of bytes from
    // both. Its running time does not depend on where the bytes differ.
    if (stored.size() != tokenHash.size() || CRYPTO_memcmp(stored.data(), tokenHash.data(), stored.size()) != 0) {
        return std::nullopt;
    }
    return pgText(found, 0, 0);
}

bool PgStorage::setClassSettings(const std::string& code, const core::ClassSettings& settings) {
    return changeClass([&] {
        PgResult current = writer_->exec(kClassSettingsForUpdate, {code});
        if (pgRows(current) != 1) return false;
        core::ClassSettings next = settings;
        // Counted from the stored settings, not from the caller's: with 4 stored, the new text
        // gets 5 even if the caller passed an older number.
        next.revision = storedClassSettings(pgNullableText(current, 0, 0)).revision + 1;
        return pgAffected(writer_->exec(kSetClassSettings, {core::classSettingsJson(next), code})) > 0;
    });
}

std::vector<ClassInfo> PgStorage::listClasses() {
    auto reader = readers_.acquire();
    // The code settles the order of classes created in the same second.
    PgResult rows = reader->exec(std::string(kClassColumns) + "ORDER BY c.created_at, c.code");
    std::vector<ClassInfo> classes;
    for (int row = 0; row < pgRows(rows); ++row) classes.push_back(readClass(rows, row));
    return classes;
}

bool PgStorage::closeClass(const std::string& code) {
    bool found = false;
    changeClass([&] {
        found = pgRows(writer_->exec(kClassExists, {code})) == 1;
        return found && pgAffected(writer_->exec(kCloseClass, {std::to_string(nowSeconds()), code})) > 0;
    });
    return found;
}

std::optional<ClassSnapshot> PgStorage::readSnapshot(const std::string& code, bool withAnswers) {
    auto reader = readers_.acquire();
    // Declared after the reader, so it is destroyed first: on an early return the rollback runs
    // before the connection goes back to its pool.
    PgTransaction snapshot(*reader, "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
    ClassSnapshot out;
    out.revision = readRevision(*reader);
    PgResult found = reader->exec(std::string(kClassColumns) + "WHERE c.code = $1", {code});
    // An unknown code ends the read here, and the open transaction is rolled back on the way out.
    if (pgRows(found) != 1) return std::nullopt;
    out.info = readClass(found, 0);
    PgResult rows = reader->exec(kClassResults, {code});
    for (int row = 0; row < pgRows(rows); ++row) {
        // Hands over the record and its topics with the answers still empty; readAnswers fills
        // them in afterwards if they are wanted.
        out.results.push_back({readRecord(rows, row), pgNullableText(rows, row, 10), std::nullopt});
    }
    if (withAnswers) readAnswers(*reader, code, out.results);
    snapshot.commit();
    return out;
}

std::optional<ClassSnapshot> PgStorage::classSnapshot(const std::string& code) { return readSnapshot(code, false); }

std::optional<ClassReport> PgStorage::classReport(const std::string& code) {
    // The connection is back in its pool once this returns, so the sums below hold up no other
    // reader.
    auto snapshot = readSnapshot(code, true);
    if (!snapshot) return std::nullopt;
    return buildClassReport(std::move(*snapshot));
}

}  // namespace server
