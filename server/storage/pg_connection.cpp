/*
 * Runs statements on one libpq session and turns failed results into exceptions. The statement
 * methods first call ensureOpen, which reconnects a session known to be lost, and then hand the
 * raw result to check, which owns it from there. A reconnect repeats the session settings and the
 * named statements, while the cached ones are prepared again as they are used. inTransaction_
 * forbids that reconnect between begin and commit or rollback. libpq allows one thread at a time
 * on a connection, so callers must not share one concurrently.
 */
#include "server/storage/pg_connection.h"

#include <libpq-fe.h>

#include "server/api/url_decoding.h"

namespace server {

namespace {

// SQLSTATE of a statement cancelled by statement_timeout.
constexpr std::string_view kQueryCanceled = "57014";

// Every commit waits for its WAL flush, whatever the cluster's default says.
constexpr const char* kSessionSetup =
    "SET synchronous_commit TO on; SET client_encoding TO 'UTF8'; SET application_name TO 'zentrove-rankings'; "
    "SET client_min_messages TO warning";

// Past this many texts a connection prepares no more (a session's statements hold memory in
// the server) and sends the others as they come.
constexpr std::size_t kMaxCachedStatements = 64;

std::string connectionError(pg_conn* conn) {
    std::string message = conn ? PQerrorMessage(conn) : "out of memory";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    return "PostgreSQL: " + message;
}

// Holds pointers into the caller's strings, so the parameters must outlive the libpq call. A null
// pointer is how libpq is told of SQL NULL.
struct ParamArrays {
    explicit ParamArrays(const std::vector<PgParam>& params) {
        values.reserve(params.size());
        for (const auto& p : params) values.push_back(p ? p->c_str() : nullptr);
    }
    int count() const { return static_cast<int>(values.size()); }
    const char* const* data() const { return values.empty() ? nullptr : values.data(); }
    std::vector<const char*> values;
};

}  // namespace

void PgResultFree::operator()(pg_result* result) const { PQclear(result); }

PgConnection::PgConnection(const std::string& url) : url_(url) { connect(); }

PgConnection::~PgConnection() {
    if (conn_) PQfinish(conn_);
}

void PgConnection::connect() {
    if (conn_) PQfinish(conn_);
    conn_ = PQconnectdb(url_.c_str());
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK) throw StorageError(connectionError(conn_));
    // Comes before the statements are prepared, so they already run under these settings.
    check(PQexec(conn_, kSessionSetup), "session setup");
    // A new session knows none of the old one's statements.
    cached_.clear();
    for (const auto& [name, sql] : prepared_) {
        check(PQprepare(conn_, name.c_str(), sql.c_str(), 0, nullptr), "prepare " + name);
    }
}

void PgConnection::ensureOpen() {
    // PQstatus reports what libpq already knows and asks the server nothing. A dropped connection
    // usually shows first as a failed statement, and the next call is the one that reconnects.
    if (PQstatus(conn_) == CONNECTION_OK) return;
    if (inTransaction_) throw StorageError("PostgreSQL: the connection was lost inside a transaction");
    connect();
}

PgResult PgConnection::check(pg_result* raw, const std::string& what) {
    // Takes ownership before anything can throw, so the result is freed on the error paths too.
    PgResult result(raw);
    ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        std::string message = result ? PQresultErrorMessage(result.get()) : "";
        if (message.empty()) message = connectionError(conn_);
        const char* state = result ? PQresultErrorField(result.get(), PG_DIAG_SQLSTATE) : nullptr;
        if (state && state == kQueryCanceled) throw ReadLimitReached("the query ran past its time", false);
        throw StorageError("PostgreSQL (" + what + "): " + message);
    }
    return result;
}

void PgConnection::prepare(const std::string& name, const std::string& sql) {
    ensureOpen();
    check(PQprepare(conn_, name.c_str(), sql.c_str(), 0, nullptr), "prepare " + name);
    // Remembered only once the server has accepted it; a statement that failed is not repeated at
    // each reconnect.
    prepared_.emplace_back(name, sql);
}

PgResult PgConnection::exec(const std::string& sql, const std::vector<PgParam>& params) {
    ensureOpen();
    ParamArrays arrays(params);
    // The null type list lets the server infer the parameter types, and the final 0 asks for text
    // results, which the field helpers below read.
    return check(PQexecParams(conn_, sql.c_str(), arrays.count(), nullptr, arrays.data(), nullptr, nullptr, 0),
                 "query");
}

PgResult PgConnection::execPrepared(const std::string& name, const std::vector<PgParam>& params) {
    ensureOpen();
    ParamArrays arrays(params);
    return check(PQexecPrepared(conn_, name.c_str(), arrays.count(), arrays.data(), nullptr, nullptr, 0), name);
}

PgResult PgConnection::execCached(const std::string& sql, const std::vector<PgParam>& params) {
    ensureOpen();
    auto known = cached_.find(sql);
    if (known == cached_.end()) {
        // With 64 texts cached, a new one runs unprepared, while those already known still use
        // their statements.
        if (cached_.size() >= kMaxCachedStatements) return exec(sql, params);
        std::string name = "cached_" + std::to_string(++cachedNames_);
        check(PQprepare(conn_, name.c_str(), sql.c_str(), 0, nullptr), "prepare " + name);
        known = cached_.emplace(sql, std::move(name)).first;
    }
    return execPrepared(known->second, params);
}

void PgConnection::execScript(const std::string& sql) {
    ensureOpen();
    check(PQexec(conn_, sql.c_str()), "script");
}

void PgConnection::begin(const std::string& beginStatement) {
    // The flag is set only after the statement succeeds, so a failed begin does not block a later
    // reconnect.
    execScript(beginStatement);
    inTransaction_ = true;
}

void PgConnection::commit() {
    execScript("COMMIT");
    inTransaction_ = false;
}

void PgConnection::rollback() {
    // Cleared even when the connection is gone: the server drops the open transaction with the
    // session, and the next statement may reconnect.
    inTransaction_ = false;
    if (PQstatus(conn_) != CONNECTION_OK) return;
    // Does not go through check, because a transaction's destructor calls this and must not throw.
    PgResult result(PQexec(conn_, "ROLLBACK"));
}

std::string pgText(const PgResult& result, int row, int column) {
    return PQgetvalue(result.get(), row, column);
}

std::optional<std::string> pgNullableText(const PgResult& result, int row, int column) {
    if (PQgetisnull(result.get(), row, column)) return std::nullopt;
    return pgText(result, row, column);
}

std::int64_t pgInteger(const PgResult& result, int row, int column) {
    // NULL reads as 0, so a caller that must tell the two apart has to test for NULL itself.
    if (PQgetisnull(result.get(), row, column)) return 0;
    return parseDecimal(PQgetvalue(result.get(), row, column)).value_or(0);
}

int pgRows(const PgResult& result) { return PQntuples(result.get()); }

long pgAffected(const PgResult& result) {
    return static_cast<long>(parseDecimal(PQcmdTuples(result.get())).value_or(0));
}

}  // namespace server
