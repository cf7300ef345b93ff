/*
 * Keeps each result waiting for the server as a row of the store's main table, with its key, class
 * facts and answers in side tables joined by `ranking_id`. A result enters through `enqueue`, is
 * read back for sending through `keyFor` and `extrasFor`, and leaves through `uploaded` or
 * `refuse`; `dropExtras` strips its class facts in between and leaves it queued. Writes that touch
 * several rows share one transaction, so a main row and its side rows change together. The
 * constructor and `enqueue` catch database errors and log them; the other methods let them reach
 * the caller.
 */
#include "rankings/send_queue.h"

#include "core/uuid.h"
#include "platform/services/log.h"
#include "platform/text/format.h"
#include "rankings/rankings_texts.h"
#include "rankings/store_transaction.h"

namespace rankings {

namespace {

std::vector<RankingKey> keysOf(core::Database& db, std::int32_t rankingId) {
    return db.query<RankingKey>(platform::format("SELECT * FROM 'RankingKey' WHERE ranking_id = {0}", rankingId));
}

std::vector<RankingClass> classesOf(core::Database& db, std::int32_t rankingId) {
    return db.query<RankingClass>(platform::format("SELECT * FROM 'RankingClass' WHERE ranking_id = {0}", rankingId));
}

std::vector<RankingAnswers> answersOf(core::Database& db, std::int32_t rankingId) {
    return db.query<RankingAnswers>(
        platform::format("SELECT * FROM 'RankingClassAnswers' WHERE ranking_id = {0}", rankingId));
}

// Leaves the row's key alone, which lets `dropExtras` use it on a result that is still to be sent.
void dropClass(core::Database& db, std::int32_t rankingId) {
    for (const auto& extras : classesOf(db, rankingId)) db.remove(classTable, extras);
    for (const auto& extras : answersOf(db, rankingId)) db.remove(answersTable, extras);
}

// Clears all three side tables for the row, not just the key, so it belongs only where the result
// leaves the queue.
void dropKeys(core::Database& db, std::int32_t rankingId) {
    for (const auto& key : keysOf(db, rankingId)) db.remove(keyTable, key);
    dropClass(db, rankingId);
}

}  // namespace

void RankingKey::describe(core::RecordFields<RankingKey>& f) {
    f.key("id", &RankingKey::id);
    f.column("ranking_id", &RankingKey::ranking_id, core::Indexed);
    f.column("idempotency_key", &RankingKey::idempotency_key);
}

void RankingRefusal::describe(core::RecordFields<RankingRefusal>& f) {
    f.key("id", &RankingRefusal::id);
    f.column("ranking_id", &RankingRefusal::ranking_id, core::Indexed);
    f.column("status", &RankingRefusal::status);
    f.column("message", &RankingRefusal::message);
    f.column("idempotency_key", &RankingRefusal::idempotency_key);
}

void RankingClass::describe(core::RecordFields<RankingClass>& f) {
    f.key("id", &RankingClass::id);
    f.column("ranking_id", &RankingClass::ranking_id, core::Indexed);
    f.column("class_code", &RankingClass::class_code);
    f.column("topics", &RankingClass::topics);
}

void RankingAnswers::describe(core::RecordFields<RankingAnswers>& f) {
    f.key("id", &RankingAnswers::id);
    f.column("ranking_id", &RankingAnswers::ranking_id, core::Indexed);
    f.column("class_revision", &RankingAnswers::class_revision);
    f.column("answers", &RankingAnswers::answers);
}

// The first failure skips the tables after it. The answers table comes last, so a store can end up
// with the other four and not this one, which `extrasFor` allows for.
SendQueue::SendQueue(DataServiceRanking& store) : store_(store) {
    try {
        store_.database().createTable<RankingKey>(keyTable);
        store_.database().createTable<Ranking>(refusedTable);
        store_.database().createTable<RankingRefusal>(refusalTable);
        store_.database().createTable<RankingClass>(classTable);
        store_.database().createTable<RankingAnswers>(answersTable);
    } catch (const core::DatabaseError& error) {
        // A store that cannot be written (already said when it was opened) still lists what
        // it holds; what needs the side tables fails where it is tried.
        platform::log::error(platform::format(texts::sideTablesMissing, store_.path(), error.what()));
    }
}

Ranking SendQueue::enqueue(const Ranking& result, const ResultExtras& extras, const std::string& key) {
    auto& db = store_.database();
    try {
        // Inside the try, so a failed lookup also ends as a row with id 0. An empty key matches
        // nothing here, and such a call goes on to insert.
        if (auto queued = queuedUnder(key)) return *queued;
        Transaction transaction(db);
        Ranking row = store_.CreateRanking(result);
        // Id 0 means no row was made. Throwing skips the commit and joins the path of every other
        // database error, before any side row could point at ranking 0.
        if (row.id == 0) throw core::DatabaseError("the row was not inserted");
        RankingKey entry{0, row.id, key.empty() ? core::newUuid() : key};
        db.insert(keyTable, entry);
        if (!extras.classCode.empty() || !extras.topics.empty()) {
            RankingClass more{0, row.id, extras.classCode, extras.topics};
            db.insert(classTable, more);
        }
        // Tested apart from the class facts: a result with code K7QM4P and no revision or answers
        // gets a `RankingClass` row and none here.
        if (!extras.classRevision.empty() || !extras.answers.empty()) {
            RankingAnswers more{0, row.id, extras.classRevision, extras.answers};
            db.insert(answersTable, more);
        }
        transaction.commit();
        return row;
    } catch (const core::DatabaseError& error) {
        // A store that cannot be written: the caller keeps the result where it is.
        platform::log::error(platform::format(texts::queueFailed, store_.path(), error.what()));
        return Ranking{};
    }
}

std::optional<Ranking> SendQueue::queuedUnder(const std::string& key) {
    // Only a key of the form the game writes reaches the statement text.
    if (!core::isUuid(key)) return std::nullopt;
    auto& db = store_.database();
    // A key entry whose main row is gone is passed over, so the key then counts as not queued.
    for (const auto& entry :
         db.query<RankingKey>(platform::format("SELECT * FROM 'RankingKey' WHERE idempotency_key = '{0}'", key)))
        if (auto row = db.fetch<Ranking>(rankingTable, entry.ranking_id)) return row;
    return std::nullopt;
}

// Looks in the queue first, then among the refusals, where `refuse` puts the key when it takes it
// out of `RankingKey`.
bool SendQueue::holds(const std::string& key) {
    if (!core::isUuid(key)) return false;
    if (queuedUnder(key)) return true;
    return store_.database().countRows(
               platform::format("SELECT id FROM 'RankingRefusal' WHERE idempotency_key = '{0}'", key)) > 0;
}

// The main row and its key stay, so the next send repeats the same key, and `extrasFor` returns
// empty extras for it.
void SendQueue::dropExtras(std::int32_t rankingId) {
    auto& db = store_.database();
    Transaction transaction(db);
    dropClass(db, rankingId);
    transaction.commit();
}

ResultExtras SendQueue::extrasFor(std::int32_t rankingId) {
    auto& db = store_.database();
    auto rows = classesOf(db, rankingId);
    // Without a class row the lookup ends here; the answers table is read only for a result that
    // has one.
    if (rows.empty()) return {};
    ResultExtras extras{rows.front().class_code, rows.front().topics, {}, {}};
    // A store the side table could not be made in has none: the result goes as a class code alone.
    if (db.countRows("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'RankingClassAnswers'") == 0)
        return extras;
    if (auto more = answersOf(db, rankingId); !more.empty()) {
        extras.classRevision = more.front().class_revision;
        extras.answers = more.front().answers;
    }
    return extras;
}

std::string SendQueue::keyFor(std::int32_t rankingId) {
    auto& db = store_.database();
    auto keys = keysOf(db, rankingId);
    if (!keys.empty()) return keys.front().idempotency_key;
    // Stored before it is returned, so a later call for the same row finds this key and a repeated
    // send carries it too.
    RankingKey key{0, rankingId, core::newUuid()};
    db.insert(keyTable, key);
    return key.idempotency_key;
}

void SendQueue::uploaded(std::int32_t rankingId) {
    auto& db = store_.database();
    Transaction transaction(db);
    dropKeys(db, rankingId);
    // A main row that is already gone is no error: its side rows are still removed and the commit
    // still happens.
    if (db.fetch<Ranking>(rankingTable, rankingId)) store_.RemoveRanking(rankingId);
    transaction.commit();
}

void SendQueue::refuse(const Ranking& row, long status, const std::string& message) {
    auto& db = store_.database();
    Transaction transaction(db);
    // Read before `dropKeys` deletes them; otherwise the refusal would be stored with an empty key
    // and `holds` would no longer find the result.
    auto keys = keysOf(db, row.id);
    Ranking copy = row;
    db.insert(refusedTable, copy);
    // Uses the id of the copy in the refused table, not the queue's: a result queued as row 7 may
    // be row 2 there, and `refused` joins on 2.
    RankingRefusal refusal{0, copy.id, static_cast<std::int32_t>(status), message,
                           keys.empty() ? std::string() : keys.front().idempotency_key};
    db.insert(refusalTable, refusal);
    dropKeys(db, row.id);
    if (db.fetch<Ranking>(rankingTable, row.id)) store_.RemoveRanking(row.id);
    transaction.commit();
}

std::vector<RefusedRanking> SendQueue::refused() {
    auto& db = store_.database();
    std::vector<RefusedRanking> out;
    for (auto& result : db.query<Ranking>("SELECT * FROM 'RankingRefused' ORDER BY id")) {
        // Queried before `result` is moved from below, since the statement needs its id.
        auto refusals =
            db.query<RankingRefusal>(platform::format("SELECT * FROM 'RankingRefusal' WHERE ranking_id = {0}", result.id));
        // A refused row with no refusal entry is still listed, with a default refusal whose status
        // is 0 and whose message is empty.
        out.push_back({std::move(result), refusals.empty() ? RankingRefusal{} : refusals.front()});
    }
    return out;
}

}  // namespace rankings
