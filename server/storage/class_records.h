#pragma once
// A class as the server keeps it, and the results sent under its code.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/api/ranking_record.h"

namespace server {

struct ClassInfo {
    std::string code;
    std::string name;
    // Seconds since the epoch.
    std::int64_t createdAt = 0;
    std::optional<std::int64_t> closedAt;
    // Results stored under the code, hidden ones too.
    std::int64_t results = 0;

    bool open() const { return !closedAt.has_value(); }
};

struct ClassResult {
    RankingRecord record;
    // The result's topic lines as sent, when it came with them.
    std::optional<std::string> topics;
};

// A class and its visible results, by id, read in one snapshot.
struct ClassSnapshot {
    ClassInfo info;
    std::vector<ClassResult> results;
    std::uint64_t revision = 0;
};

}  // namespace server
