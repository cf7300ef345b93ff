#include "server/api/class_code.h"

#include <gtest/gtest.h>

#include <set>

namespace server {
namespace {

TEST(ClassCode, NewCodesUseTheWholeAlphabetAndDiffer) {
    std::set<std::string> codes;
    std::set<char> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string code = newClassCode();
        ASSERT_EQ(core::normalizeClassCode(code), code);
        codes.insert(code);
        seen.insert(code.begin(), code.end());
    }
    EXPECT_EQ(codes.size(), 200u);
    // 1200 fair draws from 31 characters miss one with a chance far below one in a million.
    EXPECT_EQ(seen.size(), core::kClassCodeAlphabet.size());
}

}  // namespace
}  // namespace server
