/*
 * Checks that generated identifiers have the version 4 form and differ from each other, and that
 * isUuid refuses near misses.
 */
#include "core/uuid.h"

#include <gtest/gtest.h>

#include <set>

namespace core {
namespace {

TEST(Uuid, FreshOnesAreVersionFourAndNeverRepeat) {
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        const std::string id = newUuid();
        ASSERT_EQ(id.size(), 36u);
        EXPECT_EQ(id[14], '4');
        EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;
        EXPECT_TRUE(isUuid(id)) << id;
        seen.insert(id);
    }
    // The set drops duplicates, so a repeat would leave fewer than 50.
    EXPECT_EQ(seen.size(), 50u);
}

TEST(Uuid, OnlyTheWrittenFormIsOne) {
    // After two plainly foreign texts, each row breaks one rule of the accepted identifier below:
    // length, version, variant, letter case, dash or digit.
    for (const char* text : {"", "k-1", "3f2b8c1e-9d4a-4b7e-8c21-5e6f7a8b9c0", "3f2b8c1e-9d4a-4b7e-8c21-5e6f7a8b9c0d0",
                             "3f2b8c1e-9d4a-3b7e-8c21-5e6f7a8b9c0d", "3f2b8c1e-9d4a-4b7e-7c21-5e6f7a8b9c0d",
                             "3F2B8C1E-9D4A-4B7E-8C21-5E6F7A8B9C0D", "3f2b8c1e+9d4a-4b7e-8c21-5e6f7a8b9c0d",
                             "3f2b8c1e-9d4a-4b7e-8c21-5e6f7a8b9c0g"})
        EXPECT_FALSE(isUuid(text)) << text;
    EXPECT_TRUE(isUuid("3f2b8c1e-9d4a-4b7e-8c21-5e6f7a8b9c0d"));
}

}  // namespace
}  // namespace core
