// On PostgreSQL the page queries run as statements each session prepares once, so a page GET
// costs the server no parse and plan; a session that was lost prepares them again.
#include <string>

#include "server/storage/pg_connection.h"
#include "server/tests/test_server.h"

namespace server::testing {
namespace {

class PgStatementsTest : public ::testing::TestWithParam<StorageKind> {
protected:
    void SetUp() override {
        if (postgresUrl().empty()) GTEST_SKIP() << "ZENTROVE_PG_URL is not set; the PostgreSQL run needs a server";
        database_ = std::make_unique<TestDatabase>(StorageKind::Postgres);
    }

    // How many statements the connection's session holds with this text.
    static std::int64_t preparedWith(PgConnection& connection, const std::string& text) {
        return pgInteger(connection.exec("SELECT COUNT(*) FROM pg_prepared_statements WHERE statement = $1", {text}),
                         0, 0);
    }

    std::unique_ptr<TestDatabase> database_;
};

constexpr const char* kDoubled = "SELECT $1::bigint * 2";

TEST_P(PgStatementsTest, ATextIsPreparedOnceAndRunsWithEachCallsValues) {
    PgConnection connection(database_->address());
    EXPECT_EQ(preparedWith(connection, kDoubled), 0);
    EXPECT_EQ(pgInteger(connection.execCached(kDoubled, {"21"}), 0, 0), 42);
    EXPECT_EQ(pgInteger(connection.execCached(kDoubled, {"-4"}), 0, 0), -8);
    EXPECT_EQ(preparedWith(connection, kDoubled), 1);
}

TEST_P(PgStatementsTest, TextsPastWhatASessionKeepsStillRun) {
    PgConnection connection(database_->address());
    constexpr int kTexts = 200;
    for (int i = 0; i < kTexts; ++i) {
        const std::string text = "SELECT $1::bigint + " + std::to_string(i);
        ASSERT_EQ(pgInteger(connection.execCached(text, {"1000"}), 0, 0), 1000 + i) << text;
    }
    const std::int64_t kept =
        pgInteger(connection.exec("SELECT COUNT(*) FROM pg_prepared_statements WHERE statement LIKE 'SELECT $1::bigint + %'"),
                  0, 0);
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, kTexts);
}

TEST_P(PgStatementsTest, ASessionLostIsOpenedAgainAndPreparesItsTextsAnew) {
    PgConnection connection(database_->address());
    ASSERT_EQ(pgInteger(connection.execCached(kDoubled, {"5"}), 0, 0), 10);
    const std::string pid = pgText(connection.exec("SELECT pg_backend_pid()"), 0, 0);
    PgConnection other(database_->address());
    other.exec("SELECT pg_terminate_backend($1::int)", {pid});
    // The first statement on the lost session fails; the connection is opened again after it.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            EXPECT_EQ(pgInteger(connection.execCached(kDoubled, {"6"}), 0, 0), 12);
            break;
        } catch (const StorageError& e) {
            ASSERT_EQ(attempt, 0) << e.what();
        }
    }
    EXPECT_NE(pgText(connection.exec("SELECT pg_backend_pid()"), 0, 0), pid);
    EXPECT_EQ(pgInteger(connection.execCached(kDoubled, {"7"}), 0, 0), 14);
    EXPECT_EQ(preparedWith(connection, kDoubled), 1);
}

INSTANTIATE_TEST_SUITE_P(Storages, PgStatementsTest, ::testing::Values(StorageKind::Postgres), storageName);

}  // namespace
}  // namespace server::testing
