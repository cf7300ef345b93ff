/*
 * Gives the server tests a throwaway database and a running server, with helpers that send
 * requests and admin commands to them. The fixture makes the database first and passes its address
 * to the server, which answers on a thread of its own while the test acts as client. The admin
 * command works on that same address from within the test process, so its changes meet a live
 * server. Teardown goes the other way: the server stops before the schema or folder it uses is
 * removed.
 */
#include "server/tests/test_server.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>

#include "server/app/admin_command.h"

namespace server::testing {

namespace {

constexpr std::size_t kTestThreads = 16;
constexpr int kTestReadConnections = 2;
constexpr int kCreated = 201;

std::atomic<int> databaseCounter{0};

void runOnPostgres(const std::string& url, const std::string& sql) {
    PGconn* conn = PQconnectdb(url.c_str());
    ASSERT_EQ(PQstatus(conn), CONNECTION_OK) << PQerrorMessage(conn);
    // DROP SCHEMA ... CASCADE raises a notice about the objects it takes along, which libpq would
    // print to standard error among the test output.
    PQclear(PQexec(conn, "SET client_min_messages TO warning"));
    PGresult* result = PQexec(conn, sql.c_str());
    // Only statements that return no rows pass: a SELECT ends in PGRES_TUPLES_OK and fails here.
    EXPECT_EQ(PQresultStatus(result), PGRES_COMMAND_OK) << PQerrorMessage(conn);
    PQclear(result);
    PQfinish(conn);
}

// The process id keeps test programs running at once apart, and the counter separates the
// databases within one. The leading letter lets the name stand unquoted in SQL: process 4711
// starts with "t4711_0_".
std::string uniqueName() {
    return "t" + std::to_string(::getpid()) + "_" + std::to_string(databaseCounter++) + "_" +
           std::to_string(std::rand());
}

}  // namespace

std::string storageName(const ::testing::TestParamInfo<StorageKind>& info) {
    return info.param == StorageKind::Sqlite ? "Sqlite" : "Postgres";
}

std::string postgresUrl() {
    const char* url = std::getenv("ZENTROVE_PG_URL");
    return url ? url : "";
}

TestDatabase::TestDatabase(StorageKind kind) : kind_(kind) {
    const std::string name = uniqueName();
    if (kind == StorageKind::Sqlite) {
        folder_ = std::filesystem::temp_directory_path() / ("zentrove-rankings-" + name);
        std::filesystem::create_directories(folder_);
        address_ = (folder_ / "rankings.db").string();
        return;
    }
    // Each test gets its own schema, so tests can run side by side on one cluster.
    schema_ = name;
    runOnPostgres(postgresUrl(), "CREATE SCHEMA " + schema_);
    const std::string base = postgresUrl();
    // The %3D is an escaped "=", so a connection made with this address starts with search_path
    // set to the schema, and unqualified table names resolve there. A URL that already has a query
    // gets "&" instead of "?".
    address_ = base + (base.find('?') == std::string::npos ? "?" : "&") + "options=-csearch_path%3D" + schema_;
}

void TestDatabase::exec(const std::string& sql) const {
    if (kind_ == StorageKind::Postgres) {
        runOnPostgres(address_, sql);
        return;
    }
    // Opened without the create flag, so the database file must already exist; otherwise SQLiteCpp
    // throws.
    SQLite::Database db(address_, SQLite::OPEN_READWRITE);
    db.exec(sql);
}

TestDatabase::~TestDatabase() {
    if (kind_ == StorageKind::Sqlite) {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    } else {
        runOnPostgres(postgresUrl(), "DROP SCHEMA " + schema_ + " CASCADE");
    }
}

std::string banksFolder() {
    const char* build = std::getenv("ZENTROVE_BINARY_DIR");
    return build ? std::string(build) + "/assets" : std::string();
}

Fields validResult() {
    return {{"user", "Ana"},       {"institute", "Escola Azul"}, {"country", "Brasil"}, {"Score", "150"},
            {"Time", "9000"},      {"Dificulty", "1"},           {"ratio", "20/23"}};
}

std::string formBody(const Fields& fields) {
    httplib::Params params(fields.begin(), fields.end());
    return httplib::detail::params_to_query_str(params);
}

TestServer::TestServer(const std::string& database, const Adjust& adjust) {
    ServerConfig config;
    config.host = "127.0.0.1";
    config.port = 0;
    config.database = database;
    config.workerThreads = kTestThreads;
    config.readConnections = kTestReadConnections;
    config.readLimit = {};
    config.writeLimit = {};
    // Runs after the defaults, so a test can override any of them, and before the server is built
    // from the config.
    if (adjust) adjust(config);
    server_ = std::make_unique<RankingServer>(config, log_);
    // Binding on the caller's thread means a failure throws from the constructor, before there is
    // a thread to join.
    if (!server_->bind()) throw std::runtime_error("the test server could not bind");
    thread_ = std::thread([this] { server_->run(); });
}

TestServer::~TestServer() {
    // Must come before the join, which waits for run() to return.
    server_->shutdown();
    thread_.join();
}

httplib::Client TestServer::client() const {
    httplib::Client client("127.0.0.1", port());
    client.set_keep_alive(true);
    return client;
}

httplib::Result TestServer::get(const std::string& target) const { return client().Get(target.c_str()); }

httplib::Result TestServer::post(const Fields& fields, const httplib::Headers& headers) const {
    return client().Post("/api.php/Fusewick", headers, formBody(fields), "application/x-www-form-urlencoded");
}

std::int64_t TestServer::store(const Fields& fields) const {
    auto result = post(fields);
    if (!result || result->status != kCreated) {
        ADD_FAILURE() << "storing failed: " << (result ? result->body : httplib::to_string(result.error()));
        return 0;
    }
    return nlohmann::json::parse(result->body).at("id").get<std::int64_t>();
}

void ServerTest::SetUp() {
    if (GetParam() == StorageKind::Postgres && postgresUrl().empty()) {
        // The skip returns from this SetUp only, leaving both pointers null; a derived SetUp must
        // check IsSkipped() before using them.
        GTEST_SKIP() << "ZENTROVE_PG_URL is not set; the PostgreSQL run needs a server";
    }
    database_ = std::make_unique<TestDatabase>(GetParam());
    server_ = std::make_unique<TestServer>(database_->address());
}

void ServerTest::TearDown() {
    server_.reset();
    database_.reset();
}

ServerTest::AdminRun ServerTest::admin(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = runAdmin(database_->address(), args, out, err);
    return {code, out.str(), err.str()};
}

void ServerTest::restart(const TestServer::Adjust& adjust) {
    // Without this the new server would be built while the old one still ran. The adjustment
    // starts from the defaults again, not from the previous server's settings.
    server_.reset();
    server_ = std::make_unique<TestServer>(database_->address(), adjust);
}

}  // namespace server::testing
