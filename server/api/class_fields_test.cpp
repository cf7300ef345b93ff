/*
 * Tests the topic line parser alone, then the validation of both classroom fields against a
 * result's ratio. Failures are checked by the field they name as well as by their occurrence,
 * since that name tells the sender which input to correct.
 */
#include "server/api/class_fields.h"

#include <gtest/gtest.h>

namespace server {
namespace {

// The other members keep their defaults, because validateClassFields reads nothing but the ratio
// from the record.
NewRecord withRatio(std::optional<std::string> ratio) {
    NewRecord record;
    record.ratio = std::move(ratio);
    return record;
}

TEST(TopicLines, ReadsEveryLine) {
    // The counts include both limits, none right (0/2) and all right (17/17). The last name holds
    // a comma, an ampersand, quotes and a non-ASCII letter, which must come through unchanged.
    auto lines = parseTopicLines("3/4 Astronomy\n0/2 Earth and geography\n17/17 Língua, artes & \"mais\"");
    ASSERT_TRUE(lines.ok()) << lines.error.message;
    EXPECT_EQ(*lines.value, (std::vector<TopicLine>{
                                {"Astronomy", 3, 4}, {"Earth and geography", 0, 2}, {"Língua, artes & \"mais\"", 17, 17}}));
}

TEST(TopicLines, RefusesBrokenLinesNamingTopics) {
    const char* broken[] = {
        "",                       // no line at all
        "3/4 Astronomy\n",        // an empty last line
        "3/4",                    // no name
        "3/4 ",                   // empty name
        "34 Astronomy",           // no slash
        "3 /4 Astronomy",         // the name would start at the slash
        "5/4 Astronomy",          // more right than shown
        "0/0 Astronomy",          // nothing shown
        "-1/4 Astronomy",         // negative
        "+1/4 Astronomy",         // signed
        "1/99999999999 Big",      // beyond 32 bits
        "1/2 A\n1/2 A",           // a group twice
        "1/2 Tab\there",          // control character in the name
        "1/2 \xC3",               // broken UTF-8
        "1/2 AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA",  // 65 characters
    };
    for (const char* text : broken) {
        auto lines = parseTopicLines(text);
        EXPECT_FALSE(lines.ok()) << '"' << text << '"';
        EXPECT_EQ(lines.error.field, "topics") << '"' << text << '"';
    }
    // The loop includes kMaxTopicLines itself and so builds 65 lines, T0 to T64. They are well
    // formed and have different names, which leaves the number of lines as the reason for refusal.
    std::string many;
    for (std::size_t i = 0; i <= kMaxTopicLines; ++i) many += (i ? "\n" : "") + std::string("1/1 T") + std::to_string(i);
    EXPECT_FALSE(parseTopicLines(many).ok());
}

TEST(ClassFields, LeftOutNullOrEmptyMeansNone) {
    for (const SubmittedFields& fields : {SubmittedFields{}, SubmittedFields{{"class", std::nullopt}, {"topics", std::nullopt}},
                                          SubmittedFields{{"class", ""}, {"topics", ""}}}) {
        // The ratio is set on purpose: topics that are not given must skip the sum check, not
        // count as 0/0 and clash with 20/23.
        auto read = validateClassFields(fields, withRatio("20/23"));
        ASSERT_TRUE(read.ok()) << read.error.message;
        EXPECT_FALSE(read.value->classCode);
        EXPECT_FALSE(read.value->topics);
    }
}

TEST(ClassFields, ReadsTheCodeAndTopicsThatAddUpToTheRatio) {
    // The sums match the ratio: 12 + 8 = 20 right and 15 + 8 = 23 shown. The code is sent in lower
    // case with spaces around it and must come back in stored form, while the topics come back
    // exactly as sent.
    auto read = validateClassFields({{"class", " k7qm4p "}, {"topics", "12/15 Astronomy\n8/8 Biology"}},
                                    withRatio("20/23"));
    ASSERT_TRUE(read.ok()) << read.error.message;
    EXPECT_EQ(read.value->classCode, "K7QM4P");
    EXPECT_EQ(read.value->topics, "12/15 Astronomy\n8/8 Biology");
    // Without a ratio there is nothing to add up to.
    EXPECT_TRUE(validateClassFields({{"topics", "1/2 Astronomy"}}, withRatio(std::nullopt)).ok());
}

TEST(ClassFields, ErrorsNameTheField) {
    // This differs from the accepted K7QM4P only in the 0, which is not a character of class
    // codes.
    EXPECT_EQ(validateClassFields({{"class", "K7QM0P"}}, withRatio("1/1")).error.field, "class");
    // Both lines are valid, but they add up to 2/2, not 1/1.
    EXPECT_EQ(validateClassFields({{"topics", "1/1 A\n1/1 B"}}, withRatio("1/1")).error.field, "topics");
    // Here the shown counts agree and only the right counts differ, so both halves of the ratio
    // must be compared.
    EXPECT_EQ(validateClassFields({{"topics", "1/2 A"}}, withRatio("2/2")).error.field, "topics");
}

}  // namespace
}  // namespace server
