#pragma once
// Several writes to a ranking store that stand or fall together, and cost one commit.
#include "core/sql/database.h"

namespace rankings {

class Transaction {
public:
    explicit Transaction(core::Database& db) : db_(db) { db_.execute("BEGIN IMMEDIATE"); }
    ~Transaction() {
        if (done_) return;
        try {
            db_.execute("ROLLBACK");
        } catch (const core::DatabaseError&) {
            // SQLite has already rolled back after the failed statement.
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit() {
        db_.execute("COMMIT");
        done_ = true;
    }

private:
    core::Database& db_;
    bool done_ = false;
};

}  // namespace rankings
