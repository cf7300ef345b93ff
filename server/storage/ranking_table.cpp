/*
 * Derives the server's table statements from the game's own record layout: each field's indexed
 * flag is cleared first, so the generated statements create no index, and the drops go last.
 */
#include "server/storage/ranking_table.h"

#include "core/ranking_schema.h"

namespace server {

std::vector<std::string> serverRankingTable(core::SqlDialect dialect) {
    core::RecordLayout layout = core::recordLayout<core::Ranking>();
    std::vector<std::string> dropped;
    for (auto& field : layout.fields) {
        if (!field.indexed) continue;
        field.indexed = false;
        // The game's index names are table, underscore, field, as in Ranking_Score.
        dropped.push_back("DROP INDEX IF EXISTS " +
                          core::quoteIdentifier(std::string(core::kRankingTable) + "_" + field.name));
    }
    std::vector<std::string> statements = core::createTableStatements(core::kRankingTable, layout, dialect);
    statements.insert(statements.end(), dropped.begin(), dropped.end());
    return statements;
}

}  // namespace server
