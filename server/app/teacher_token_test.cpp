/*
 * Checks that fresh tokens have the right form and differ from each other, that the hash matches
 * known SHA-256 digests, and that near misses of the form are refused.
 */
#include "server/app/teacher_token.h"

#include <gtest/gtest.h>

#include <set>

namespace server {
namespace {

TEST(TeacherToken, TokensAre43UrlSafeCharactersAndNeverRepeat) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string token = newTeacherToken();
        EXPECT_EQ(token.size(), kTeacherTokenLength);
        EXPECT_TRUE(looksLikeTeacherToken(token)) << token;
        // insert reports false in `second` when the set already holds the token.
        EXPECT_TRUE(seen.insert(token).second) << token;
    }
}

TEST(TeacherToken, TheHashIsTheHexSha256OfTheText) {
    EXPECT_EQ(teacherTokenHash("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(teacherTokenHash(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST(TeacherToken, OnlyTheTokensFormLooksLikeOne) {
    const std::string good(43, 'a');
    EXPECT_TRUE(looksLikeTeacherToken(good));
    // The first eight characters are the ends of each range in the alphabet and its two signs; 35
    // more make 43.
    EXPECT_TRUE(looksLikeTeacherToken("AZaz09-_" + std::string(35, 'x')));
    // One character too few and one too many, then 43 characters whose last lies outside the
    // alphabet, among them the padding sign and plain base64's own two signs.
    for (const std::string& bad : {std::string(42, 'a'), std::string(44, 'a'), good.substr(0, 42) + "=",
                                   good.substr(0, 42) + "/", good.substr(0, 42) + "+", good.substr(0, 42) + ".",
                                   std::string()}) {
        EXPECT_FALSE(looksLikeTeacherToken(bad)) << bad;
    }
}

}  // namespace
}  // namespace server
