/*
 * Keeps ranking records, classes and answers in one SQLite file with a write-ahead journal. Writes
 * go through one connection: each takes writeMutex_, runs in an IMMEDIATE transaction, moves the
 * revision if something changed and, after the commit, calls noteWrite. Reads borrow a Reader from
 * a pool, so they run beside the writer. For the Server role a thread with its own connection
 * copies the journal into the database file, driven by the page count the commit hook records.
 * SQLite's exceptions leave the public methods as StorageError, or as ReadLimitReached when a
 * costly read is stopped.
 */
#include "server/storage/sqlite_storage.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <time.h>

#include <chrono>
#include <map>

#include <openssl/crypto.h>

#include "core/text/hex_coding.h"
#include "server/storage/class_report.h"
#include "server/storage/sql_builder.h"
#include "server/storage/sqlite_schema.h"

namespace server {

namespace {

// How long a connection waits for a lock held by another connection or process before SQLite
// reports busy.
constexpr int kBusyTimeoutMs = 5000;
// The checkpointer copies the journal into the database file whenever this many pages were
// added since its last copy, or after the interval when fewer were. Seldom enough that the
// pages every commit changes again (the counts, the upper levels of each index) are copied
// once for many commits, and the database file is flushed a few times a second, not dozens.
constexpr int kCopyPages = 2048;
constexpr auto kCheckpointInterval = std::chrono::milliseconds(200);
// A journal longer than this (in pages) is started again from its beginning: the writer
// copies the pages the checkpointer has not yet, so that its next transaction finds the
// whole journal in the database file and may overwrite it. Without that, under steady
// posts the writer is always a commit ahead of the checkpointer and the journal only grows.
constexpr int kRestartPages = 8192;
// In bytes, 64 MiB. A restarted journal is overwritten from its beginning but keeps its file size;
// this cuts the file back. With pages of 4096 bytes, kRestartPages is 32 MiB, half of this limit.
constexpr const char* kJournalSizeLimit = "PRAGMA journal_size_limit = 67108864";
// Page queries come in a handful of shapes; more than this means someone is exploring.
constexpr std::size_t kMaxCachedStatements = 64;
// Connections for the reads the counts and indexes do not cover, one per thread that runs them.
constexpr int kCostlyReaders = 2;
// Virtual machine steps between two looks at a costly read's clocks.
constexpr int kStepsPerCheck = 1000;

using WorkClock = std::chrono::nanoseconds;

// The processor time the calling thread has used.
WorkClock threadWork() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// A costly read's limits, looked at by SQLite's progress handler on the reading thread.
struct ReadBudget {
    // Measured on the processor clock of the thread that made the budget, so the read must run on
    // that same thread.
    WorkClock workEnd;
    std::chrono::steady_clock::time_point wallEnd;
    // Both come from the latest check and outlive the interrupted statement, so fetchCostlyPage
    // can tell which limit stopped the read.
    bool overWork = false;
    bool overWall = false;

    explicit ReadBudget(const ReadLimit& limit)
        : workEnd(threadWork() + limit.work), wallEnd(std::chrono::steady_clock::now() + limit.wall) {}

    // SQLite calls this through a C function pointer, hence the static method and the untyped
    // pointer to the budget. A result other than 0 makes the running statement fail with
    // SQLITE_INTERRUPT.
    static int check(void* self) {
        auto& budget = *static_cast<ReadBudget*>(self);
        budget.overWork = threadWork() > budget.workEnd;
        budget.overWall = std::chrono::steady_clock::now() > budget.wallEnd;
        return budget.overWork || budget.overWall ? 1 : 0;
    }
};

// The system clock rather than the steady one, because the value is stored and must keep its
// meaning after a restart.
std::int64_t nowSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// Reads by position, so a SELECT used with it must begin with the ten columns of kListRecords in
// that order. More may follow: kClassResults has the topics at index 10.
RankingRecord readRecord(SQLite::Statement& row) {
    RankingRecord record;
    record.id = row.getColumn(0).getInt64();
    record.fields.user = row.getColumn(1).getString();
    record.fields.institute = row.getColumn(2).getString();
    record.fields.country = row.getColumn(3).getString();
    record.fields.score = row.getColumn(4).getInt();
    record.fields.time = row.getColumn(5).getInt();
    record.fields.dificulty = row.getColumn(6).getInt();
    // A NULL ratio stays an empty optional, distinct from an empty text; the schema counts a
    // record as listed only when its ratio is not NULL.
    if (!row.getColumn(7).isNull()) record.fields.ratio = row.getColumn(7).getString();
    record.hidden = row.getColumn(8).getInt() != 0;
    record.receivedAt = row.getColumn(9).getInt64();
    return record;
}

// The reset comes first because SQLite refuses to bind to a statement that is still being stepped.
// Clearing then turns values left from the previous use into NULL.
void bindAll(SQLite::Statement& statement, const std::vector<SqlParam>& params) {
    statement.reset();
    statement.clearBindings();
    for (std::size_t i = 0; i < params.size(); ++i) {
        // SQLite numbers placeholders from 1, so params[0] goes to the first question mark.
        const int index = static_cast<int>(i) + 1;
        if (params[i].isInteger) {
            statement.bind(index, static_cast<int64_t>(params[i].integer));
        } else {
            statement.bind(index, params[i].text);
        }
    }
}

// Binds NULL explicitly for a missing text. A reset keeps the old bindings, so in a reused
// statement such as insertDetails the class code of the previous submission would otherwise be
// stored with the next record.
void bindNullable(SQLite::Statement& statement, int index, const std::optional<std::string>& text) {
    if (text) {
        statement.bind(index, *text);
    } else {
        statement.bind(index);
    }
}

// Expects the six columns of kFindClass in their order. kListClassesBeforeSettings puts NULL in
// the last one, which leaves the settings at their default here.
ClassInfo readClass(SQLite::Statement& row) {
    ClassInfo info;
    info.code = row.getColumn(0).getString();
    info.name = row.getColumn(1).getString();
    info.createdAt = row.getColumn(2).getInt64();
    // closed_at is NULL while the class is open.
    if (!row.getColumn(3).isNull()) info.closedAt = row.getColumn(3).getInt64();
    info.results = row.getColumn(4).getInt64();
    if (!row.getColumn(5).isNull()) info.settings = storedClassSettings(row.getColumn(5).getString());
    return info;
}

// The file as a read-only address that SQLite reads without a journal or locks.
std::string immutableAddress(const std::string& path) {
    // Only what would end the path or start an escape is escaped.
    const auto plain = [](char c) { return c != '%' && c != '?' && c != '#'; };
    // For a path "a?b" the question mark is escaped, so that the only query part is the immutable
    // flag. The connection must be opened with OPEN_URI, or SQLite takes the whole text as a file
    // name.
    return "file:" + core::percentEncode(path, plain) + "?immutable=1";
}

// Runs fn and rethrows SQLite's exceptions as StorageError, so callers need not know the library.
// Other exceptions pass through unchanged.
template <class Fn>
auto translateErrors(Fn&& fn) -> decltype(fn()) {
    try {
        return fn();
    } catch (const SQLite::Exception& e) {
        throw StorageError(std::string("SQLite: ") + e.what());
    }
}

}  // namespace

// The writer's statements, prepared once. Each is reset when a batch is done, so that none
// keeps the connection's read of the journal open between commits.
struct SqliteStorage::WriterStatements {
    explicit WriterStatements(SQLite::Database& db)
        : findKey(db, sqlite_schema::kFindKey),
          insert(db, sqlite_schema::kInsertRecord),
          insertKey(db, sqlite_schema::kInsertKey),
          classOpen(db, sqlite_schema::kClassOpen),
          insertDetails(db, sqlite_schema::kInsertDetails),
          insertAnswer(db, sqlite_schema::kInsertAnswer),
          bumpRevision(db, sqlite_schema::kBumpRevision) {}

    // Uses tryReset because a plain reset throws the error of a failed step again, and this also
    // runs from a destructor while an exception may be on its way.
    void resetAll() {
        for (SQLite::Statement* statement :
             {&findKey, &insert, &insertKey, &classOpen, &insertDetails, &insertAnswer, &bumpRevision}) {
            statement->tryReset();
        }
    }

    // storeBatch unpacks these fields by position, so a field added, removed or moved here needs
    // the same change there, and in the list in resetAll.
    SQLite::Statement findKey;
    SQLite::Statement insert;
    SQLite::Statement insertKey;
    SQLite::Statement classOpen;
    SQLite::Statement insertDetails;
    SQLite::Statement insertAnswer;
    SQLite::Statement bumpRevision;
};

// A reading connection with its prepared statements. Statements carry bindings and a current row,
// so a Reader serves one borrower at a time.
struct SqliteStorage::Reader {
    explicit Reader(const std::string& path, int flags = SQLite::OPEN_READWRITE)
        : db(path, flags, kBusyTimeoutMs), revision(db, sqlite_schema::kSelectRevision) {
        // The connection may be opened for writing, which lets SQLite maintain the journal's
        // shared index, but with this any statement that would change the database fails.
        db.exec("PRAGMA query_only = 1");
    }

    // Returns the cached statement for this exact SQL text. The reference holds only until the
    // next call, since that call may empty the cache; callers finish and reset one statement
    // before they ask for another.
    SQLite::Statement& prepared(const std::string& sql) {
        auto it = statements.find(sql);
        if (it != statements.end()) return *it->second;
        // Drops all the statements at once rather than the oldest: with 64 cached, a 65th text
        // leaves only itself in the cache.
        if (statements.size() >= kMaxCachedStatements) statements.clear();
        auto statement = std::make_unique<SQLite::Statement>(db, sql);
        return *statements.emplace(sql, std::move(statement)).first->second;
    }

    // The revision of the whole database. Its statement is kept outside the cache and so survives
    // a clearing. The second reset ends the read; a statement left on its row would hold an old
    // snapshot open.
    std::uint64_t readRevision() {
        revision.reset();
        if (!revision.executeStep()) throw StorageError("the revision row is missing");
        auto value = static_cast<std::uint64_t>(revision.getColumn(0).getInt64());
        revision.reset();
        return value;
    }

    // One read transaction: the revision, the rows and the count come from one snapshot.
    PageResult page(const PageQuery& query) {
        PageResult result;
        // A deferred transaction: SQLite fixes the snapshot at the first read, which is the
        // revision below. If anything throws, the destructor rolls back, and there is nothing to
        // lose.
        SQLite::Transaction snapshot(db);
        result.revision = readRevision(query);
        SqlStatement select = pageSelect(query, SqlDialect::Sqlite);
        SQLite::Statement& rows = prepared(select.text);
        bindAll(rows, select.params);
        while (rows.executeStep()) result.records.push_back(readRecord(rows));
        // Must come before the count is prepared, because that call may destroy this statement.
        rows.reset();
        SqlStatement count = pageCount(query, SqlDialect::Sqlite);
        SQLite::Statement& counter = prepared(count.text);
        bindAll(counter, count.params);
        if (counter.executeStep()) result.total = counter.getColumn(0).getInt64();
        counter.reset();
        snapshot.commit();
        return result;
    }

    // The revision that belongs to this query alone. When no row is found the result is 0, while
    // the overload without a query throws.
    std::uint64_t readRevision(const PageQuery& query) {
        SqlStatement select = pageRevision(query, SqlDialect::Sqlite);
        SQLite::Statement& statement = prepared(select.text);
        bindAll(statement, select.params);
        const auto value = statement.executeStep() ? static_cast<std::uint64_t>(statement.getColumn(0).getInt64()) : 0;
        statement.reset();
        return value;
    }

    // The class and its visible results in one snapshot, with their answer lines when asked.
    std::optional<ClassSnapshot> classSnapshot(const std::string& code, bool withAnswers) {
        SQLite::Transaction snapshot(db);
        ClassSnapshot out;
        out.revision = readRevision();
        SQLite::Statement& found = prepared(sqlite_schema::kFindClass);
        found.reset();
        found.bind(1, code);
        // An unknown code gives nullopt. The early return rolls back the read transaction, which
        // ends the snapshot.
        if (!found.executeStep()) {
            found.reset();
            return std::nullopt;
        }
        out.info = readClass(found);
        found.reset();
        SQLite::Statement& rows = prepared(sqlite_schema::kClassResults);
        rows.reset();
        rows.bind(1, code);
        while (rows.executeStep()) {
            ClassResult result{readRecord(rows), std::nullopt, std::nullopt};
            if (!rows.getColumn(10).isNull()) result.topics = rows.getColumn(10).getString();
            out.results.push_back(std::move(result));
        }
        rows.reset();
        // Still inside the transaction, so the answers belong to the same snapshot as the results,
        // and after the loop, since the results must be complete and in id order for the walk.
        if (withAnswers) readAnswers(code, out.results);
        snapshot.commit();
        return out;
    }

    // Each result's answer rows as its answer lines; both come by record id.
    void readAnswers(const std::string& code, std::vector<ClassResult>& results) {
        // Walks both lists once. With results 3, 5, 8 and answer rows 5, 5, 8, the first row moves
        // the position from 3 to 5, both rows are gathered, row 8 flushes them into result 5 and
        // moves on, and the last flush fills 8. Result 3 keeps no answers.
        SQLite::Statement& rows = prepared(sqlite_schema::kClassAnswers);
        rows.reset();
        rows.bind(1, code);
        auto result = results.begin();
        std::vector<core::QuestionAnswer> answers;
        auto flush = [&] {
            // A result without answer rows keeps an empty optional rather than an empty text.
            if (result != results.end() && !answers.empty()) result->answers = core::formatAnswers(answers);
            answers.clear();
        };
        while (rows.executeStep()) {
            const std::int64_t id = rows.getColumn(0).getInt64();
            if (result == results.end() || result->record.id != id) {
                flush();
                while (result != results.end() && result->record.id < id) ++result;
                // Rows whose id has no result are skipped: with results 5 and 9, a row for 7 moves
                // the position to 9 and is dropped, and the rows for 9 are then gathered as usual.
                if (result == results.end() || result->record.id != id) continue;
            }
            const std::string choice = rows.getColumn(2).isNull() ? "" : rows.getColumn(2).getString();
            // The reverse of storeBatch, which stores a choice of 0 as NULL. Text that is not
            // exactly one char long also becomes 0.
            answers.push_back({rows.getColumn(1).getInt(), choice.size() == 1 ? choice[0] : '\0',
                               rows.getColumn(3).getInt() != 0});
        }
        // The loop flushes only when the id changes, so the last result is still waiting here.
        flush();
        rows.reset();
    }

    // Declared before the statements: members are destroyed in reverse order, so the statements
    // are finalized before their connection closes.
    SQLite::Database db;
    SQLite::Statement revision;
    std::map<std::string, std::unique_ptr<SQLite::Statement>> statements;
};

// AdminReading gets one reader and no writer, so the changing methods need another role. Only
// Server gets the prepared writer statements, the costly readers and the checkpointer, so
// storeBatch and fetchCostlyPage need that role. readConnections counts for Server alone.
SqliteStorage::SqliteStorage(const std::string& path, int readConnections, StorageRole role) {
    if (role == StorageRole::AdminReading) {
        // Reading only: a file this process may not write is still listed. With no journal
        // beside it and a folder it may not write, SQLite cannot make the journal's index a
        // reader needs; then nobody is writing the file, and it is read as it lies.
        translateErrors([&] {
            std::unique_ptr<Reader> reader;
            try {
                // The Reader prepares its revision statement at once, which makes SQLite read the
                // schema, so a file that cannot be read this way fails here and not at the first
                // query.
                reader = std::make_unique<Reader>(path, SQLite::OPEN_READONLY);
            } catch (const SQLite::Exception&) {
                reader = std::make_unique<Reader>(immutableAddress(path), SQLite::OPEN_READONLY | SQLite::OPEN_URI);
            }
            // Decides which SELECT listClasses uses. The other roles need no such question,
            // because prepare adds the column.
            classSettings_ = sqlite_schema::hasClassSettings(reader->db);
            readers_.add(std::move(reader));
            return 0;
        });
        return;
    }
    translateErrors([&] {
        writer_ = std::make_unique<SQLite::Database>(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE,
                                                     kBusyTimeoutMs);
        // Before any Reader is made: a Reader prepares a statement on the revision table, which in
        // a new file exists only after this.
        sqlite_schema::prepare(*writer_, role == StorageRole::Server);
        if (role != StorageRole::Server) {
            // Its few statements commit on their own; the server's checkpointer copies them.
            writer_->exec("PRAGMA wal_autocheckpoint = 0");
            readers_.add(std::make_unique<Reader>(path));
            return 0;
        }
        writer_->exec("PRAGMA wal_autocheckpoint = 0");
        writer_->exec(kJournalSizeLimit);
        // Each insert keeps the pages it changes aside until it is done (its triggers may
        // fail it alone); a few pages at a time, so memory holds them instead of a file.
        writer_->exec("PRAGMA temp_store = MEMORY");
        // The hook keeps this object's address, so the object must stay where it is for as long as
        // the writer is open.
        sqlite3_wal_hook(writer_->getHandle(), &SqliteStorage::onCommit, this);
        statements_ = std::make_unique<WriterStatements>(*writer_);
        for (int i = 0; i < readConnections; ++i) readers_.add(std::make_unique<Reader>(path));
        for (int i = 0; i < kCostlyReaders; ++i) costlyReaders_.add(std::make_unique<Reader>(path));
        return 0;
    });
    // Started last, so that a failure above leaves no running thread behind. The path is captured
    // by copy because the loop outlives the constructor's argument.
    if (role == StorageRole::Server) checkpointer_ = std::thread([this, path] { checkpointLoop(path); });
}

// Only the Server role has a thread to stop. The flag is set under the mutex so that the loop
// cannot miss it between testing its condition and going to sleep. The join waits for the last
// copy, while the members the loop uses still exist.
SqliteStorage::~SqliteStorage() {
    if (!checkpointer_.joinable()) return;
    {
        std::lock_guard lock(checkpointMutex_);
        stopping_ = true;
    }
    checkpointWake_.notify_one();
    checkpointer_.join();
}

// SQLite calls this on the writing thread within each commit, with the journal's length in pages.
// noteWrite runs after the commit and therefore sees the new length.
int SqliteStorage::onCommit(void* self, sqlite3*, const char*, int pages) {
    static_cast<SqliteStorage*>(self)->journalPages_ = pages;
    return SQLITE_OK;
}

// Call it after the commit with writeMutex_ held: SQLite refuses a checkpoint on a connection that
// is inside a transaction.
void SqliteStorage::noteWrite() {
    if (journalPages_ >= kRestartPages) {
        // Busy (the checkpointer is copying) or not all copied: the next commit tries again.
        int journal = 0;
        int copied = 0;
        sqlite3_wal_checkpoint_v2(writer_->getHandle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &journal, &copied);
    }
    bool wake = false;
    {
        std::lock_guard lock(checkpointMutex_);
        // Set even when the thread is not woken, so that a small write is copied at the next
        // interval.
        written_ = true;
        // With copiedAt_ at 1000, a journal of 3048 pages wakes the thread and one of 3047 does
        // not. A shorter journal has been restarted: after 8200 the next length may be 5, and
        // without the second test the old mark would put off the next wake until 10248 pages.
        wake = journalPages_ >= copiedAt_ + kCopyPages || journalPages_ < copiedAt_;
        if (wake) {
            // The length at which a copy was asked for, not how much has been copied.
            copiedAt_ = journalPages_;
            copyNow_ = true;
        }
    }
    if (wake) checkpointWake_.notify_one();
}

// Runs on its own thread and connection until stopping_ is set, and works without writeMutex_, so
// flushing the database file does not hold up storeBatch.
void SqliteStorage::checkpointLoop(const std::string& path) {
    std::unique_ptr<SQLite::Database> db;
    try {
        db = std::make_unique<SQLite::Database>(path, SQLite::OPEN_READWRITE, kBusyTimeoutMs);
        // A first read opens the journal; until then the connection knows of no journal to copy.
        db->execAndGet("PRAGMA schema_version");
    } catch (const SQLite::Exception&) {
        return;  // without it the writer copies the journal alone; every record is still safe
    }
    std::unique_lock lock(checkpointMutex_);
    for (;;) {
        checkpointWake_.wait_for(lock, kCheckpointInterval, [this] { return stopping_ || copyNow_; });
        // A round that ends by the interval with nothing written does no copying. The flags are
        // cleared before the copy, so a write noted during it sets them again and gets a round of
        // its own.
        const bool work = written_ || stopping_;
        written_ = false;
        copyNow_ = false;
        const bool last = stopping_;
        // Released during the copy, or noteWrite would wait for the disk.
        lock.unlock();
        if (work) {
            // PASSIVE never blocks the writer or the readers; it copies what it can.
            int journal = 0;
            int copied = 0;
            // The last round uses TRUNCATE, which waits for readers and writers up to the busy
            // timeout and, when it succeeds, leaves an empty journal file.
            sqlite3_wal_checkpoint_v2(db->getHandle(), nullptr,
                                      last ? SQLITE_CHECKPOINT_TRUNCATE : SQLITE_CHECKPOINT_PASSIVE, &journal, &copied);
            // Busy or failing: the journal keeps the records, the next round tries again.
        }
        if (last) return;
        lock.lock();
    }
}

std::uint64_t SqliteStorage::revision() {
    return translateErrors([&] {
        auto reader = readers_.acquire();
        return reader->readRevision();
    });
}

std::uint64_t SqliteStorage::revision(const PageQuery& query) {
    return translateErrors([&] {
        auto reader = readers_.acquire();
        return reader->readRevision(query);
    });
}

// The borrowed reader is held until page has returned, and the result is a value that does not
// refer to the connection.
PageResult SqliteStorage::fetchPage(const PageQuery& query) {
    return translateErrors([&] { return readers_.acquire()->page(query); });
}

PageResult SqliteStorage::fetchCostlyPage(const PageQuery& query, const ReadLimit& limit) {
    // Taken before the budget is made, so waiting for one of the few costly connections uses up
    // neither limit.
    auto reader = costlyReaders_.acquire();
    ReadBudget budget(limit);
    sqlite3* handle = reader->db.getHandle();
    sqlite3_progress_handler(handle, kStepsPerCheck, &ReadBudget::check, &budget);
    // SQLite holds a pointer to the budget on this stack. Being declared last, the hook is removed
    // first, before the budget ends and the reader goes back to its pool.
    struct Unhook {
        sqlite3* handle;
        ~Unhook() { sqlite3_progress_handler(handle, 0, nullptr, nullptr); }
    } unhook{handle};
    try {
        return reader->page(query);
    } catch (const SQLite::Exception& e) {
        // An interrupted statement may leave the snapshot open; the next read starts afresh.
        for (auto& [sql, statement] : reader->statements) statement->tryReset();
        if (e.getErrorCode() != SQLITE_INTERRUPT) throw StorageError(std::string("SQLite: ") + e.what());
        // When both limits are passed, the work limit is the one reported.
        throw ReadLimitReached(budget.overWork ? "the query reads too much of the table"
                                               : "the query waited too long for its turn",
                               budget.overWork);
    }
}

// Stores a batch in one transaction and returns one outcome per submission, in the same order. A
// refused submission does not stop the others, but an exception rolls back the whole batch, and
// none of it is stored.
std::vector<WriteOutcome> SqliteStorage::storeBatch(const std::vector<Submission>& batch) {
    return translateErrors([&] {
        std::lock_guard lock(writeMutex_);
        std::vector<WriteOutcome> outcomes;
        outcomes.reserve(batch.size());
        // Covers the paths that throw. It is declared before the transaction, so the rollback
        // happens first and the statements are reset after it.
        struct ResetAfter {
            WriterStatements& statements;
            ~ResetAfter() { statements.resetAll(); }
        } resetAfter{*statements_};
        // Takes the write lock at the start, so no other process can close a class or change its
        // settings between the checks below and the commit.
        SQLite::Transaction transaction(*writer_, SQLite::TransactionBehavior::IMMEDIATE);
        auto& [findKey, insert, insertKey, classOpen, insertDetails, insertAnswer, bumpRevision] = *statements_;
        const std::int64_t now = nowSeconds();
        bool changed = false;
        for (const auto& submission : batch) {
            const std::string fingerprint = recordFingerprint(submission);
            if (submission.idempotencyKey) {
                findKey.reset();
                findKey.bind(1, *submission.idempotencyKey);
                // Finds keys from earlier in this batch too: if the first of two equal submissions
                // is created as record 7, the second gets Repeated with 7, and different content
                // under that key gets KeyConflict with 7. Checked before the class, so a repeat is
                // still recognised after its class has closed.
                if (findKey.executeStep()) {
                    const bool same = findKey.getColumn(1).getString() == fingerprint;
                    outcomes.push_back({same ? WriteStatus::Repeated : WriteStatus::KeyConflict,
                                        findKey.getColumn(0).getInt64()});
                    continue;
                }
            }
            if (submission.classCode) {
                classOpen.reset();
                classOpen.bind(1, *submission.classCode);
                // No row means the class is unknown; a row whose first column is 0 means closed_at
                // is set. hasRow tells the two apart for the outcome.
                if (!classOpen.executeStep() || classOpen.getColumn(0).getInt() == 0) {
                    outcomes.push_back({classOpen.hasRow() ? WriteStatus::ClassClosed : WriteStatus::ClassUnknown, 0});
                    continue;
                }
                const auto settings = classOpen.getColumn(1).isNull()
                                          ? std::optional<std::string>()
                                          : std::optional<std::string>(classOpen.getColumn(1).getString());
                if (!playedUnder(storedClassSettings(settings), submission)) {
                    outcomes.push_back({WriteStatus::ClassMismatch, 0});
                    continue;
                }
            }
            const NewRecord& r = submission.record;
            insert.reset();
            insert.bind(1, r.user);
            insert.bind(2, r.institute);
            insert.bind(3, r.country);
            insert.bind(4, r.score);
            insert.bind(5, r.time);
            insert.bind(6, r.dificulty);
            if (r.ratio) {
                insert.bind(7, *r.ratio);
            } else {
                insert.bind(7);
            }
            insert.bind(8, static_cast<int64_t>(now));
            insert.exec();
            // Read before the inserts below, which change it. The triggers on "Ranking" also
            // insert, but SQLite restores the value when a trigger ends, so this is the record's
            // own id.
            const std::int64_t id = writer_->getLastInsertRowid();
            // Reached only for a stored record. A refused submission leaves its key unused and may
            // be sent again with it.
            if (submission.idempotencyKey) {
                insertKey.reset();
                insertKey.bind(1, *submission.idempotencyKey);
                insertKey.bind(2, static_cast<int64_t>(id));
                insertKey.bind(3, fingerprint);
                insertKey.exec();
            }
            if (submission.classCode || submission.topics) {
                insertDetails.reset();
                insertDetails.bind(1, static_cast<int64_t>(id));
                bindNullable(insertDetails, 2, submission.classCode);
                bindNullable(insertDetails, 3, submission.topics);
                insertDetails.exec();
            }
            for (std::size_t position = 0; position < submission.answers.size(); ++position) {
                const core::QuestionAnswer& answer = submission.answers[position];
                insertAnswer.reset();
                insertAnswer.bind(1, static_cast<int64_t>(id));
                // Counted from 0; it completes the primary key and gives kClassAnswers its order.
                insertAnswer.bind(2, static_cast<int64_t>(position));
                insertAnswer.bind(3, answer.questionId);
                if (answer.choice != 0) {
                    insertAnswer.bind(4, std::string(1, answer.choice));
                } else {
                    insertAnswer.bind(4);
                }
                insertAnswer.bind(5, answer.right ? 1 : 0);
                insertAnswer.exec();
            }
            outcomes.push_back({WriteStatus::Created, id});
            changed = true;
        }
        if (changed) {
            // One step for the whole batch, in the same transaction as the records. A batch of
            // repeats and refusals leaves the revision as it was.
            bumpRevision.reset();
            bumpRevision.exec();
        }
        // findKey or classOpen may still stand on a row, which would keep a read open past the
        // commit and make the checkpoint in noteWrite fail.
        resetAfter.statements.resetAll();
        transaction.commit();
        if (changed) noteWrite();
        return outcomes;
    });
}

// Gives records with ids above afterId in rising order, hidden ones included. Passing the last id
// received as the next afterId continues the list without gaps or repeats.
std::vector<RankingRecord> SqliteStorage::listRecords(std::int64_t afterId, int limit) {
    return translateErrors([&] {
        auto reader = readers_.acquire();
        SQLite::Statement& rows = reader->prepared(sqlite_schema::kListRecords);
        rows.reset();
        rows.bind(1, static_cast<int64_t>(afterId));
        rows.bind(2, limit);
        std::vector<RankingRecord> records;
        while (rows.executeStep()) records.push_back(readRecord(rows));
        rows.reset();
        return records;
    });
}

bool SqliteStorage::setHidden(std::int64_t id, bool hidden) {
    return translateErrors([&] {
        std::lock_guard lock(writeMutex_);
        SQLite::Transaction transaction(*writer_, SQLite::TransactionBehavior::IMMEDIATE);
        SQLite::Statement update(*writer_, sqlite_schema::kSetHidden);
        update.bind(1, hidden ? 1 : 0);
        update.bind(2, static_cast<int64_t>(id));
        // Counts matched rows, so a record that already has this value is found as well, and the
        // revision still moves. The update trigger adjusts the board's counts in this transaction.
        const bool found = update.exec() > 0;
        if (found) writer_->exec(sqlite_schema::kBumpRevision);
        transaction.commit();
        if (found) noteWrite();
        return found;
    });
}

// Runs change under the lock and in a transaction; its result decides whether the revision moves.
// The callback must work on writer_ directly: calling another changing method from it would take
// the lock and begin a transaction a second time.
template <class Change>
bool SqliteStorage::changeClass(Change&& change) {
    return translateErrors([&] {
        std::lock_guard lock(writeMutex_);
        SQLite::Transaction transaction(*writer_, SQLite::TransactionBehavior::IMMEDIATE);
        const bool changed = change();
        if (changed) writer_->exec(sqlite_schema::kBumpRevision);
        transaction.commit();
        if (changed) noteWrite();
        return changed;
    });
}

// One statement binding (value, code) that changes at most the class's row.
bool SqliteStorage::updateClass(const char* sql, const std::string& code, const std::optional<std::string>& value) {
    return changeClass([&] {
        SQLite::Statement update(*writer_, sql);
        // With a value the code is the second parameter; without one it is the first, so the SQL
        // must then have a single placeholder.
        int index = 1;
        if (value) update.bind(index++, *value);
        update.bind(index, code);
        return update.exec() > 0;
    });
}

bool SqliteStorage::createClass(const std::string& code, const std::string& name,
                                const core::ClassSettings& settings, const std::string& tokenHash) {
    core::ClassSettings first = settings;
    // Stored settings start at revision 1 whatever the caller passed; setClassSettings counts on
    // from there.
    first.revision = 1;
    return changeClass([&] {
        SQLite::Statement insert(*writer_, sqlite_schema::kInsertClass);
        insert.bind(1, code);
        insert.bind(2, name);
        insert.bind(3, static_cast<int64_t>(nowSeconds()));
        insert.bind(4, core::classSettingsJson(first));
        insert.bind(5, tokenHash);
        // INSERT OR IGNORE changes no row when the code is taken or another class has the same
        // token hash. The result is then false and the existing class stays untouched.
        return insert.exec() > 0;
    });
}

// Tells whether the class exists, not whether it changed: for a class already open the result is
// true and the revision stays.
bool SqliteStorage::reopenClass(const std::string& code) {
    bool found = false;
    changeClass([&] {
        SQLite::Statement exists(*writer_, sqlite_schema::kClassOpen);
        exists.bind(1, code);
        found = exists.executeStep();
        SQLite::Statement reopen(*writer_, sqlite_schema::kReopenClass);
        reopen.bind(1, code);
        return found && reopen.exec() > 0;
    });
    return found;
}

// Overwrites the stored hash, so the former token stops finding the class. A hash that another
// class holds breaks the unique index and ends in StorageError.
bool SqliteStorage::setTeacherToken(const std::string& code, const std::string& tokenHash) {
    return updateClass(sqlite_schema::kSetTeacherToken, code, tokenHash);
}

std::optional<std::string> SqliteStorage::classCodeForToken(const std::string& tokenHash) {
    return translateErrors([&]() -> std::optional<std::string> {
        auto reader = readers_.acquire();
        SQLite::Statement& found = reader->prepared(sqlite_schema::kClassForToken);
        found.reset();
        found.bind(1, tokenHash);
        std::optional<std::string> code;
        if (found.executeStep()) {
            const std::string stored = found.getColumn(1).getString();
            // CRYPTO_memcmp takes the same time wherever the first difference lies. It reads one
            // length from both texts, so the sizes must be compared first.
            if (stored.size() == tokenHash.size() &&
                CRYPTO_memcmp(stored.data(), tokenHash.data(), stored.size()) == 0) {
                code = found.getColumn(0).getString();
            }
        }
        found.reset();
        return code;
    });
}

// The revision in the argument is ignored: stored settings at revision 3 are replaced by the new
// ones at 4. Reading and writing share one IMMEDIATE transaction, so two changes cannot take the
// same number. An unknown code gives false; a closed class is accepted.
bool SqliteStorage::setClassSettings(const std::string& code, const core::ClassSettings& settings) {
    return changeClass([&] {
        SQLite::Statement current(*writer_, sqlite_schema::kClassOpen);
        current.bind(1, code);
        if (!current.executeStep()) return false;
        core::ClassSettings next = settings;
        next.revision = storedClassSettings(current.getColumn(1).isNull()
                                                ? std::optional<std::string>()
                                                : std::optional<std::string>(current.getColumn(1).getString()))
                            .revision +
                        1;
        SQLite::Statement update(*writer_, sqlite_schema::kSetClassSettings);
        update.bind(1, core::classSettingsJson(next));
        update.bind(2, code);
        return update.exec() > 0;
    });
}

std::vector<ClassInfo> SqliteStorage::listClasses() {
    return translateErrors([&] {
        auto reader = readers_.acquire();
        SQLite::Statement& rows = reader->prepared(classSettings_ ? sqlite_schema::kListClasses
                                                                  : sqlite_schema::kListClassesBeforeSettings);
        rows.reset();
        std::vector<ClassInfo> classes;
        while (rows.executeStep()) classes.push_back(readClass(rows));
        rows.reset();
        return classes;
    });
}

// Like reopenClass, returns whether the class exists. Closing a closed class gives true but keeps
// its first closing time, since kCloseClass matches only open ones.
bool SqliteStorage::closeClass(const std::string& code) {
    bool found = false;
    changeClass([&] {
        SQLite::Statement exists(*writer_, sqlite_schema::kClassOpen);
        exists.bind(1, code);
        found = exists.executeStep();
        SQLite::Statement close(*writer_, sqlite_schema::kCloseClass);
        close.bind(1, static_cast<int64_t>(nowSeconds()));
        close.bind(2, code);
        return found && close.exec() > 0;
    });
    return found;
}

std::optional<ClassSnapshot> SqliteStorage::classSnapshot(const std::string& code) {
    return translateErrors([&] {
        auto reader = readers_.acquire();
        return reader->classSnapshot(code, false);
    });
}

std::optional<ClassReport> SqliteStorage::classReport(const std::string& code) {
    return translateErrors([&]() -> std::optional<ClassReport> {
        auto reader = readers_.acquire();
        auto snapshot = reader->classSnapshot(code, true);
        if (!snapshot) return std::nullopt;
        // The read transaction has already ended, so building the report holds no snapshot open,
        // though the reader stays borrowed until it is done.
        return buildClassReport(std::move(*snapshot));
    });
}

}  // namespace server
