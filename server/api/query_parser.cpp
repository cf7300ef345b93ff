/*
 * Reads a page request's query into a PageQuery and writes a PageQuery back as a text key.
 * parseQuery splits the raw text into name and value pairs and hands each known name to its
 * reader, which checks the value and adds it to the query being built; the first fault ends the
 * reading and becomes the error. One operator table serves both directions, from name to FilterOp
 * and back.
 */
#include "server/api/query_parser.h"

#include <limits>
#include <string>

#include "server/api/url_decoding.h"

namespace server {

namespace {

struct OpName {
    std::string_view name;
    FilterOp op;
};

// Each FilterOp needs a row here: without one its name is refused in a query and comes out empty
// in canonicalKey, where two such operators would look the same.
constexpr OpName kOps[] = {{"eq", FilterOp::Eq}, {"neq", FilterOp::Neq}, {"lt", FilterOp::Lt},
                           {"le", FilterOp::Le}, {"ge", FilterOp::Ge},   {"gt", FilterOp::Gt},
                           {"is", FilterOp::Is}, {"nis", FilterOp::Nis}};

// Pages further than this hold nothing any client could want, and the offset stays small.
constexpr std::int64_t kMaxPageNumber = std::numeric_limits<std::int32_t>::max();

std::optional<FilterOp> opFromName(std::string_view name) {
    for (const auto& entry : kOps) {
        if (entry.name == name) return entry.op;
    }
    return std::nullopt;
}

// Splits at the first comma: "a,b,c" gives "a" and "b,c".
std::pair<std::string_view, std::optional<std::string_view>> splitFirst(std::string_view text) {
    std::size_t comma = text.find(',');
    // No comma gives nullopt, but a trailing comma gives an empty text: the order "Score," is
    // refused because its direction is neither asc nor desc.
    if (comma == std::string_view::npos) return {text, std::nullopt};
    return {text.substr(0, comma), text.substr(comma + 1)};
}

std::string unknownColumn(std::string_view name) {
    return "unknown column '" + shownInput(name) +
           "'; columns are id, user, institute, country, Score, Time, Dificulty, ratio";
}

// Holds one query while it is being built. A reader serves a single query, since parts add up in
// query_ and read moves it out at the end.
class QueryReader {
public:
    ParseResult<PageQuery> read(std::string_view rawQuery) {
        auto pairs = splitNameValues(rawQuery);
        if (!pairs) return fail("", "the query has a broken percent escape");
        for (const auto& pair : *pairs) {
            if (!readPart(pair)) return ParseResult<PageQuery>{std::nullopt, error_};
        }
        return ParseResult<PageQuery>::success(std::move(query_));
    }

private:
    bool readPart(const NameValue& pair) {
        if (pair.name == "transform") return readTransform(pair.value);
        if (pair.name == "order[]" || pair.name == "order") return readOrder(pair.value);
        if (pair.name == "page") return readPage(pair.value);
        if (pair.name == "filter" || pair.name == "filter[]") return readFilter(pair.value);
        return true;
    }

    bool readTransform(const std::string& value) {
        if (value != "0" && value != "1") return reject("transform", "transform must be 0 or 1");
        query_.transform = value == "1";
        return true;
    }

    bool readOrder(const std::string& value) {
        // Tested before the push, so eight keys pass and a ninth is refused.
        if (query_.order.size() >= kMaxOrderKeys) return reject("order", "too many order keys");
        auto [name, direction] = splitFirst(value);
        auto column = columnFromName(name);
        if (!column) return reject("order", unknownColumn(name));
        OrderKey key{*column, false};
        if (direction) {
            if (*direction == "desc") {
                key.descending = true;
            } else if (*direction != "asc") {
                return reject("order", "order direction must be asc or desc");
            }
        }
        query_.order.push_back(key);
        return true;
    }

    bool readPage(const std::string& value) {
        auto [pageText, sizeText] = splitFirst(value);
        auto page = parseDecimal(pageText);
        if (!page || *page < 1 || *page > kMaxPageNumber) {
            return reject("page", "page must be a page number from 1, then a comma and a size");
        }
        // Page 3 with size 20 starts at offset 40. At the largest page and size the offset is
        // (2147483647 - 1) x 100, which still fits 64 bits.
        query_.page = *page;
        // Without a size the current one stays: the default of 100, unless an earlier page part
        // set another.
        if (sizeText) {
            auto size = parseDecimal(*sizeText);
            if (!size || *size < 1 || *size > kMaxPageSize) {
                return reject("page", "page size must be 1 to " + std::to_string(kMaxPageSize));
            }
            query_.pageSize = static_cast<int>(*size);
        }
        return true;
    }

    bool readFilter(const std::string& value) {
        if (query_.filters.size() >= kMaxFilters) return reject("filter", "too many filters");
        // "user,eq,a,b" is cut at its first two commas only, so the value a,b keeps its own comma.
        auto [name, rest] = splitFirst(value);
        auto column = columnFromName(name);
        if (!column) return reject("filter", unknownColumn(name));
        if (!rest) return reject("filter", "filter needs COLUMN,OPERATOR[,VALUE]");
        auto [opText, operand] = splitFirst(*rest);
        auto op = opFromName(opText);
        if (!op) {
            return reject("filter", "unknown operator '" + shownInput(opText) +
                                        "'; operators are eq, neq, lt, le, ge, gt, is, nis");
        }
        Filter filter{*column, *op, {}, 0};
        if (isNullTest(*op)) {
            // Both "ratio,is" and "ratio,is," pass; only a value with characters in it is refused.
            if (operand && !operand->empty()) return reject("filter", "is and nis take no value");
        } else {
            if (!operand) return reject("filter", "operator needs a value");
            // Copied because operand is a view into the pairs, which end with read while the query
            // lives on.
            filter.text = std::string(*operand);
            if (isIntegerColumn(*column)) {
                auto number = parseDecimal(filter.text);
                if (!number) {
                    return reject("filter", std::string(columnName(*column)) + " compares with whole numbers");
                }
                filter.integer = *number;
            }
        }
        query_.filters.push_back(std::move(filter));
        return true;
    }

    // Returns false so that a reader can record its error and leave in one statement; read then
    // passes error_ on.
    bool reject(std::string field, std::string message) {
        error_ = {std::move(field), std::move(message)};
        return false;
    }

    ParseResult<PageQuery> fail(std::string field, std::string message) {
        return ParseResult<PageQuery>::failure(std::move(field), std::move(message));
    }

    PageQuery query_;
    InputError error_;
};

}  // namespace

bool isNullTest(FilterOp op) { return op == FilterOp::Is || op == FilterOp::Nis; }

std::string_view filterOpName(FilterOp op) {
    for (const auto& entry : kOps) {
        if (entry.op == op) return entry.name;
    }
    return "";
}

// Parts are written in the order the query holds them. With transform, Score descending, user eq
// a|p1 and the default page, the key is t|oScore-|fuser,eq,4:a|p1|p1,100, where the 4 tells that
// the first |p1 belongs to the value.
std::string canonicalKey(const PageQuery& query) {
    std::string key = query.transform ? "t" : "r";
    for (const auto& order : query.order) {
        key += "|o";
        key += columnName(order.column);
        key += order.descending ? "-" : "+";
    }
    for (const auto& filter : query.filters) {
        key += "|f";
        key += columnName(filter.column);
        key += ',';
        key += filterOpName(filter.op);
        // The length keeps values with separators in them from colliding.
        key += ',' + std::to_string(filter.text.size()) + ':' + filter.text;
    }
    key += "|p" + std::to_string(query.page) + ',' + std::to_string(query.pageSize);
    return key;
}

ParseResult<PageQuery> parseQuery(std::string_view rawQuery) { return QueryReader{}.read(rawQuery); }

}  // namespace server
