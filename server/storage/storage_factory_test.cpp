#include "server/storage/storage_factory.h"

#include <gtest/gtest.h>

namespace server {
namespace {

TEST(StorageFactory, TellsAddressesFromFiles) {
    EXPECT_TRUE(isPostgresAddress("postgresql://db.example/ranks"));
    EXPECT_TRUE(isPostgresAddress("postgres:///ranks"));
    EXPECT_FALSE(isPostgresAddress("ranks.db"));
    EXPECT_FALSE(isPostgresAddress("/var/lib/postgresql.db"));
}

TEST(StorageFactory, PasswordsNeverReachTheLog) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"postgresql://rank:s3cret@db/ranks", "postgresql://rank:***@db/ranks"},
        {"postgresql://rank@db/ranks?password=s3cret&sslmode=require",
         "postgresql://rank@db/ranks?password=***&sslmode=require"},
        {"postgresql://db/ranks", "postgresql://db/ranks"},
        {"ranks.db", "ranks.db"},
    };
    for (const auto& [given, shown] : cases) EXPECT_EQ(redactedDatabase(given), shown);
}

}  // namespace
}  // namespace server
