#include "server/storage/sql_builder.h"

#include <cstdint>

namespace server {

namespace {

// Boards are 32-bit difficulties; records without one are counted under a key outside them.
constexpr std::int64_t kMinBoard = INT32_MIN;
constexpr std::int64_t kMaxBoard = INT32_MAX;
// Rows an index walk may pass over before its page and still count as cheap.
constexpr std::int64_t kCoveredRows = 1000;

// PostgreSQL folds unquoted names to lower case and reserves the word user, so names are quoted.
std::string quoted(Column column) { return "\"" + std::string(columnName(column)) + "\""; }

// The null tests are complete conditions; after the others the caller must append a placeholder.
std::string_view comparison(FilterOp op) {
    switch (op) {
        case FilterOp::Eq: return " = ";
        case FilterOp::Neq: return " <> ";
        case FilterOp::Lt: return " < ";
        case FilterOp::Le: return " <= ";
        case FilterOp::Ge: return " >= ";
        case FilterOp::Gt: return " > ";
        case FilterOp::Is: return " IS NULL";
        case FilterOp::Nis: return " IS NOT NULL";
    }
    return "";
}

class Builder {
public:
    explicit Builder(SqlDialect dialect) : dialect_(dialect) {}

    // PostgreSQL's default collation follows the cluster's locale; byte order keeps both
    // databases sorting and comparing texts alike.
    std::string columnExpression(Column column) const {
        std::string expression = quoted(column);
        // SQLite needs no clause, since its default collation compares bytes, and PostgreSQL
        // refuses a collation on an integer.
        if (dialect_ == SqlDialect::Postgres && !isIntegerColumn(column)) expression += " COLLATE \"C\"";
        return expression;
    }

    // Stores the value and returns the text that stands for it. A text added second becomes
    // $2::text in PostgreSQL and a bare ? in SQLite, where position alone links the two.
    std::string placeholder(SqlParam param) {
        statement_.params.push_back(std::move(param));
        if (dialect_ == SqlDialect::Sqlite) return "?";
        std::string name = "$" + std::to_string(statement_.params.size());
        return name + (statement_.params.back().isInteger ? "::bigint" : "::text");
    }

    void where(const PageQuery& query) {
        // Being always there, this condition lets each filter start with AND. The 0 is a literal
        // because a planner can match a partial index on hidden = 0 only when it sees the value.
        statement_.text += " WHERE hidden = 0";
        for (const auto& filter : query.filters) {
            statement_.text += " AND ";
            // A null test needs no collation, and without one it matches the partial index.
            statement_.text += isNullTest(filter.op) ? quoted(filter.column) : columnExpression(filter.column);
            statement_.text += comparison(filter.op);
            if (isNullTest(filter.op)) continue;
            SqlParam param{isIntegerColumn(filter.column), filter.integer, filter.text};
            statement_.text += placeholder(std::move(param));
        }
    }

    void orderBy(const PageQuery& query) {
        statement_.text += " ORDER BY ";
        bool byId = false;
        for (const auto& key : query.order) {
            statement_.text += columnExpression(key.column);
            statement_.text += key.descending ? " DESC" : " ASC";
            // Missing ratios sort as the smallest value in both databases.
            if (isNullableColumn(key.column)) statement_.text += key.descending ? " NULLS LAST" : " NULLS FIRST";
            statement_.text += ", ";
            byId = byId || key.column == Column::Id;
        }
        // Equal keys come in the order the records were stored, the same in every database.
        if (byId) {
            // An id among the keys leaves no ties, so just the last comma and space are cut.
            // Without one, Score descending becomes "Score" DESC, id ASC, and an empty order
            // becomes id ASC.
            statement_.text.resize(statement_.text.size() - 2);
        } else {
            statement_.text += "id ASC";
        }
    }

    void limit(const PageQuery& query) {
        statement_.text += " LIMIT " + placeholder({true, query.pageSize, {}});
        statement_.text += " OFFSET " + placeholder({true, query.offset(), {}});
    }

    SqlStatement& statement() { return statement_; }

private:
    SqlDialect dialect_;
    SqlStatement statement_;
};

}  // namespace

SqlStatement pageSelect(const PageQuery& query, SqlDialect dialect) {
    Builder builder(dialect);
    builder.statement().text = std::string("SELECT ") + kRecordColumns + " FROM \"Ranking\"";
    builder.where(query);
    builder.orderBy(query);
    builder.limit(query);
    // statement() returns a reference, so without the move the text and parameters would be
    // copied.
    return std::move(builder.statement());
}

// The first equality on a 32-bit difficulty decides. The range check keeps a filter for
// -4294967296 from reaching the row that counts records without a difficulty; such a query is
// treated as naming no board.
std::optional<std::int64_t> queryBoard(const PageQuery& query) {
    for (const auto& filter : query.filters) {
        if (filter.column == Column::Dificulty && filter.op == FilterOp::Eq && filter.integer >= kMinBoard &&
            filter.integer <= kMaxBoard) {
            return filter.integer;
        }
    }
    return std::nullopt;
}

namespace {

// Which kept count answers a query: the filters must be exactly one difficulty and/or `ratio,nis`.
struct KeptCount {
    bool covers = false;
    bool listed = false;
};

KeptCount keptCount(const PageQuery& query) {
    int boards = 0;
    int listed = 0;
    bool other = false;
    for (const auto& filter : query.filters) {
        if (filter.column == Column::Dificulty && filter.op == FilterOp::Eq) {
            ++boards;
        } else if (filter.column == Column::Ratio && filter.op == FilterOp::Nis) {
            ++listed;
        } else {
            other = true;
        }
    }
    const bool covers = !other && boards <= 1 && listed <= 1 && (boards == 0 || queryBoard(query));
    return {covers, listed == 1};
}

// The order the board indexes keep within one difficulty: Score, Time, then the id.
bool inBoardOrder(const std::vector<OrderKey>& order) {
    constexpr Column kBoardOrder[] = {Column::Score, Column::Time, Column::Id};
    // Score alone would leave the ties to be sorted by id, which the index does not keep.
    if (order.size() < 2 || order.size() > std::size(kBoardOrder)) return false;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i].descending || order[i].column != kBoardOrder[i]) return false;
    }
    return true;
}

}  // namespace

bool isCoveredQuery(const PageQuery& query) {
    if (!keptCount(query).covers || query.offset() + query.pageSize > kCoveredRows) return false;
    // One board walks its index; without one the records are walked by id.
    if (queryBoard(query)) return inBoardOrder(query.order);
    return query.order.empty() || (query.order.size() == 1 && query.order[0].column == Column::Id);
}

SqlStatement pageCount(const PageQuery& query, SqlDialect dialect) {
    Builder builder(dialect);
    const KeptCount kept = keptCount(query);
    const auto board = queryBoard(query);
    if (!kept.covers) {
        builder.statement().text = "SELECT COUNT(*) FROM \"Ranking\"";
        builder.where(query);
        return std::move(builder.statement());
    }
    const std::string column = kept.listed ? "listed" : "visible";
    if (!board) {
        builder.statement().text = "SELECT COALESCE(SUM(" + column + "), 0) FROM ranking_boards";
    } else {
        builder.statement().text = "SELECT COALESCE((SELECT " + column + " FROM ranking_boards WHERE board = " +
                                   builder.placeholder({true, *board, {}}) + "), 0)";
    }
    return std::move(builder.statement());
}

SqlStatement pageRevision(const PageQuery& query, SqlDialect dialect) {
    Builder builder(dialect);
    if (const auto board = queryBoard(query)) {
        // A board that has no row yet is at revision 0.
        builder.statement().text = "SELECT COALESCE((SELECT revision FROM ranking_boards WHERE board = " +
                                   builder.placeholder({true, *board, {}}) + "), 0)";
    } else {
        builder.statement().text = "SELECT value FROM revision WHERE id = 1";
    }
    return std::move(builder.statement());
}

}  // namespace server
