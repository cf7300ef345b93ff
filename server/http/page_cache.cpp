/*
 * Keeps finished bodies under one byte budget: put stores or replaces an entry and then evicts
 * from the front of the key queue, while find only reads. The map, the queue and the byte count
 * change together under the exclusive lock, so lookups can share theirs. A replaced entry keeps
 * its old place in the queue.
 */
#include "server/http/page_cache.h"

#include <mutex>

namespace server {

namespace {

// The map node, the key kept twice, and the allocator's share, roughly.
constexpr std::size_t kEntryOverhead = 96;

}  // namespace

PageCache::PageCache(std::size_t maxBytes) : maxBytes_(maxBytes) {}

// A 1-byte key with a 1000-byte body costs 2 + 1000 + 96 = 1098, so a 2500-byte cache holds two of
// them.
std::size_t PageCache::cost(const std::string& key, const Entry& entry) {
    return 2 * key.size() + entry.body.size() + kEntryOverhead;
}

std::optional<std::string> PageCache::find(const std::string& key, std::uint64_t revision) const {
    std::shared_lock lock(mutex_);
    auto it = entries_.find(key);
    if (it == entries_.end() || it->second.revision != revision) return std::nullopt;
    return it->second.body;
}

void PageCache::put(const std::string& key, std::uint64_t revision, std::string body) {
    std::unique_lock lock(mutex_);
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        // A reply from a slower reader of an older revision is not kept.
        if (revision < it->second.revision) return;
        // The old cost comes off before the body is overwritten, because cost reads the body's
        // current size.
        bytes_ -= cost(key, it->second);
        it->second = {revision, std::move(body)};
        bytes_ += cost(key, it->second);
    } else {
        Entry entry{revision, std::move(body)};
        // Letting an oversized newcomer in would make the loop below evict every older entry
        // before reaching it.
        if (cost(key, entry) > maxBytes_) return;
        bytes_ += cost(key, entry);
        entries_.emplace(key, std::move(entry));
        order_.push_back(key);
    }
    while (bytes_ > maxBytes_ && !order_.empty()) {
        auto oldest = entries_.find(order_.front());
        if (oldest != entries_.end()) {
            bytes_ -= cost(oldest->first, oldest->second);
            entries_.erase(oldest);
        }
        order_.pop_front();
    }
}

}  // namespace server
