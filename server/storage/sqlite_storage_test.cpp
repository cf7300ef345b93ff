#include "server/storage/sqlite_storage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace server {
namespace {

constexpr int kBatches = 200;
constexpr int kBatchSize = 50;
// The journal is started again once it passes 32 MiB; twice that leaves room for the
// pages of the commits that pass it.
constexpr std::uintmax_t kJournalBound = 64u * 1024 * 1024;

class TempFolder {
public:
    TempFolder() {
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() / ("zentrove-journal-" + std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// Posts as players send them: names, scores and keys all over the place, so every index
// gets pages of its own in each commit.
std::vector<Submission> batch(std::mt19937& random) {
    std::vector<Submission> posts(kBatchSize);
    for (auto& post : posts) {
        post.record.user = "player" + std::to_string(random());
        post.record.institute = "school" + std::to_string(random() % 1000);
        post.record.country = "Brasil";
        post.record.score = static_cast<std::int32_t>(random() % 150);
        post.record.time = static_cast<std::int32_t>(9000 + random() % 6000);
        post.record.dificulty = static_cast<std::int32_t>(random() % 3 + 1);
        post.record.ratio = "20/22";
        post.idempotencyKey = "key-" + std::to_string(random()) + "-" + std::to_string(random());
    }
    return posts;
}

TEST(SqliteStorage, TheJournalStaysBoundedUnderCommitsThatNeverPause) {
    TempFolder folder;
    const std::string path = folder.file("rankings.db");
    SqliteStorage storage(path, 1);
    std::mt19937 random(7);
    std::uintmax_t longest = 0;
    for (int i = 0; i < kBatches; ++i) {
        for (const auto& outcome : storage.storeBatch(batch(random))) ASSERT_EQ(outcome.status, WriteStatus::Created);
        longest = std::max(longest, std::filesystem::file_size(path + "-wal"));
    }
    EXPECT_LE(longest, kJournalBound);
    EXPECT_EQ(storage.listRecords(0, kBatches * kBatchSize + 1).size(), static_cast<std::size_t>(kBatches * kBatchSize));
}

}  // namespace
}  // namespace server
