#pragma once
// The records of one page, the number of records that match in all, and the
// database revision they were read at.
#include <cstdint>
#include <vector>

#include "server/api/ranking_record.h"

namespace server {

struct PageResult {
    std::vector<RankingRecord> records;
    std::int64_t total = 0;
    std::uint64_t revision = 0;
};

}  // namespace server
