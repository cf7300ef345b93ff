#pragma once
// The one writer thread. Posts that arrive together are stored in one transaction,
// so many clients share the cost of each durable commit. No thread waits for a post:
// each is handed in with what to do once it is stored, and the writer calls that for the
// whole batch after its commit.
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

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
    using Done = std::function<void(const StoreResult&)>;

    // At most `maxWaiting` posts wait at once (each a few hundred bytes), so a flood costs a
    // bounded amount of memory and the rest are answered Busy.
    BatchWriter(RankingStorage& storage, std::size_t maxBatch, std::size_t maxWaiting, ErrorLog log);
    ~BatchWriter();
    BatchWriter(const BatchWriter&) = delete;
    BatchWriter& operator=(const BatchWriter&) = delete;

    // Queues the post; `done` runs once, on the writer thread after the commit, or at once
    // (on the caller's thread) when the post is refused as Busy or after stop.
    void submit(Submission submission, Done done);

    // Stores what is waiting, then ends the thread; later posts fail.
    void stop();

private:
    struct Job {
        Submission submission;
        Done done;
    };

    void run();
    void write(std::vector<Job>& jobs);

    RankingStorage& storage_;
    const std::size_t maxBatch_;
    const std::size_t maxWaiting_;
    ErrorLog log_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Job> waiting_;
    bool stopping_ = false;
    bool idle_ = false;
    std::thread thread_;
};

}  // namespace server
