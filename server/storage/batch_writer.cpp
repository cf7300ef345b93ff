/*
 * Gathers submissions under a mutex and hands them to one background thread, which stores them in
 * batches and reports each result through its callback. submit() fills waiting_, run() takes jobs
 * out of it, and write() talks to the storage with the lock released, so posting goes on during a
 * commit. After stop() the thread empties the queue before it ends.
 */
#include "server/storage/batch_writer.h"

#include <optional>

namespace server {

BatchWriter::BatchWriter(RankingStorage& storage, std::size_t maxBatch, std::size_t maxWaiting, ErrorLog log)
    : storage_(storage), maxBatch_(maxBatch), maxWaiting_(maxWaiting), log_(std::move(log)) {
    // Started last, because run() uses the other members at once.
    thread_ = std::thread([this] { run(); });
}

BatchWriter::~BatchWriter() { stop(); }

void BatchWriter::submit(Submission submission, Done done) {
    bool wake = false;
    std::optional<StoreStatus> refused;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) {
            refused = StoreStatus::Failed;
        } else if (waiting_.size() >= maxWaiting_) {
            refused = StoreStatus::Busy;
        } else {
            waiting_.push_back({std::move(submission), std::move(done)});
            // While the writer commits, posts only gather; it takes them all when it is done.
            wake = idle_;
            // Cleared by the first submit, so later ones skip the notify until the writer sleeps
            // again.
            idle_ = false;
        }
    }
    // Called with the lock released, so the callback may itself call submit().
    if (refused) return done({*refused, {}});
    if (wake) wake_.notify_one();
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
    std::vector<Job> jobs;
    for (;;) {
        jobs.clear();
        {
            std::unique_lock lock(mutex_);
            if (waiting_.empty() && !stopping_) {
                idle_ = true;
                wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
            }
            idle_ = false;
            // Empty here means stopping: the wait ends only on stop or new work.
            if (waiting_.empty()) return;
            if (waiting_.size() <= maxBatch_) {
                jobs.swap(waiting_);
            } else {
                // With maxBatch_ 100 and 250 waiting, three rounds take 100, 100 and 50, oldest
                // first.
                auto end = waiting_.begin() + static_cast<std::ptrdiff_t>(maxBatch_);
                jobs.assign(std::make_move_iterator(waiting_.begin()), std::make_move_iterator(end));
                waiting_.erase(waiting_.begin(), end);
            }
        }
        write(jobs);
    }
}

void BatchWriter::write(std::vector<Job>& jobs) {
    std::vector<Submission> batch;
    batch.reserve(jobs.size());
    // Copied, because the retry below needs each submission again.
    for (auto& job : jobs) batch.push_back(job.submission);
    try {
        auto outcomes = storage_.storeBatch(batch);
        for (std::size_t i = 0; i < jobs.size(); ++i) jobs[i].done({StoreStatus::Stored, outcomes[i]});
        return;
    } catch (const std::exception& e) {
        log_(std::string("storing a batch of ") + std::to_string(jobs.size()) + " failed: " + e.what());
    }
    // One bad post must not cost the others: try each alone.
    for (auto& job : jobs) {
        try {
            auto outcomes = storage_.storeBatch({job.submission});
            job.done({StoreStatus::Stored, outcomes.front()});
        } catch (const std::exception& e) {
            // A batch of one has already logged its failure above.
            if (jobs.size() > 1) log_(std::string("storing a post failed: ") + e.what());
            job.done({StoreStatus::Failed, {}});
        }
    }
}

}  // namespace server
