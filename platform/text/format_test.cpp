/*
 * Checks the formatter against fixed expected texts. The bulk of the cases are table rows: each
 * INSTANTIATE_TEST_SUITE_P hands its rows to one parameterised test, which formats the pattern and
 * compares the whole text, so a new case is just a new row. Rows hold ready FormatArg values and
 * so bypass the conversion from C++ types. The plain tests after the tables cover that conversion
 * through format() and toText(), along with the thrown errors, the lenient variant and the wording
 * of its messages. The tests share no state and can run in any order.
 */
#include "platform/text/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace platform {
namespace {

struct Case {
    // A view, not a copy: googletest keeps the rows until the tests run, so the text must be a
    // literal or live as long. A row built from a temporary string would dangle.
    std::string_view pattern;
    // The type of each value picks the variant alternative and with it the rounding rule: 14.0f is
    // tested as a float, 3.0 as a double and I{14} as an integer. A row without items passes an
    // empty list.
    std::vector<FormatArg> args;
    // Compared in full, padding and sign included. For instance 16777215.0f under "0" is first cut
    // to seven digits, 1.677722E+07, so the expected text is 16777220 and not the number as typed.
    std::string_view expected;
};

// googletest prints the parameter when a row fails; this makes it show the pattern. The arguments
// are left out, so rows sharing a pattern are told apart by their expected text or index.
std::ostream& operator<<(std::ostream& os, const Case& c) { return os << '"' << c.pattern << '"'; }

// Needs no members, since GetParam() supplies the row. Its name ties the test body to the tables,
// and each table needs its own prefix, such as GameTexts, to keep the generated test names
// distinct.
class FormatReference : public testing::TestWithParam<Case> {};

// Custom and standard formats share this body, so their differing rounding shows only in the rows:
// 1.005 gives 1.01 under "0.00", which rounds from 15 digits, but 1.00 under "F2", because the
// stored binary value lies just below 1.005.
TEST_P(FormatReference, WritesTheReferenceText) {
    const Case& c = GetParam();
    EXPECT_EQ(formatComposite(c.pattern, c.args), c.expected);
}

using I = std::int64_t;

// The texts the game's screens show.
INSTANTIATE_TEST_SUITE_P(GameTexts, FormatReference, testing::Values(
    Case{"{0:#00}:{1:00}", {I{14}, I{59}}, "14:59"},
    Case{"{0:#00}:{1:00}", {I{100}, I{0}}, "100:00"},
    Case{"{0:#00}:{1:00}", {I{0}, I{5}}, "00:05"},
    Case{"{0:#00}:{1:00}", {14.0f, 59.0f}, "14:59"},
    Case{"{0:#00}:{1:00}", {3.0, 16.0}, "03:16"},
    Case{"00:{0:00}", {I{7}}, "00:07"},
    Case{"00:{0:00}", {I{58}}, "00:58"},
    Case{"{0}", {37.52f}, "37.52"},
    Case{"{0}", {0.1f}, "0.1"},
    Case{"{0}", {1.0f / 3}, "0.3333333"},
    Case{"{0}", {0.1 + 0.2}, "0.3"},
    Case{"{0:F2}", {3.14159}, "3.14"},
    Case{"{0:N0}", {I{1234567}}, "1,234,567"},
    Case{"{0:D4}", {I{42}}, "0042"},
    Case{"{0,5}|{1,-5}|", {I{1}, I{2}}, "    1|2    |"},
    Case{"{{{0}}}", {I{3}}, "{3}"},
    Case{"Grupo {0}: {1}", {I{2}, std::string("Topic")}, "Grupo 2: Topic"},
    Case{"{0}%", {I{58}}, "58%"},
    Case{"Card Object id {0}", {I{17}}, "Card Object id 17"},
    Case{"{0}/{1}", {std::string("/data"), std::string("prefs.db")}, "/data/prefs.db"},
    Case{"{1}{0}{1}", {std::string("a"), std::string("b")}, "bab"},
    Case{"no items", {}, "no items"}));

// Default texts: 7 digits for floats, 15 for doubles, an exponent past them.
INSTANTIATE_TEST_SUITE_P(DefaultText, FormatReference, testing::Values(
    Case{"{0}", {37.519997f}, "37.52"},
    Case{"{0}", {0.02f * 3}, "0.06"},
    Case{"{0}", {1.0f}, "1"},
    Case{"{0}", {-2.5f}, "-2.5"},
    Case{"{0}", {-0.0f}, "0"},
    Case{"{0}", {1234567.0f}, "1234567"},
    Case{"{0}", {1.0e7f}, "1E+07"},
    Case{"{0}", {1.0e8f}, "1E+08"},
    Case{"{0}", {12345678.0f}, "1.234568E+07"},
    Case{"{0}", {0.0001f}, "0.0001"},
    Case{"{0}", {0.00001f}, "1E-05"},
    Case{"{0}", {1.5e-10f}, "1.5E-10"},
    Case{"{0}", {std::numeric_limits<float>::max()}, "3.402823E+38"},
    Case{"{0}", {1.0 / 3}, "0.333333333333333"},
    Case{"{0}", {1e15}, "1E+15"},
    Case{"{0}", {123456789012345.0}, "123456789012345"},
    Case{"{0}", {1e300}, "1E+300"},
    Case{"{0}", {static_cast<double>(0.1f)}, "0.100000001490116"},
    Case{"{0}", {I{-9223372036854775807 - 1}}, "-9223372036854775808"},
    Case{"{0}", {std::numeric_limits<double>::quiet_NaN()}, "NaN"},
    Case{"{0}", {-std::numeric_limits<float>::infinity()}, "-Infinity"},
    Case{"{0:0.00}", {std::numeric_limits<double>::infinity()}, "Infinity"},
    Case{"{0:G}", {0.1f}, "0.1"},
    Case{"{0:G3}", {1234.5}, "1.23E+03"},
    Case{"{0:G3}", {0.012345}, "0.0123"},
    Case{"{0:R}", {1.0f / 3}, "0.33333334"},
    Case{"{0:R}", {0.1 + 0.2}, "0.30000000000000004"}));

// Custom formats: placeholders, grouping, scaling, literals and sections.
INSTANTIATE_TEST_SUITE_P(CustomFormats, FormatReference, testing::Values(
    Case{"{0:00}", {I{5}}, "05"},
    Case{"{0:0#}", {I{5}}, "05"},
    Case{"{0:#}", {I{0}}, ""},
    Case{"{0:#0}", {I{0}}, "0"},
    Case{"{0:000}", {I{-7}}, "-007"},
    Case{"{0:0.00}", {0.125f}, "0.13"},
    Case{"{0:0.00}", {-0.125f}, "-0.13"},
    Case{"{0:0.00}", {2.5}, "2.50"},
    Case{"{0:0.##}", {2.5}, "2.5"},
    Case{"{0:0.##}", {2.0}, "2"},
    Case{"{0:#.##}", {0.5}, ".5"},
    Case{"{0:.00}", {12.5}, "12.50"},
    Case{"{0:0.#0}", {1.5}, "1.50"},
    Case{"{0:0}", {0.5}, "1"},
    Case{"{0:0}", {1.5}, "2"},
    Case{"{0:0}", {2.5}, "3"},
    Case{"{0:0}", {-2.5}, "-3"},
    Case{"{0:0.00}", {-0.001}, "0.00"},
    Case{"{0:0}", {-0.4f}, "0"},
    Case{"{0:0.0}", {0.95}, "1.0"},
    Case{"{0:0.00}", {9.999}, "10.00"},
    Case{"{0:#,##0}", {I{1234567}}, "1,234,567"},
    Case{"{0:#,##0}", {I{123}}, "123"},
    Case{"{0:#,##0.00}", {-1234.5}, "-1,234.50"},
    Case{"{0:0,0}", {I{1000}}, "1,000"},
    Case{"{0:0,}", {I{1234567}}, "1235"},
    Case{"{0:0,,}", {I{1234567890}}, "1235"},
    Case{"{0:#,##0,}", {I{1234567890}}, "1,234,568"},
    Case{"{0:0%}", {0.58f}, "58%"},
    Case{"{0:0.0%}", {0.125}, "12.5%"},
    Case{"{0:'['0']'}", {I{4}}, "[4]"},
    Case{"{0:\"#\"0}", {I{4}}, "#4"},
    Case{"{0:\\#0}", {I{4}}, "#4"},
    Case{"{0:0 pts}", {I{12}}, "12 pts"},
    Case{"{0:0 ções}", {I{2}}, "2 ções"},
    Case{"{0:'x'0}", {I{-5}}, "-x5"},
    Case{"{0:#-#-0}", {I{5}}, "--5"},
    Case{"{0:#-#-0}", {I{123}}, "1-2-3"},
    Case{"{0:0;(0)}", {I{-5}}, "(5)"},
    Case{"{0:0;(0)}", {I{5}}, "5"},
    Case{"{0:0;(0);zero}", {I{0}}, "zero"},
    Case{"{0:0;(0);zero}", {0.2}, "zero"},
    Case{"{0:0.0;(0.0)}", {-0.01}, "0.0"},
    Case{"{0:0;;zero}", {I{-5}}, "-5"},
    Case{"{0:0';'}", {I{5}}, "5;"},
    Case{"{0:0.00}", {I{3}}, "3.00"}));

// Floats round from their own digits, doubles from fifteen, before a custom format rounds.
INSTANTIATE_TEST_SUITE_P(CustomRounding, FormatReference, testing::Values(
    Case{"{0:0.00}", {2.675f}, "2.68"},
    Case{"{0:0.00}", {1.005}, "1.01"},
    Case{"{0:0.0}", {0.15f}, "0.2"},
    Case{"{0:0.000000000}", {0.1f}, "0.100000000"},
    Case{"{0:0.0000000000000000}", {0.1}, "0.1000000000000000"},
    Case{"{0:0}", {16777215.0f}, "16777220"}));

// Standard formats round the exact binary value.
INSTANTIATE_TEST_SUITE_P(StandardFormats, FormatReference, testing::Values(
    Case{"{0:F}", {2.0}, "2.00"},
    Case{"{0:F0}", {2.5}, "3"},
    Case{"{0:F0}", {-0.5}, "-1"},
    Case{"{0:F1}", {-0.04}, "0.0"},
    Case{"{0:F2}", {0.125}, "0.13"},
    Case{"{0:F2}", {2.675}, "2.67"},
    Case{"{0:F2}", {2.675f}, "2.67"},
    Case{"{0:F2}", {1.005}, "1.00"},
    Case{"{0:f3}", {I{7}}, "7.000"},
    Case{"{0:F20}", {0.1f}, "0.10000000149011611938"},
    Case{"{0:F1}", {1e20}, "100000000000000000000.0"},
    Case{"{0:F0}", {1180591620717411303424.0}, "1180591620717411303424"},
    Case{"{0:F2}", {4.9406564584124654e-324}, "0.00"},
    Case{"{0}", {4.9406564584124654e-324}, "4.94065645841247E-324"},
    Case{"{0}", {std::numeric_limits<double>::max()}, "1.79769313486232E+308"},
    Case{"{0:N}", {1234.5}, "1,234.50"},
    Case{"{0:N2}", {-1234567.891}, "-1,234,567.89"},
    Case{"{0:n0}", {999.5}, "1,000"},
    Case{"{0:N0}", {I{-1000}}, "-1,000"},
    Case{"{0:D}", {I{-42}}, "-42"},
    Case{"{0:D0}", {I{0}}, "0"},
    Case{"{0:d6}", {I{-42}}, "-000042"},
    Case{"{0:D2}", {I{123}}, "123"}));

// Alignment counts characters, not bytes; text takes no format.
INSTANTIATE_TEST_SUITE_P(ItemSyntax, FormatReference, testing::Values(
    Case{"[{0,6:0.0}]", {1.25}, "[   1.3]"},
    Case{"[{0,-4}]", {std::string("ção")}, "[ção ]"},
    Case{"[{0,2}]", {std::string("long")}, "[long]"},
    Case{"[{0 , -3 }]", {I{1}}, "[1  ]"},
    Case{"[{0,0}]", {I{1}}, "[1]"},
    Case{"{0:0.00}", {std::string("text")}, "text"},
    Case{"}}{{", {}, "}{"},
    Case{"{0:}", {I{9}}, "9"}));

TEST(FormatErrors, RejectMalformedPatternsAndMissingArguments) {
    // With index 0 supplied, a pattern such as "{0:F100}" or "{0,100000}" can fail only for its
    // format or width, while "{1}" and "{99999999}" fail for want of an argument.
    const std::vector<FormatArg> one{I{1}};
    for (const std::string_view pattern :
         {"{1}", "{0", "}", "{", "x}y", "{a}", "{}", "{-1}", "{0,}", "{0,x}", "{0:0{1}}", "{0 1}", "{0:a}",
          "{0:0'x}", "{0:0\\}", "{0:0.0E+0}", "{0:F100}", "{0,100000}", "{99999999}"}) {
        // An EXPECT, not an ASSERT, so one accepted pattern does not hide the ones after it; the
        // streamed pattern tells which it was.
        EXPECT_THROW(formatComposite(pattern, one), FormatError) << pattern;
    }
}

// The place is a zero-based offset into the pattern: "Score {0} of " takes 13 characters, so the
// opening brace of "{1}" is at 13. The argument number is zero-based too, while "1 given" is a
// count.
TEST(FormatErrors, NamePatternAndPlace) {
    try {
        format("Score {0} of {1}", 5);
        // Without this, a call that returned normally would skip the handler and the test would
        // pass.
        FAIL() << "no error";
    } catch (const FormatError& e) {
        // Compares characters; EXPECT_EQ on two C strings would compare their addresses.
        EXPECT_STREQ(e.what(), "format \"Score {0} of {1}\": argument 1 is missing (1 given) at position 13");
    }
}

// A translator's slip leaves the rest of the text readable: each broken item stays as written.
TEST(FormatLeniently, KeepsBrokenItemsAsWrittenAndSaysWhy) {
    // One pattern with the text it should leave and the number of problems it should report.
    struct Lenient {
        std::string_view pattern;
        std::string text;
        std::size_t problems;
    };
    const std::vector<FormatArg> args{I{7}, I{5}};
    // In "{0 {1}" the unclosed first item stays as text, yet reading resumes in time to write
    // "{1}" as 5, with one problem. The fourth row counts two: the lone brace and the exponent
    // format. Doubled braces are an escape and count none.
    for (const Lenient& c : {Lenient{"Time: {0} min {", "Time: 7 min {", 1}, Lenient{"{5} points", "{5} points", 1},
                             Lenient{"{0} of {1}", "7 of 5", 0}, Lenient{"a } b {1:0.0E+0} c {0}", "a } b {1:0.0E+0} c 7", 2},
                             Lenient{"{0 {1}", "{0 5", 1}, Lenient{"{{0}}", "{0}", 0}}) {
        // A fresh list for each pattern, so the count below belongs to that pattern alone.
        std::vector<std::string> problems;
        EXPECT_EQ(formatCompositeLeniently(c.pattern, args, problems), c.text) << c.pattern;
        EXPECT_EQ(problems.size(), c.problems) << c.pattern;
    }
    std::vector<std::string> problems;
    formatCompositeLeniently("{5} points", args, problems);
    // ASSERT leaves the test here if the list is empty, before problems[0] would read past its
    // end.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "format \"{5} points\": argument 5 is missing (2 given) at position 0");
}

TEST(FormatErrors, WholeNumberFormatRejectsFractions) {
    // The fraction reaches the formatter as a double; "D" refuses it rather than rounding it to
    // 02.
    EXPECT_THROW(format("{0:D2}", 1.5), FormatError);
    // NaN has a default text, "NaN", but "D" still refuses it.
    EXPECT_THROW(format("{0:D2}", std::numeric_limits<float>::quiet_NaN()), FormatError);
}

TEST(FormatTemplate, TakesEveryArgumentKind) {
    const std::string name = "Ana";
    const std::string_view country = "PT";
    // A named constant because no literal suffix yields an unsigned short; it exercises the
    // unsigned branch of toFormatArg with a narrow type.
    const unsigned short small = 7;
    EXPECT_EQ(format("{0} {1} {2} {3} {4} {5} {6}", 1, 2L, small, 0.5f, 0.25, name, country), "1 2 7 0.5 0.25 Ana PT");
    EXPECT_EQ(format("{0}", "literal"), "literal");
    // An argument that already is a FormatArg passes through unchanged, so its double is not
    // wrapped or converted again.
    EXPECT_EQ(format("{0}", FormatArg{3.5}), "3.5");
    // Half of the largest unsigned 64-bit value, rounded down, is exactly the largest signed one:
    // the last unsigned value that toFormatArg accepts.
    EXPECT_EQ(format("{0}", std::numeric_limits<std::uint64_t>::max() / 2), "9223372036854775807");
    // Past the signed range the conversion throws before any formatting starts, instead of
    // wrapping round to -1.
    EXPECT_THROW(format("{0}", std::numeric_limits<std::uint64_t>::max()), FormatError);
}

// Depends on toFormatArg testing for float before std::floating_point, which a float satisfies as
// well. With the order swapped, the first line would give the text of the second.
TEST(FormatTemplate, KeepsAFloatAFloat) {
    // Widening 0.1f to a double would show its binary noise.
    EXPECT_EQ(format("{0}", 0.1f), "0.1");
    EXPECT_EQ(format("{0}", static_cast<double>(0.1f)), "0.100000001490116");
}

TEST(ToText, MatchesTheDefaultFormat) {
    EXPECT_EQ(toText(37.52f), "37.52");
    // The sum is 0.30000000000000004 at 17 digits; the 15 digits of the default text bring it back
    // to 0.3.
    EXPECT_EQ(toText(0.1 + 0.2), "0.3");
    EXPECT_EQ(toText(std::int64_t{-12}), "-12");
    // An int matches none of the three plain overloads exactly, and the call would be ambiguous
    // without the integral template, which casts to int64 first.
    EXPECT_EQ(toText(12), "12");
    EXPECT_EQ(toText(7u), "7");
}

}  // namespace
}  // namespace platform
