// Any bytes as a page query: the parser answers a query or an error, never crashes,
// and what it accepts builds a statement for both databases.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "server/api/query_parser.h"
#include "server/storage/sql_builder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    auto parsed = server::parseQuery(input);
    if (parsed.ok()) {
        server::canonicalKey(*parsed.value);
        // Values travel as parameters only: with every value swapped the statement text stays the same.
        server::PageQuery blank = *parsed.value;
        for (auto& filter : blank.filters) filter.text = "v";
        for (auto dialect : {server::SqlDialect::Sqlite, server::SqlDialect::Postgres}) {
            if (server::pageSelect(*parsed.value, dialect).text != server::pageSelect(blank, dialect).text) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
