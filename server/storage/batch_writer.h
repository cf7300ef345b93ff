#pragma once
// The one writer thread. Posts that arrive together are stored in one transaction,
// so many clients share the cost of each durable commit.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <string_view>
#include <thread>

#include "server/storage/ranking_storage.h"

namespace server {

enum class StoreStatus {
    Stored,
    // Too many posts are waiting; the client may try again shortly.
    Busy,
    // The database failed; nothing of this post was stored.
    Failed,
};

struct StoreResult {
    StoreStatus status = StoreStatus::Failed;
    WriteOutcome outcome;
};

class BatchWriter {
public:
    using ErrorLog = std::function<void(std::string_view)>;

    BatchWriter(RankingStorage& storage, std::size_t maxBatch, std::size_t maxWaiting, ErrorLog log);
    ~BatchWriter();
    BatchWriter(const BatchWriter&) = delete;
    BatchWriter& operator=(const BatchWriter&) = delete;

    // Returns once the post is durable, or failed.
    StoreResult store(Submission submission);

    // Stores what is waiting, then ends the thread; later posts fail.
    void stop();

private:
    struct Job {
        Submission submission;
        std::promise<StoreResult> done;
    };

    void run();
    void write(std::deque<Job>& jobs);

    RankingStorage& storage_;
    const std::size_t maxBatch_;
    const std::size_t maxWaiting_;
    ErrorLog log_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> waiting_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace server
