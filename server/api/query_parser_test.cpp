/*
 * Tests query parsing from raw text to the parsed fields, and the canonical keys built from them.
 * Accepted queries are checked field by field, refused ones by the name of the part at fault, and
 * keys both for equality across encodings and for difference across queries.
 */
#include "server/api/query_parser.h"

#include <gtest/gtest.h>

#include <set>

namespace server {
namespace {

TEST(QueryParser, ReadsTheGamesPageQuery) {
    auto parsed = parseQuery("transform=1&order[]=Score&order[]=Time&page=1,10&filter=Dificulty,eq,3&filter=ratio,nis");
    ASSERT_TRUE(parsed.ok()) << parsed.error.message;
    const PageQuery& q = *parsed.value;
    EXPECT_TRUE(q.transform);
    ASSERT_EQ(q.order.size(), 2u);
    EXPECT_EQ(q.order[0].column, Column::Score);
    EXPECT_FALSE(q.order[0].descending);
    EXPECT_EQ(q.order[1].column, Column::Time);
    EXPECT_EQ(q.page, 1);
    EXPECT_EQ(q.pageSize, 10);
    ASSERT_EQ(q.filters.size(), 2u);
    EXPECT_EQ(q.filters[0].column, Column::Dificulty);
    EXPECT_EQ(q.filters[0].op, FilterOp::Eq);
    EXPECT_EQ(q.filters[0].integer, 3);
    EXPECT_EQ(q.filters[1].column, Column::Ratio);
    EXPECT_EQ(q.filters[1].op, FilterOp::Nis);
}

TEST(QueryParser, EncodedAndPlainFormsAreTheSameQuery) {
    auto plain = parseQuery("transform=1&order[]=Score&page=2,5&filter=user,eq,Ana Sá");
    // Here %5B%5D is "[]", %2C is a comma, "+" is a space and %C3%A1 is the letter á. The extra
    // "_" part is unknown to the parser and must leave no trace in the key.
    auto encoded = parseQuery("transform=1&order%5B%5D=Score&page=2%2C5&filter=user%2Ceq%2CAna+S%C3%A1&_=123");
    ASSERT_TRUE(plain.ok() && encoded.ok());
    EXPECT_EQ(canonicalKey(*plain.value), canonicalKey(*encoded.value));
    EXPECT_EQ(encoded.value->filters[0].text, "Ana Sá");
}

TEST(QueryParser, DefaultsWithoutAQuery) {
    auto parsed = parseQuery("");
    ASSERT_TRUE(parsed.ok());
    EXPECT_FALSE(parsed.value->transform);
    EXPECT_EQ(parsed.value->page, 1);
    EXPECT_EQ(parsed.value->pageSize, kDefaultPageSize);
    EXPECT_TRUE(parsed.value->filters.empty());
}

TEST(QueryParser, ValuesMayHoldCommas) {
    // The third comma belongs to the value, and so does the space after it.
    auto parsed = parseQuery("filter=institute,eq,Escola, Lisboa");
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(parsed.value->filters[0].text, "Escola, Lisboa");
}

TEST(QueryParser, KeysTellApartQueriesThatDiffer) {
    // The first two queries use the same letters, once as a single value "a,b" and once as two
    // filters, which careless joining could merge. The others differ in direction, transform,
    // page, size or operator.
    const std::vector<std::string> queries = {
        "filter=user,eq,a,b", "filter=user,eq,a&filter=user,eq,b", "order[]=Score,desc", "order[]=Score",
        "transform=1", "page=1,9", "page=2,10", "filter=user,lt,x",
    };
    std::set<std::string> keys;
    // The value is read without checking ok(), so each query in this list must be valid.
    for (const auto& query : queries) keys.insert(canonicalKey(*parseQuery(query).value));
    EXPECT_EQ(keys.size(), queries.size());
}

struct BadQuery {
    std::string query;
    std::string field;
};

TEST(QueryParser, RefusesWhatItCannotAnswer) {
    // Column names are case-sensitive, hence "score" fails. The 20-digit id passes the length
    // limit of parseDecimal and fails on the 64-bit range, and page 3000000000 is above the 32-bit
    // limit. The broken escape has an empty field because it spoils the query as a whole.
    const std::vector<BadQuery> cases = {
        {"order[]=Hidden", "order"},        {"order[]=score", "order"},        {"order[]=Score,up", "order"},
        {"filter=Time", "filter"},          {"filter=Time,eqq,1", "filter"},    {"filter=Time,eq", "filter"},
        {"filter=Time,eq,1.5", "filter"},   {"filter=id,gt,99999999999999999999", "filter"},
        {"filter=ratio,nis,1", "filter"},   {"filter=nobody,eq,1", "filter"},  {"page=a", "page"},
        {"page=-1,10", "page"},             {"page=1,1000", "page"},           {"page=3000000000,10", "page"},
        {"transform=2", "transform"},       {"filter=%zz", ""},
    };
    for (const auto& c : cases) {
        auto parsed = parseQuery(c.query);
        EXPECT_FALSE(parsed.ok()) << c.query;
        EXPECT_EQ(parsed.error.field, c.field) << c.query;
        EXPECT_FALSE(parsed.error.message.empty());
    }
}

TEST(QueryParser, BoundsTheNumberOfParts) {
    std::string many;
    // The loop includes the limit itself, so it builds 17 filters, one too many. The "&" left at
    // the end only makes an empty part, which is skipped.
    for (std::size_t i = 0; i <= kMaxFilters; ++i) many += "filter=Score,gt,1&";
    EXPECT_FALSE(parseQuery(many).ok());
    std::string orders;
    for (std::size_t i = 0; i <= kMaxOrderKeys; ++i) orders += "order[]=id&";
    EXPECT_FALSE(parseQuery(orders).ok());
}

}  // namespace
}  // namespace server
