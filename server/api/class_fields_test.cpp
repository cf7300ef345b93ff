/*
 * Tests the topic line parser by itself, then the validation of all four classroom fields against
 * a record's ratio. Refused input is checked for the field its error names as well as for the
 * refusal, since that name tells the client what to correct. The records carry nothing but a
 * ratio.
 */
#include "server/api/class_fields.h"

#include <gtest/gtest.h>

namespace server {
namespace {

// Passing nullopt gives a record without a ratio, for which the sums are not checked.
NewRecord withRatio(std::optional<std::string> ratio) {
    NewRecord record;
    record.ratio = std::move(ratio);
    return record;
}

TEST(TopicLines, ReadsEveryLine) {
    auto lines = parseTopicLines("3/4 Astronomy\n0/2 Earth and geography\n17/17 Língua, artes & \"mais\"");
    ASSERT_TRUE(lines.ok()) << lines.error.message;
    // The expected lines leave groupId at its default 0, and the comparison covers it, so this
    // also shows that plain names get no id. The names hold spaces, quotes and letters outside
    // ASCII, which must come through unchanged.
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
        "1/2 0",                  // group ids from 1
        "1/2 03",                 // without leading zeros
        "1/2 2147483648",         // beyond 32 bits
        "1/2 3\n1/2 3",           // a group id twice
    };
    for (const char* text : broken) {
        auto lines = parseTopicLines(text);
        EXPECT_FALSE(lines.ok()) << '"' << text << '"';
        EXPECT_EQ(lines.error.field, "topics") << '"' << text << '"';
    }
    std::string many;
    // The loop runs from 0 to kMaxTopicLines inclusive, which makes 65 lines, one over the limit.
    // The names T0 to T64 all differ and each line is valid by itself, so only the limit can
    // refuse the text.
    for (std::size_t i = 0; i <= kMaxTopicLines; ++i) many += (i ? "\n" : "") + std::string("1/1 T") + std::to_string(i);
    EXPECT_FALSE(parseTopicLines(many).ok());
}

TEST(TopicLines, DigitsAreGroupIdsAndNamesAreKeptApart) {
    // 2147483647 is the largest id that fits. "3 4" consists of digits and a space, so it must be
    // kept as a name.
    auto lines = parseTopicLines("3/4 1\n1/2 Física\n0/1 2147483647\n1/1 3 4");
    ASSERT_TRUE(lines.ok()) << lines.error.message;
    EXPECT_EQ(*lines.value, (std::vector<TopicLine>{
                                {"1", 3, 4, 1}, {"Física", 1, 2, 0}, {"2147483647", 0, 1, 2147483647}, {"3 4", 1, 1, 0}}));
}

TEST(ClassFields, LeftOutNullOrEmptyMeansNone) {
    // Three ways to send nothing: no entry, a null entry and an empty string. The ratio is set, so
    // an empty `topics` must also skip the comparison with it.
    for (const SubmittedFields& fields : {SubmittedFields{}, SubmittedFields{{"class", std::nullopt}, {"topics", std::nullopt}},
                                          SubmittedFields{{"class", ""}, {"topics", ""}}}) {
        auto read = validateClassFields(fields, withRatio("20/23"));
        ASSERT_TRUE(read.ok()) << read.error.message;
        EXPECT_FALSE(read.value->classCode);
        EXPECT_FALSE(read.value->topics);
    }
}

TEST(ClassFields, ReadsTheCodeAndTopicsThatAddUpToTheRatio) {
    // The right counts add up to 12 + 8 = 20 and the shown counts to 15 + 8 = 23. The code is sent
    // in lower case with spaces around it and must come back in its stored form.
    auto read = validateClassFields({{"class", " k7qm4p "}, {"topics", "12/15 Astronomy\n8/8 Biology"}},
                                    withRatio("20/23"));
    ASSERT_TRUE(read.ok()) << read.error.message;
    EXPECT_EQ(read.value->classCode, "K7QM4P");
    EXPECT_EQ(read.value->topics, "12/15 Astronomy\n8/8 Biology");
    // Without a ratio there is nothing to add up to.
    EXPECT_TRUE(validateClassFields({{"topics", "1/2 Astronomy"}}, withRatio(std::nullopt)).ok());
}

TEST(ClassFields, AnswersAndRevisionOfAClassResult) {
    // Both fields have to match 2/4 independently: the topics give 1 + 1 + 0 right of 2 + 1 + 1
    // shown, the answers two 1s in four lines. "Astronomia" counts towards the sums but adds no
    // group id.
    auto read = validateClassFields({{"class", "K7QM4P"},
                                     {"topics", "1/2 1\n1/1 3\n0/1 Astronomia"},
                                     {"answers", "101 a 1\n102 - 0\n301 c 1\n103 b 0"},
                                     {"classRevision", "7"}},
                                    withRatio("2/4"));
    ASSERT_TRUE(read.ok()) << read.error.message;
    EXPECT_EQ(read.value->topicGroups, (std::vector<std::int32_t>{1, 3}));
    // Answers keep the order they were sent in, with 301 before 103, and a choice of "-" is read
    // as 0.
    EXPECT_EQ(read.value->answers, (std::vector<core::QuestionAnswer>{
                                       {101, 'a', true}, {102, 0, false}, {301, 'c', true}, {103, 'b', false}}));
    EXPECT_EQ(read.value->classRevision, 7);
    // A post without them reads as before.
    auto plain = validateClassFields({{"class", "K7QM4P"}, {"answers", ""}, {"classRevision", std::nullopt}},
                                     withRatio("2/4"));
    ASSERT_TRUE(plain.ok());
    EXPECT_TRUE(plain.value->answers.empty());
    EXPECT_FALSE(plain.value->classRevision);
}

TEST(ClassFields, BadAnswersAndRevisionsNameTheirField) {
    // A null pointer leaves that field out. Each case sets exactly one of the two, so the error
    // can only come from the field under test.
    struct Case {
        const char* answers;
        const char* revision;
        const char* ratio;
        const char* field;
    };
    // Where the text itself is malformed, the ratio is chosen to fit it: "101 - 1" would add up to
    // 1/1, so the refusal must come from reading the line and not from the sums.
    const Case cases[] = {
        {"101 a 1\n102 b 0", nullptr, "1/3", "answers"},      // fewer lines than shown
        {"101 a 1\n102 b 0", nullptr, "2/2", "answers"},      // fewer 1s than right
        {"101 a 1\n102 b 1", nullptr, "1/2", "answers"},      // more 1s than right
        {"101 a 1\n", nullptr, "1/1", "answers"},             // an empty last line
        {"101 x 1", nullptr, "1/1", "answers"},
        {"101 - 1", nullptr, "1/1", "answers"},              // unanswered and right
        {nullptr, "0", "1/1", "classRevision"},
        {nullptr, "-3", "1/1", "classRevision"},
        {nullptr, "07", "1/1", "classRevision"},
        {nullptr, "1.5", "1/1", "classRevision"},
        {nullptr, "99999999999999999999", "1/1", "classRevision"},
    };
    for (const auto& c : cases) {
        SubmittedFields fields;
        // The pointer is tested first because a std::string must not be built from a null one.
        if (c.answers) fields["answers"] = c.answers;
        if (c.revision) fields["classRevision"] = c.revision;
        auto read = validateClassFields(fields, withRatio(c.ratio));
        EXPECT_FALSE(read.ok()) << (c.answers ? c.answers : c.revision);
        EXPECT_EQ(read.error.field, c.field) << (c.answers ? c.answers : c.revision);
    }
}

TEST(ClassFields, ErrorsNameTheField) {
    // The code has the right length but holds a 0, which is not accepted. The topics below fail on
    // the sums alone: first 2/2 against 1/1, then 1/2 against 2/2, where the shown counts agree
    // and the right counts differ.
    EXPECT_EQ(validateClassFields({{"class", "K7QM0P"}}, withRatio("1/1")).error.field, "class");
    EXPECT_EQ(validateClassFields({{"topics", "1/1 A\n1/1 B"}}, withRatio("1/1")).error.field, "topics");
    EXPECT_EQ(validateClassFields({{"topics", "1/2 A"}}, withRatio("2/2")).error.field, "topics");
}

}  // namespace
}  // namespace server
