#pragma once
// One leaderboard entry as the server stores and serves it.
#include <cstdint>
#include <optional>
#include <string>

namespace server {

// The seven values a game sends with a won result.
struct NewRecord {
    std::string user;
    std::string institute;
    std::string country;
    std::int32_t score = 0;
    std::int32_t time = 0;
    std::int32_t dificulty = 0;
    // Absent for entries that came without an answer ratio; they are kept but never listed.
    std::optional<std::string> ratio;

    bool operator==(const NewRecord&) const = default;
};

struct RankingRecord {
    std::int64_t id = 0;
    NewRecord fields;
    bool hidden = false;
    // Seconds since the epoch at which the server stored the record.
    std::int64_t receivedAt = 0;
};

}  // namespace server
