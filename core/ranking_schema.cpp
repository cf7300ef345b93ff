/*
 * Describes the Ranking columns once and derives the table's SQL from that description.
 */
#include "core/ranking_schema.h"

namespace core {

// The calls stand in table order, and each name must equal the column name, as rows are read and
// written by it.
void Ranking::describe(RecordFields<Ranking>& f) {
    f.key("id", &Ranking::id);
    f.column("user", &Ranking::user, Indexed);
    f.column("institute", &Ranking::institute, Indexed);
    f.column("country", &Ranking::country, Indexed);
    f.column("Score", &Ranking::Score, Indexed);
    f.column("Time", &Ranking::Time, Indexed);
    f.column("Dificulty", &Ranking::Dificulty, Indexed);
    f.column("ratio", &Ranking::ratio);
}

std::vector<std::string> rankingTableStatements(SqlDialect dialect) {
    return createTableStatements(kRankingTable, recordLayout<Ranking>(), dialect);
}

}  // namespace core
