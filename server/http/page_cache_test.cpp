#include "server/http/page_cache.h"

#include <gtest/gtest.h>

namespace server {
namespace {

TEST(PageCache, AnswersOnlyForTheRevisionItWasBuiltAt) {
    PageCache cache(8);
    cache.put("q", 3, "three");
    EXPECT_EQ(cache.find("q", 3), "three");
    EXPECT_FALSE(cache.find("q", 4));
    EXPECT_FALSE(cache.find("other", 3));
}

TEST(PageCache, ANewerRevisionDropsTheOldReplies) {
    PageCache cache(8);
    cache.put("a", 1, "a1");
    cache.put("b", 2, "b2");
    EXPECT_FALSE(cache.find("a", 1));
    EXPECT_EQ(cache.find("b", 2), "b2");
    // A reply from a slower reader of an older revision is not kept.
    cache.put("a", 1, "late");
    EXPECT_FALSE(cache.find("a", 1));
    EXPECT_FALSE(cache.find("a", 2));
}

TEST(PageCache, StaysWithinItsSize) {
    PageCache cache(2);
    cache.put("a", 1, "a");
    cache.put("b", 1, "b");
    cache.put("c", 1, "c");
    EXPECT_EQ(cache.find("c", 1), "c");
    EXPECT_FALSE(cache.find("a", 1));
}

}  // namespace
}  // namespace server
