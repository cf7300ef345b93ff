#pragma once
// Finished replies by query, each valid for the revision it was built at: the revision of
// its board when the query names one difficulty, else the revision of the whole table.
// Readers see a reply only when it was built at the revision they just read, so a stored
// or hidden record shows at once, and a write to one board leaves the others cached.
// The replies kept add up to at most `maxBytes`; the oldest go first.
#include <cstdint>
#include <deque>
#include <optional>
#include <shared_mutex>
#include <string>
#include <unordered_map>

namespace server {

class PageCache {
public:
    explicit PageCache(std::size_t maxBytes);

    std::optional<std::string> find(const std::string& key, std::uint64_t revision) const;
    // Keeps the reply unless one of a newer revision is already there.
    void put(const std::string& key, std::uint64_t revision, std::string body);

private:
    struct Entry {
        std::uint64_t revision = 0;
        std::string body;
    };

    static std::size_t cost(const std::string& key, const Entry& entry);

    const std::size_t maxBytes_;
    mutable std::shared_mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
    // Keys in the order they were first kept, for eviction.
    std::deque<std::string> order_;
    std::size_t bytes_ = 0;
};

}  // namespace server
