#pragma once
// Page queries that the kept counts and the indexes do not cover (a filter on Score or a
// name, an order by name, a page deep in the table) count or sort much of the table. They
// run here, off the event loops, so that no such query holds up the game's own reads: on a
// few threads of their own, each at the lowest priority (a thread of the event loops always
// goes first), with a cost limit on each read, and at most one at a time per client
// address, waiting or running.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

namespace server {

class CostlyReads {
public:
    // A read, which returns how to answer it. The answer runs once the address is free
    // again, so that a client that asks again as soon as it hears is not turned away.
    using Answer = std::function<void()>;
    using Job = std::function<Answer()>;

    enum class Admission { Taken, AddressBusy, Full };

    CostlyReads(std::size_t threads, std::size_t maxWaiting);
    ~CostlyReads();
    CostlyReads(const CostlyReads&) = delete;
    CostlyReads& operator=(const CostlyReads&) = delete;

    // Runs `job` on one of the threads, unless `address` has a read here already or the
    // waiting line is full; the job then never runs.
    Admission submit(const std::string& address, Job job);
    // Answers what waits, then ends the threads; at once when they have ended already. The
    // answers reach the connections, so this comes before the HTTP server goes away.
    void stop();

private:
    struct Waiting {
        std::string address;
        Job job;
    };

    void work();

    std::size_t maxWaiting_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Waiting> waiting_;
    std::unordered_set<std::string> addresses_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace server
