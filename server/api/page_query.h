#pragma once
// A parsed page query: which records, in which order, which slice.
#include <cstdint>
#include <string>
#include <vector>

#include "server/api/columns.h"

namespace server {

enum class FilterOp { Eq, Neq, Lt, Le, Ge, Gt, Is, Nis };

struct Filter {
    Column column = Column::Id;
    FilterOp op = FilterOp::Eq;
    // The comparison value as sent; integer columns also carry it parsed.
    std::string text;
    std::int64_t integer = 0;
};

struct OrderKey {
    Column column = Column::Id;
    bool descending = false;
};

inline constexpr int kMaxPageSize = 100;
// Without a page part a reply holds the first page of the largest size.
inline constexpr int kDefaultPageSize = kMaxPageSize;

struct PageQuery {
    // Records as objects named by column instead of rows of values.
    bool transform = false;
    std::vector<OrderKey> order;
    std::vector<Filter> filters;
    std::int64_t page = 1;
    int pageSize = kDefaultPageSize;

    std::int64_t offset() const { return (page - 1) * pageSize; }
};

bool isNullTest(FilterOp op);
std::string_view filterOpName(FilterOp op);

// A stable text for the query, equal for queries that select the same reply.
std::string canonicalKey(const PageQuery& query);

}  // namespace server
