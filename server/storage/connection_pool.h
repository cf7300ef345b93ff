/*
 * Lends connections out as leases: acquire() takes one from idle_ under the mutex, and the lease's
 * destructor puts it back and wakes one waiting thread. The pool must outlive its leases, which
 * keep a plain pointer to it.
 */
#pragma once
// A fixed set of database connections lent to one request thread at a time.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace server {

template <class Connection>
class ConnectionPool {
public:
    class Lease {
    public:
        Lease(ConnectionPool& pool, std::unique_ptr<Connection> connection)
            : pool_(&pool), connection_(std::move(connection)) {}
        // Moving empties the source's connection_, so only the last owner gives the connection
        // back.
        Lease(Lease&& other) noexcept = default;
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Lease& operator=(Lease&&) = delete;
        ~Lease() {
            if (connection_) pool_->giveBack(std::move(connection_));
        }
        Connection& operator*() { return *connection_; }
        Connection* operator->() { return connection_.get(); }

    private:
        ConnectionPool* pool_;
        std::unique_ptr<Connection> connection_;
    };

    void add(std::unique_ptr<Connection> connection) { giveBack(std::move(connection)); }

    // Waits while every connection is lent out.
    Lease acquire() {
        std::unique_lock lock(mutex_);
        // The condition is checked again after each wake-up, since another thread may have taken
        // the connection first.
        available_.wait(lock, [this] { return !idle_.empty(); });
        // Taken from the back, so the connection returned last is reused first.
        auto connection = std::move(idle_.back());
        idle_.pop_back();
        return Lease(*this, std::move(connection));
    }

private:
    void giveBack(std::unique_ptr<Connection> connection) {
        {
            std::lock_guard lock(mutex_);
            idle_.push_back(std::move(connection));
        }
        available_.notify_one();
    }

    std::mutex mutex_;
    std::condition_variable available_;
    std::vector<std::unique_ptr<Connection>> idle_;
};

}  // namespace server
