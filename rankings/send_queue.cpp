#include "rankings/send_queue.h"

#include <array>

#include "platform/services/random.h"
#include "platform/text/format.h"

namespace rankings {

namespace {

constexpr int uuidBytes = 16;
constexpr int byteValues = 256;
constexpr int versionByte = 6;
constexpr int variantByte = 8;
constexpr unsigned versionBits = 0x40;  // version 4: random
constexpr unsigned variantBits = 0x80;  // RFC 4122 variant
constexpr unsigned lowNibble = 0x0F;
constexpr unsigned lowSixBits = 0x3F;
constexpr std::array<int, 4> dashBefore = {4, 6, 8, 10};
constexpr const char* hexDigits = "0123456789abcdef";

// Several writes that stand or fall together.
class Transaction {
public:
    explicit Transaction(core::Database& db) : db_(db) { db_.execute("BEGIN IMMEDIATE"); }
    ~Transaction() {
        if (done_) return;
        try {
            db_.execute("ROLLBACK");
        } catch (const core::DatabaseError&) {
            // SQLite has already rolled back after the failed statement.
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit() {
        db_.execute("COMMIT");
        done_ = true;
    }

private:
    core::Database& db_;
    bool done_ = false;
};

std::vector<RankingKey> keysOf(core::Database& db, std::int32_t rankingId) {
    return db.query<RankingKey>(platform::format("SELECT * FROM 'RankingKey' WHERE ranking_id = {0}", rankingId));
}

void dropKeys(core::Database& db, std::int32_t rankingId) {
    for (const auto& key : keysOf(db, rankingId)) db.remove(keyTable, key);
}

}  // namespace

void RankingKey::describe(core::RecordFields<RankingKey>& f) {
    f.key("id", &RankingKey::id);
    f.column("ranking_id", &RankingKey::ranking_id, core::Indexed);
    f.column("idempotency_key", &RankingKey::idempotency_key);
}

void RefusedRanking::describe(core::RecordFields<RefusedRanking>& f) {
    f.key("id", &RefusedRanking::id);
    f.column("user", &RefusedRanking::user);
    f.column("institute", &RefusedRanking::institute);
    f.column("country", &RefusedRanking::country);
    f.column("Score", &RefusedRanking::Score);
    f.column("Time", &RefusedRanking::Time);
    f.column("Dificulty", &RefusedRanking::Dificulty);
    f.column("ratio", &RefusedRanking::ratio);
    f.column("status", &RefusedRanking::status);
    f.column("message", &RefusedRanking::message);
    f.column("idempotency_key", &RefusedRanking::idempotency_key);
}

std::string newUuid(platform::Random& random) {
    std::array<unsigned, uuidBytes> bytes{};
    for (auto& b : bytes) b = static_cast<unsigned>(random.range(0, byteValues));
    bytes[versionByte] = (bytes[versionByte] & lowNibble) | versionBits;
    bytes[variantByte] = (bytes[variantByte] & lowSixBits) | variantBits;
    std::string text;
    for (int i = 0; i < uuidBytes; ++i) {
        for (int dash : dashBefore)
            if (i == dash) text += '-';
        text += hexDigits[bytes[i] >> 4];
        text += hexDigits[bytes[i] & lowNibble];
    }
    return text;
}

SendQueue::SendQueue(DataServiceRanking& store, platform::Random& random) : store_(store), random_(random) {
    store_.database().createTable<RankingKey>(keyTable);
    store_.database().createTable<RefusedRanking>(refusedTable);
}

Ranking SendQueue::enqueue(const Ranking& result) {
    auto& db = store_.database();
    Transaction transaction(db);
    Ranking row = store_.CreateRanking(result.user, result.institute, result.country, result.Score, result.Time,
                                       result.Dificulty, result.ratio);
    if (row.id == 0) return row;
    RankingKey key{0, row.id, newUuid(random_)};
    db.insert(keyTable, key);
    transaction.commit();
    return row;
}

std::string SendQueue::keyFor(std::int32_t rankingId) {
    auto& db = store_.database();
    auto keys = keysOf(db, rankingId);
    if (!keys.empty()) return keys.front().idempotency_key;
    RankingKey key{0, rankingId, newUuid(random_)};
    db.insert(keyTable, key);
    return key.idempotency_key;
}

void SendQueue::uploaded(std::int32_t rankingId) {
    auto& db = store_.database();
    Transaction transaction(db);
    dropKeys(db, rankingId);
    if (db.fetch<Ranking>(rankingTable, rankingId)) store_.RemoveRanking(rankingId);
    transaction.commit();
}

void SendQueue::refuse(const Ranking& row, long status, const std::string& message) {
    auto& db = store_.database();
    Transaction transaction(db);
    auto keys = keysOf(db, row.id);
    RefusedRanking refused{0,      row.user,  row.institute, row.country,
                           row.Score, row.Time, row.Dificulty, row.ratio,
                           static_cast<std::int32_t>(status), message,
                           keys.empty() ? std::string() : keys.front().idempotency_key};
    db.insert(refusedTable, refused);
    dropKeys(db, row.id);
    if (db.fetch<Ranking>(rankingTable, row.id)) store_.RemoveRanking(row.id);
    transaction.commit();
}

std::vector<RefusedRanking> SendQueue::refused() {
    return store_.database().query<RefusedRanking>("SELECT * FROM 'RankingRefused' ORDER BY id");
}

}  // namespace rankings
