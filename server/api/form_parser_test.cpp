/*
 * Runs both body parsers on good and bad input and checks the fields they return or the field an
 * error names. An error about the whole body has an empty field name; an error about one member
 * carries that member's name, cut when long.
 */
#include "server/api/form_parser.h"

#include <gtest/gtest.h>

namespace server {
namespace {

TEST(FormParser, DecodesTheGamesForm) {
    auto parsed = parseFormBody(
        "user=Ana+Sá&institute=Escola%20Azul&country=Brasil&Score=90&Time=9000&Dificulty=1&ratio=20%2F21");
    ASSERT_TRUE(parsed.ok());
    const auto& f = *parsed.value;
    EXPECT_EQ(f.at("user"), "Ana Sá");
    EXPECT_EQ(f.at("institute"), "Escola Azul");
    EXPECT_EQ(f.at("ratio"), "20/21");
    EXPECT_EQ(f.size(), 7u);
}

TEST(FormParser, RefusesBrokenEscapesAndRepeatedFields) {
    EXPECT_FALSE(parseFormBody("user=%4").ok());
    EXPECT_FALSE(parseFormBody("user=%G1").ok());
    auto twice = parseFormBody("user=a&user=b");
    ASSERT_FALSE(twice.ok());
    EXPECT_EQ(twice.error.field, "user");
}

TEST(FormParser, ALongNameIsShownCut) {
    const std::string name(10000, 'n');
    auto twice = parseFormBody(name + "=a&" + name + "=b");
    ASSERT_FALSE(twice.ok());
    EXPECT_EQ(twice.error.field, std::string(32, 'n') + "\u2026");
    // 32 letters and the three bytes of the ellipsis make 35 bytes, so the message has 6 + 35 + 15
    // = 56.
    EXPECT_LT(twice.error.message.size(), 100u);
    auto json = parseJsonBody("{\"" + name + "\":true}");
    EXPECT_EQ(json.error.field, std::string(32, 'n') + "\u2026");
    // Nested objects may repeat a name of the outer one; they are refused for their shape.
    EXPECT_EQ(parseJsonBody(R"({"a":{"user":1},"user":"x"})").error.field, "a");
}

TEST(FormParser, EmptyPartsAndValuesAreKeptApart) {
    // Had both leading empty parts become pairs with an empty name, the second would be refused as
    // a repeat. A name without = counts as an empty value.
    auto parsed = parseFormBody("&&user=&country");
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(parsed.value->at("user"), "");
    EXPECT_EQ(parsed.value->at("country"), "");
}

TEST(JsonBodyParser, TakesTextsNumbersAndNull) {
    auto parsed = parseJsonBody(R"({"user":"Ana","Score":90,"Time":"9000","ratio":null,"extra":-4})");
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(parsed.value->at("user"), "Ana");
    EXPECT_EQ(parsed.value->at("Score"), "90");
    EXPECT_EQ(parsed.value->at("Time"), "9000");
    // at() throws for an absent name, so this also shows that a null member is kept, only without
    // a value.
    EXPECT_FALSE(parsed.value->at("ratio").has_value());
    EXPECT_EQ(parsed.value->at("extra"), "-4");
}

TEST(JsonBodyParser, RefusesOtherShapes) {
    struct Case {
        std::string body;
        std::string field;
    };
    const std::vector<Case> cases = {
        {"", ""}, {"{", ""}, {"[]", ""}, {"\"text\"", ""}, {R"({"Score":1.5})", "Score"},
        {R"({"user":true})", "user"}, {R"({"user":{"a":1}})", "user"},
        // A member given twice, also spelled with an escape, as a form's field given twice.
        {R"({"user":"a","user":"b"})", "user"}, {R"({"Score":1,"\u0053core":2})", "Score"},
    };
    for (const auto& c : cases) {
        auto parsed = parseJsonBody(c.body);
        EXPECT_FALSE(parsed.ok()) << c.body;
        EXPECT_EQ(parsed.error.field, c.field) << c.body;
    }
}

}  // namespace
}  // namespace server
