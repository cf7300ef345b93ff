#include "server/storage/batch_writer.h"

#include <vector>

namespace server {

BatchWriter::BatchWriter(RankingStorage& storage, std::size_t maxBatch, std::size_t maxWaiting, ErrorLog log)
    : storage_(storage), maxBatch_(maxBatch), maxWaiting_(maxWaiting), log_(std::move(log)) {
    thread_ = std::thread([this] { run(); });
}

BatchWriter::~BatchWriter() { stop(); }

StoreResult BatchWriter::store(Submission submission) {
    std::future<StoreResult> done;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return {StoreStatus::Failed, {}};
        if (waiting_.size() >= maxWaiting_) return {StoreStatus::Busy, {}};
        waiting_.push_back({std::move(submission), {}});
        done = waiting_.back().done.get_future();
    }
    wake_.notify_one();
    return done.get();
}

void BatchWriter::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void BatchWriter::run() {
    for (;;) {
        std::deque<Job> jobs;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
            if (waiting_.empty()) return;
            while (!waiting_.empty() && jobs.size() < maxBatch_) {
                jobs.push_back(std::move(waiting_.front()));
                waiting_.pop_front();
            }
        }
        write(jobs);
    }
}

void BatchWriter::write(std::deque<Job>& jobs) {
    std::vector<Submission> batch;
    batch.reserve(jobs.size());
    for (auto& job : jobs) batch.push_back(job.submission);
    try {
        auto outcomes = storage_.storeBatch(batch);
        for (std::size_t i = 0; i < jobs.size(); ++i) jobs[i].done.set_value({StoreStatus::Stored, outcomes[i]});
        return;
    } catch (const std::exception& e) {
        log_(std::string("storing a batch of ") + std::to_string(jobs.size()) + " failed: " + e.what());
    }
    // One bad post must not cost the others: try each alone.
    for (auto& job : jobs) {
        try {
            auto outcomes = storage_.storeBatch({job.submission});
            job.done.set_value({StoreStatus::Stored, outcomes.front()});
        } catch (const std::exception& e) {
            if (jobs.size() > 1) log_(std::string("storing a post failed: ") + e.what());
            job.done.set_value({StoreStatus::Failed, {}});
        }
    }
}

}  // namespace server
