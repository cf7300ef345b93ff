#include "server/http/page_cache.h"

#include <gtest/gtest.h>

namespace server {
namespace {

constexpr std::size_t kRoomy = 64 * 1024;

TEST(PageCache, AnswersOnlyForTheRevisionItWasBuiltAt) {
    PageCache cache(kRoomy);
    cache.put("q", 3, "three");
    EXPECT_EQ(cache.find("q", 3), "three");
    EXPECT_FALSE(cache.find("q", 4));
    EXPECT_FALSE(cache.find("other", 3));
}

TEST(PageCache, EachReplyKeepsItsOwnRevision) {
    PageCache cache(kRoomy);
    cache.put("board1", 1, "a1");
    cache.put("board2", 7, "b7");
    // A write to board 2 leaves board 1's reply in place.
    EXPECT_EQ(cache.find("board1", 1), "a1");
    EXPECT_EQ(cache.find("board2", 7), "b7");
    cache.put("board1", 2, "a2");
    EXPECT_EQ(cache.find("board1", 2), "a2");
    // A reply from a slower reader of an older revision does not replace a newer one.
    cache.put("board1", 1, "late");
    EXPECT_FALSE(cache.find("board1", 1));
    EXPECT_EQ(cache.find("board1", 2), "a2");
}

TEST(PageCache, StaysWithinItsBytesDroppingTheOldestFirst) {
    const std::string reply(1000, 'r');
    PageCache cache(2500);
    cache.put("a", 1, reply);
    cache.put("b", 1, reply);
    cache.put("c", 1, reply);
    EXPECT_FALSE(cache.find("a", 1));
    EXPECT_EQ(cache.find("b", 1), reply);
    EXPECT_EQ(cache.find("c", 1), reply);
    // A reply larger than the whole cache is never kept and pushes nothing out.
    cache.put("huge", 1, std::string(4000, 'h'));
    EXPECT_FALSE(cache.find("huge", 1));
    EXPECT_EQ(cache.find("c", 1), reply);
}

}  // namespace
}  // namespace server
