/*
 * Parses expressions directly with DiceExpression, without starting the program, and checks either
 * the terms read or the problem reported. Accepted texts are turned back into one fixed form by
 * Written, so a parse is compared as a string. Refused texts must give a message, the position of
 * the fault and an empty list of terms. The last tests build texts on both sides of the length
 * limit.
 */
#include "DiceExpression.h"
#include "CaseName.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// A term written back in one fixed form, to compare parses as text.
std::string Written(const DiceExpression& e) {
    // A sign is written before each term, the first included, so 2d6 comes out as +2d6. Explosion
    // is written before keep, whatever the order in the source: 4d6kh3! and 4d6!kh3 both give
    // +4d6!kh3.
    std::string text;
    for (const DiceTerm& t : e.Terms()) {
        text += t.negative ? "-" : "+";
        if (t.isConstant) {
            text += std::to_string(t.constant);
            // A constant has no dice to write, so the rest of the loop is skipped.
            continue;
        }
        text += std::to_string(t.dice) + "d" + std::to_string(t.sides);
        if (t.explodes) text += "!";
        // A term that keeps all its dice without saying so has neither setting and gets no suffix.
        if (t.keep == DiceKeep::Highest) text += "kh" + std::to_string(t.kept);
        if (t.keep == DiceKeep::Lowest) text += "kl" + std::to_string(t.kept);
    }
    return text;
}

// An accepted text and its terms in the form that Written gives.
struct GoodCase {
    std::string text;
    std::string terms;
};

// Must stay in the struct's namespace, where GoogleTest looks it up; failures then name the text.
void PrintTo(const GoodCase& c, std::ostream* out) { *out << testing::PrintToString(c.text); }

class GoodExpression : public testing::TestWithParam<GoodCase> {};

TEST_P(GoodExpression, ParsesIntoItsTerms) {
    DiceExpression e;
    // Stops on a refusal, with its reason, since there would be no terms left to compare.
    ASSERT_TRUE(e.Parse(GetParam().text)) << e.Problem() << " at " << e.ProblemAt();
    EXPECT_EQ(Written(e), GetParam().terms);
}

// A missing count means one die and d% means 100 sides. A bare k keeps the highest and a bare d
// after the sides drops the lowest, so 4d6d1 reads as 4d6kh3. Dropping none is still written as a
// keep, +2d6kh2. The greatest constant is 4294967295, the largest 32-bit value.
INSTANTIATE_TEST_SUITE_P(
    Forms, GoodExpression,
    testing::Values(GoodCase{"2d6", "+2d6"}, GoodCase{"d20", "+1d20"}, GoodCase{"d%", "+1d100"},
                    GoodCase{"3d%+1", "+3d100+1"}, GoodCase{"7", "+7"}, GoodCase{"0", "+0"},
                    GoodCase{"2d6+1d4-3", "+2d6+1d4-3"}, GoodCase{" 2d6 +\t1 ", "+2d6+1"},
                    GoodCase{"-1d4+10", "-1d4+10"}, GoodCase{"+5", "+5"},
                    GoodCase{"4d6kh3", "+4d6kh3"}, GoodCase{"4d6kl1", "+4d6kl1"},
                    // Dropping the lowest K keeps the highest N - K, and the other way round.
                    GoodCase{"4d6dl1", "+4d6kh3"}, GoodCase{"5d8dh2", "+5d8kl3"},
                    GoodCase{"2d6dl0", "+2d6kh2"}, GoodCase{"2d6kh2", "+2d6kh2"},
                    GoodCase{"3d6!", "+3d6!"}, GoodCase{"4d6!kh3", "+4d6!kh3"},
                    GoodCase{"4d6kh3!", "+4d6!kh3"}, GoodCase{"2D6KH1", "+2d6kh1"},
                    GoodCase{"65535d65535", "+65535d65535"}, GoodCase{"d2!", "+1d2!"},
                    GoodCase{"- 1d6", "-1d6"}, GoodCase{"4d6k3", "+4d6kh3"},
                    GoodCase{"4d6d1", "+4d6kh3"}, GoodCase{"4294967295", "+4294967295"}),
    vlor::test::ByField<&GoodCase::text>());

// A refused text, with the fault's index counted in the text as given, blanks included: three
// blanks alone fail at 3, the end.
struct BadCase {
    std::string text;
    std::string problem; // a part of the message
    std::size_t at;
};

void PrintTo(const BadCase& c, std::ostream* out) { *out << testing::PrintToString(c.text); }

// Serves two tables, which therefore need different prefixes, Faults and NotationFaults.
class BadExpression : public testing::TestWithParam<BadCase> {};

// A fault in a whole term is placed at the term's start, as in 4d6r<7 at 0, and a repeated
// modifier where the second one begins, as in 4d6r1r2 at 5. An unclosed bracket is reported at the
// end of the text.
TEST_P(BadExpression, NamesTheProblemAndWhereItIs) {
    DiceExpression e;
    EXPECT_FALSE(e.Parse(GetParam().text));
    EXPECT_NE(e.Problem().find(GetParam().problem), std::string::npos) << e.Problem();
    EXPECT_EQ(e.ProblemAt(), GetParam().at) << e.Problem();
    // A failed parse must not leave the terms read before the fault.
    EXPECT_TRUE(e.Terms().empty());
}

// Several rows sit just past a limit, such as 65536 dice or sides. The 1001 digits in the last row
// are also too large as a number, but the length is reported, so it is checked first. In 2d6d6 the
// second d is read as a drop, hence the message about dropping 6 of 2.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadExpression,
    testing::Values(
        BadCase{"", "empty", 0}, BadCase{"   ", "empty", 3}, BadCase{"d", "sides is missing", 1},
        BadCase{"2d", "sides is missing", 2}, BadCase{"0d6", "1 to 65535 dice", 0},
        // Keeping more dice than the term rolls is refused, not taken as keeping them all.
        BadCase{"2d6kh3", "cannot keep 3 of 2 dice", 5}, BadCase{"1d6kl2", "cannot keep 2 of 1", 5},
        BadCase{"3d6kh0", "cannot keep 0", 5}, BadCase{"2d6dl2", "cannot drop 2 of 2", 5},
        BadCase{"2d6dh9", "cannot drop 9", 5}, BadCase{"2d6kh", "missing after 'kh'", 5},
        BadCase{"2d6k3", "cannot keep 3 of 2", 4}, BadCase{"2d6d6", "cannot drop 6 of 2", 4},
        BadCase{"99999d6", "1 to 65535 dice", 0}, BadCase{"65536d6", "1 to 65535 dice", 0},
        BadCase{"1d99999", "0 to 65535 sides", 2}, BadCase{"1d65536", "0 to 65535 sides", 2},
        BadCase{"2d6++1", "not '+'", 4}, BadCase{"2d6+", "missing at the end", 4},
        BadCase{"2d6 1", "expected an operator", 4}, BadCase{"3d1!", "cannot explode", 3},
        BadCase{"3d6!!!", "one '!'", 5}, BadCase{"4d6kh3kl1", "one keep or drop", 6},
        BadCase{"2x6", "expected an operator (+ - * /) before 'x'", 1},
        BadCase{"2d6\x01", "control", 3}, BadCase{"d6+ d\xc3\xa9", "sides is missing", 5},
        BadCase{"99999999999", "at most 4294967295", 0},
        BadCase{"1+99999999999999999999999", "at most 4294967295", 2},
        BadCase{std::string(1000, '1') + "1", "longer than 1000", 1000}),
    vlor::test::ByField<&BadCase::text>());

// The full notation's faults, each with its place.
INSTANTIATE_TEST_SUITE_P(
    NotationFaults, BadExpression,
    testing::Values(
        BadCase{"4dF.3", "dF, dF.1 or dF.2", 3}, BadCase{"3d6!>", "number is missing", 5},
        BadCase{"3d6!>=1", "explode on every face", 0}, BadCase{"4d6r<7", "never stop", 0},
        BadCase{"4d6r1r2", "one re-roll", 5}, BadCase{"4d6ro>=1", "never stop", 0},
        BadCase{"7d6u", "7 different faces on 6 sides", 0}, BadCase{"3d6!u", "take no explode", 0},
        BadCase{"4d6uu", "one 'u'", 4}, BadCase{"4d6min", "missing after 'min'", 6},
        BadCase{"4d6min5max2", "min is above max", 0}, BadCase{"4d6min1min2", "one min", 7},
        BadCase{"5d10f<3", "success test first", 0},
        BadCase{"5d10>=8f", "comparison is missing", 8}, BadCase{"5d10>8>9", "successes once", 6},
        BadCase{"4d6ss", "sorted once", 4}, BadCase{"4d6cs=6", "not supported", 3},
        BadCase{"(1d6+2", "not closed", 6}, BadCase{"1d6+2)", "nothing to close", 5},
        BadCase{"{4d6,3d8", "not closed", 8},
        BadCase{"{4d6,3d8}kh3", "cannot keep 3 of 2 members", 11},
        BadCase{"{4d6,3d8}!", "only keep, drop", 9}, BadCase{"{}", "expected a number", 1},
        BadCase{"2d6*", "missing at the end", 4}, BadCase{"2d6/(1d6-1d6)", "divisor", 4},
        BadCase{"1d6/0", "divisor", 4}, BadCase{"2**3", "powers", 1}, BadCase{"2^3", "powers", 1},
        BadCase{"5%3", "remainder", 1}, BadCase{"sqrt(4)", "sqrt is not supported", 0},
        BadCase{"floor 1d6", "expected '(' after floor", 6},
        BadCase{"floor(1d6,2)", "one argument", 9}, BadCase{"max(1d6)", "two or more", 0},
        BadCase{"min(1d6,", "missing at the end", 8}, BadCase{"abs()", "not ')'", 4},
        BadCase{"2d6*-1", "not '-'", 4}, BadCase{"65535d65535*65535d65535", "could pass", 11},
        BadCase{std::string(51, '(') + "1" + std::string(51, ')'), "nest at most 50", 50}),
    vlor::test::ByField<&BadCase::text>());

// The text has 10001 characters and is valid apart from its length; the fault is placed at the
// first character beyond the limit.
TEST(LongExpression, TenThousandCharactersAreRefused) {
    std::string text;
    while (text.size() < 10000) text += "1d6+";
    text += "1";
    DiceExpression e;
    EXPECT_FALSE(e.Parse(text));
    EXPECT_EQ(e.ProblemAt(), DiceExpression::kMaxLength);
}

TEST(LongExpression, AThousandCharactersAreRead) {
    // Grows by two characters from one, so it stays odd and stops at 999, made of 500 ones joined
    // by 499 plus signs.
    std::string text = "1";
    while (text.size() + 2 <= DiceExpression::kMaxLength) text += "+1";
    ASSERT_EQ(text.size(), 999u);
    DiceExpression e;
    // The added 0 brings the text to exactly 1000 characters, the longest accepted. It turns the
    // last 1 into 10 and adds no term, so 500 remain.
    ASSERT_TRUE(e.Parse(text + "0")) << e.Problem();
    EXPECT_EQ(e.Terms().size(), 500u);
}

} // namespace
