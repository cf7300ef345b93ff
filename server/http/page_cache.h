#pragma once
// Finished replies by query, valid for one database revision. Readers see a reply only
// when it was built at the revision they just read, so a stored or hidden record shows
// at once.
#include <cstdint>
#include <optional>
#include <shared_mutex>
#include <string>
#include <unordered_map>

namespace server {

class PageCache {
public:
    explicit PageCache(std::size_t maxEntries);

    std::optional<std::string> find(const std::string& key, std::uint64_t revision) const;
    void put(const std::string& key, std::uint64_t revision, std::string body);

private:
    const std::size_t maxEntries_;
    mutable std::shared_mutex mutex_;
    std::uint64_t revision_ = 0;
    std::unordered_map<std::string, std::string> entries_;
};

}  // namespace server
