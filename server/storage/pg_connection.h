#pragma once
// One libpq connection that sets up its session, prepares its named statements again
// after a reconnect, and turns every failure into a StorageError.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "server/storage/ranking_storage.h"

struct pg_conn;
struct pg_result;

namespace server {

struct PgResultFree {
    void operator()(pg_result* result) const;
};
using PgResult = std::unique_ptr<pg_result, PgResultFree>;

// A statement parameter in text form; empty means SQL NULL.
using PgParam = std::optional<std::string>;

class PgConnection {
public:
    explicit PgConnection(const std::string& url);
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    // Prepares now and after every reconnect.
    void prepare(const std::string& name, const std::string& sql);

    PgResult exec(const std::string& sql, const std::vector<PgParam>& params = {});
    PgResult execPrepared(const std::string& name, const std::vector<PgParam>& params);
    // Runs `sql` as a statement prepared on its first use on this connection, so the server
    // parses and plans it once: for texts built from a query's shape, whose values travel as
    // parameters, of which there are few.
    PgResult execCached(const std::string& sql, const std::vector<PgParam>& params);
    // Several statements without parameters, as one round trip.
    void execScript(const std::string& sql);

    // Inside a transaction a lost connection is an error, never a silent reconnect that
    // would run the rest of the statements outside it.
    void begin(const std::string& beginStatement);
    void commit();
    void rollback();

private:
    void connect();
    void ensureOpen();
    PgResult check(pg_result* result, const std::string& what);

    std::string url_;
    pg_conn* conn_ = nullptr;
    bool inTransaction_ = false;
    std::vector<std::pair<std::string, std::string>> prepared_;
    // By text, the names of the statements execCached prepared on the open session.
    std::map<std::string, std::string> cached_;
    int cachedNames_ = 0;
};

// Field helpers for reading result rows.
std::string pgText(const PgResult& result, int row, int column);
std::optional<std::string> pgNullableText(const PgResult& result, int row, int column);
std::int64_t pgInteger(const PgResult& result, int row, int column);
int pgRows(const PgResult& result);
// "INSERT 0 1" style count of touched rows.
long pgAffected(const PgResult& result);

}  // namespace server
