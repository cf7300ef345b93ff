/*
 * Turns a page query into SQL text and a matching parameter list for either database. Each public
 * function fills a Builder, which appends clauses to one statement and collects values as their
 * placeholders are written, so clauses must be built in the order they stand in the text. Counts
 * and revisions come from the table kept per board where the filters allow it, and queryBoard
 * picks the board for both.
 */
#include "server/storage/sql_builder.h"

#include <cstdint>

namespace server {

namespace {

// Boards are 32-bit difficulties; records without one are counted under a key outside them.
constexpr std::int64_t kMinBoard = INT32_MIN;
constexpr std::int64_t kMaxBoard = INT32_MAX;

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

SqlStatement pageCount(const PageQuery& query, SqlDialect dialect) {
    Builder builder(dialect);
    // Which kept count answers: the filters must be exactly one difficulty and/or `ratio,nis`.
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
    const auto board = queryBoard(query);
    // The kept counts cannot answer these, so the records are counted. Difficulty 3 alone reads
    // the visible count of board 3, but difficulty 3 with a Score filter, or two difficulty
    // filters, goes through the full WHERE clause.
    if (other || boards > 1 || listed > 1 || (boards == 1 && !board)) {
        builder.statement().text = "SELECT COUNT(*) FROM \"Ranking\"";
        builder.where(query);
        return std::move(builder.statement());
    }
    const std::string column = listed ? "listed" : "visible";
    if (!board) {
        // SUM over an empty table is null, which COALESCE turns into 0.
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
