#include "server/http/page_cache.h"

#include <mutex>

namespace server {

PageCache::PageCache(std::size_t maxEntries) : maxEntries_(maxEntries) {}

std::optional<std::string> PageCache::find(const std::string& key, std::uint64_t revision) const {
    std::shared_lock lock(mutex_);
    if (revision != revision_) return std::nullopt;
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    return it->second;
}

void PageCache::put(const std::string& key, std::uint64_t revision, std::string body) {
    std::unique_lock lock(mutex_);
    if (revision < revision_) return;
    if (revision > revision_) {
        entries_.clear();
        revision_ = revision;
    }
    // Unusual queries must not grow the cache without end; the common pages come back quickly.
    if (entries_.size() >= maxEntries_) entries_.clear();
    entries_[key] = std::move(body);
}

}  // namespace server
