#pragma once
// A real server on a free loopback port, over a fresh SQLite file or PostgreSQL schema.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/app/ranking_server.h"
#include "server/app/server_log.h"

namespace server::testing {

enum class StorageKind { Sqlite, Postgres };

std::string storageName(const ::testing::TestParamInfo<StorageKind>& info);

// The PostgreSQL server the suite may use, from ZENTROVE_PG_URL; empty when not set.
std::string postgresUrl();

// One database that lives as long as the test.
class TestDatabase {
public:
    explicit TestDatabase(StorageKind kind);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const std::string& address() const { return address_; }
    // Runs statements on the database directly, as an older server or another program would.
    void exec(const std::string& sql) const;

private:
    StorageKind kind_;
    std::filesystem::path folder_;
    std::string schema_;
    std::string address_;
};

using Fields = std::map<std::string, std::string>;

// The question banks the build made, for a server or an admin command that needs them.
std::string banksFolder();

// The seven fields of a valid result, to be changed one at a time.
Fields validResult();
std::string formBody(const Fields& fields);

class TestServer {
public:
    using Adjust = std::function<void(ServerConfig&)>;

    TestServer(const std::string& database, const Adjust& adjust = {});
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    int port() const { return server_->port(); }
    httplib::Client client() const;
    httplib::Result get(const std::string& target) const;
    httplib::Result post(const Fields& fields, const httplib::Headers& headers = {}) const;
    // Posts and expects 201; the new record's id.
    std::int64_t store(const Fields& fields) const;

    MemoryServerLog& log() { return log_; }
    RankingStorage& storage() { return server_->storage(); }

private:
    MemoryServerLog log_;
    std::unique_ptr<RankingServer> server_;
    std::thread thread_;
};

// The suite's fixture: one database and one server per test, for each storage.
class ServerTest : public ::testing::TestWithParam<StorageKind> {
protected:
    struct AdminRun {
        int code;
        std::string out;
        std::string err;
    };

    // The admin command on the test's database, as the executable runs it.
    AdminRun admin(const std::vector<std::string>& args);

    void SetUp() override;
    void TearDown() override;
    // Restarts the server with other settings on the same database.
    void restart(const TestServer::Adjust& adjust);

    std::unique_ptr<TestDatabase> database_;
    std::unique_ptr<TestServer> server_;
};

}  // namespace server::testing
