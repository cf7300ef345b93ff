/*
 * Creates the ranking store in a temporary file, inside one transaction, and commits that file as
 * the target once the database work has succeeded.
 */
#include "tools/bank/ranking_seed.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <stdexcept>
#include <string>

#include "core/ranking_schema.h"
#include "tools/bank/atomic_output.h"

namespace bank {

void writeRankingSeed(const std::filesystem::path& target) {
    AtomicOutput output(target);
    try {
        SQLite::Database db(output.temporaryPath().string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        SQLite::Transaction transaction(db);
        for (const std::string& statement : core::rankingTableStatements()) db.exec(statement);
        transaction.commit();
    } catch (const SQLite::Exception& error) {
        throw std::runtime_error("cannot write " + target.string() + ": " + error.what());
    }
    // The database object ended with the try block, so the file is closed before this step.
    output.commit();
}

}  // namespace bank
