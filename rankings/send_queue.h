#pragma once
// The send queue's bookkeeping beside its table "Ranking", whose columns stay as they are:
// the idempotency key of each queued result ("RankingKey", one row per queued row), and the
// results the server refused for good ("RankingRefused", with the server's answer). More
// facts about a queued result go into side tables of their own keyed by `ranking_id`.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/sql/record.h"
#include "rankings/class_check.h"
#include "rankings/data_service_ranking.h"

namespace rankings {

inline constexpr const char* keyTable = "RankingKey";
inline constexpr const char* refusedTable = "RankingRefused";
inline constexpr const char* refusalTable = "RankingRefusal";
inline constexpr const char* classTable = "RankingClass";
inline constexpr const char* answersTable = "RankingClassAnswers";

struct RankingKey {
    std::int32_t id = 0;
    std::int32_t ranking_id = 0;
    std::string idempotency_key;
    static void describe(core::RecordFields<RankingKey>& f);
};

// Why the server refused a result of "RankingRefused" (a table of `Ranking` records).
struct RankingRefusal {
    std::int32_t id = 0;
    std::int32_t ranking_id = 0;  // the row of "RankingRefused"
    std::int32_t status = 0;      // the server's HTTP status
    std::string message;          // the server's reply body
    std::string idempotency_key;
    static void describe(core::RecordFields<RankingRefusal>& f);
};

// The class code and topic lines a queued result is sent with (one row, or none).
struct RankingClass {
    std::int32_t id = 0;
    std::int32_t ranking_id = 0;
    std::string class_code;
    std::string topics;
    static void describe(core::RecordFields<RankingClass>& f);
};

// What a queued class result adds: the settings' revision it was played under and the answer
// to each question (one row, or none), in a table of its own so that stores queued by older
// games keep their tables as they are.
struct RankingAnswers {
    std::int32_t id = 0;
    std::int32_t ranking_id = 0;
    std::string class_revision;
    std::string answers;
    static void describe(core::RecordFields<RankingAnswers>& f);
};

struct RefusedRanking {
    Ranking result;
    RankingRefusal refusal;
};

class SendQueue {
public:
    // Creates the side tables when the store lacks them.
    explicit SendQueue(DataServiceRanking& store);

    // Queues a result under its key (a fresh one when none is given) with its extras, in one
    // transaction. A result queued under this key already is not queued twice: its row comes
    // back. A row with id 0 when the store cannot take it.
    Ranking enqueue(const Ranking& result, const ResultExtras& extras = {}, const std::string& key = {});
    // Whether a result with this key is queued, or was refused for good.
    bool holds(const std::string& key);
    // What a queued row is sent with besides its seven fields.
    ResultExtras extrasFor(std::int32_t rankingId);
    // The key of a queued row; a row without one (queued before keys existed) gets one now.
    std::string keyFor(std::int32_t rankingId);
    // The server refused the row's class code: it goes without its class, its topic lines
    // and its answers.
    void dropExtras(std::int32_t rankingId);
    // The server has the result: the row and its key leave the queue together.
    void uploaded(std::int32_t rankingId);
    // The server refused the result for good: it moves to "RankingRefused".
    void refuse(const Ranking& row, long status, const std::string& message);
    std::vector<RefusedRanking> refused();

private:
    std::optional<Ranking> queuedUnder(const std::string& key);

    DataServiceRanking& store_;
};

}  // namespace rankings
