/*
 * Checks the answer text in both directions: known lists against their exact text, the line limit
 * from both sides, and malformed texts that must give nothing. Each refused text is meant to break
 * the format in one place, so a failure points at the rule that slipped.
 */
#include "core/class_answers.h"

#include <gtest/gtest.h>

namespace core {
namespace {

TEST(ClassAnswers, LinesReadBackInTheirOrder) {
    struct Case {
        std::vector<QuestionAnswer> answers;
        const char* text;
    };
    // The last list repeats the largest 32-bit id, which shows that the same question may occur
    // twice.
    const Case cases[] = {
        {{{301, 'b', true}, {104, 0, false}, {205, 'c', false}}, "301 b 1\n104 - 0\n205 c 0"},
        {{{1, 'a', false}}, "1 a 0"},
        {{{2147483647, 'd', true}, {2147483647, 'd', true}}, "2147483647 d 1\n2147483647 d 1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatAnswers(c.answers), c.text);
        EXPECT_EQ(parseAnswers(c.text), c.answers) << c.text;
    }
}

TEST(ClassAnswers, AtMostTheLimitOfLines) {
    std::vector<QuestionAnswer> answers(kMaxAnswerLines, QuestionAnswer{101, 'a', true});
    EXPECT_EQ(parseAnswers(formatAnswers(answers)), answers);
    // This line is well formed by itself, so only the count, now 2001, can cause the refusal.
    answers.push_back({102, 0, false});
    EXPECT_EQ(parseAnswers(formatAnswers(answers)), std::nullopt);
}

// The two oversized ids stop at different checks: 2147483648 has ten digits and fails on its
// value, 99999999999 has eleven and fails on its length.
TEST(ClassAnswers, MalformedLinesAreRefused) {
    const char* cases[] = {
        "",
        "301 b 1\n",          // an empty last line
        "\n301 b 1",
        "301 b 1\n\n104 a 0",
        "301 b 1\r\n104 a 0",  // carriage return
        "301 b",
        "301 b 1 x",
        "301  b 1",
        " 301 b 1",
        "301 e 1",            // the game shows a to d only
        "301 B 1",
        "301 b 2",
        "301 b yes",
        "301 - 1",            // no answer is never right
        "0 a 1",
        "0301 a 1",
        "-301 a 1",
        "+301 a 1",
        "2147483648 a 1",
        "99999999999 a 1",
        "x301 a 1",
        "301\tb 1",
    };
    for (const char* text : cases) EXPECT_EQ(parseAnswers(text), std::nullopt) << '"' << text << '"';
}

}  // namespace
}  // namespace core
