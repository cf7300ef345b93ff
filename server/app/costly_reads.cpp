#include "server/app/costly_reads.h"

#include <pthread.h>
#include <sched.h>

namespace server {

CostlyReads::CostlyReads(std::size_t threads, std::size_t maxWaiting) : maxWaiting_(maxWaiting) {
    for (std::size_t i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

CostlyReads::~CostlyReads() { stop(); }

void CostlyReads::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& thread : threads_)
        if (thread.joinable()) thread.join();
}

CostlyReads::Admission CostlyReads::submit(const std::string& address, Job job) {
    {
        std::lock_guard lock(mutex_);
        if (addresses_.contains(address)) return Admission::AddressBusy;
        if (waiting_.size() >= maxWaiting_) return Admission::Full;
        addresses_.insert(address);
        waiting_.push_back({address, std::move(job)});
    }
    wake_.notify_one();
    return Admission::Taken;
}

void CostlyReads::work() {
    // The lowest priority there is: this thread runs only on a processor nothing else wants.
    // Should the system refuse it, the read limits still bound what each read takes.
    sched_param lowest{};
    pthread_setschedparam(pthread_self(), SCHED_IDLE, &lowest);
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        // What waits is still answered on a stop: its client holds a connection open for it.
        if (waiting_.empty()) return;
        Waiting next = std::move(waiting_.front());
        waiting_.pop_front();
        lock.unlock();
        Answer answer = next.job();
        lock.lock();
        addresses_.erase(next.address);
        lock.unlock();
        answer();
        lock.lock();
    }
}

}  // namespace server
