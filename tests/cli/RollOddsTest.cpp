/*
 * Runs vlor-roll as a separate program through RunRoll and checks the exit code, standard output
 * and standard error of its roll and odds commands. Fixed seeds make the draws repeatable, so a
 * roll can be compared with the dice command, with a second run, or with totals written out here.
 * The odds tests compare exact tables or check properties such as probabilities that add up to
 * one. Two parameter tables hold the refusals: BadExpression for faults inside an expression,
 * answered with a caret, and BadForm for faults in the command line, answered with the usage. Both
 * kinds exit with 2 and leave standard output empty.
 */
#include "CaseName.h"
#include "ProgramRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

using testing::HasSubstr;
using testing::StartsWith;

namespace {

// roll NdM draws as dice N M does, so the same seed gives the same totals.
TEST(Roll, GivesTheTotalsOfDice) {
    // The rows reach the ends of the ranges: seeds 0 and 4294967295, the least and greatest 32-bit
    // values, and 300 dice of 65535 sides, whose total can reach 19660500 and so needs more than
    // 16 bits.
    for (const auto& [dice, sides, seed] :
         std::vector<std::tuple<std::string, std::string, std::string>>{
             {"2", "6", "1"}, {"1", "100", "4294967295"}, {"7", "3", "0"}, {"300", "65535", "9"}}) {
        const ProgramRun roll =
            RunRoll({"roll", dice + "d" + sides, "--count", "25", "--seed", seed});
        const ProgramRun same = RunRoll({"dice", dice, sides, "--count", "25", "--seed", seed});
        EXPECT_EQ(roll.exitCode, 0) << roll.err;
        EXPECT_EQ(roll.out, same.out);
        // Two empty outputs would also be equal, so the number of lines is checked too.
        EXPECT_EQ(SplitLines(roll.out).size(), 25u);
    }
}

// Each expression in turn, its count of totals each, from one stream of draws.
TEST(Roll, SeveralExpressionsInOrder) {
    // The second expression holds blanks but is one argument. Two expressions at --count 3 give
    // six lines, the first three for 2d6.
    const ProgramRun both = RunRoll({"roll", "2d6", "d20 + 5", "--count", "3", "--seed", "42"});
    ASSERT_EQ(both.exitCode, 0) << both.err;
    const auto lines = SplitLines(both.out);
    ASSERT_EQ(lines.size(), 6u);
    const ProgramRun first = RunRoll({"dice", "2", "6", "--count", "3", "--seed", "42"});
    // SplitLines drops the line ends, so they are put back before comparing. The first expression
    // uses the start of the stream, which is why it matches a dice run with the same seed.
    EXPECT_EQ(lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n", first.out);
    for (std::size_t i = 3; i < 6; ++i) {
        // The second expression draws from where the first one stopped, so no separate run gives
        // its totals; only the range is checked, 1 + 5 = 6 to 20 + 5 = 25.
        EXPECT_GE(std::stoi(lines[i]), 6);
        EXPECT_LE(std::stoi(lines[i]), 25);
    }
}

// An expression may begin with a minus sign, before a number or a d.
TEST(Roll, LeadingMinusIsAnExpression) {
    // These words start like options, yet must reach the expression parser. Subtracting a d4 from
    // 10 gives 10 - 4 = 6 to 10 - 1 = 9, and the last row shows that a capital D is read as well.
    for (const std::string text : {"-d4+10", "-1d4+10", "-D4+10"}) {
        const ProgramRun run = RunRoll({"roll", text, "--seed", "3", "--count", "40"});
        ASSERT_EQ(run.exitCode, 0) << text << ": " << run.err;
        for (const std::string& line : SplitLines(run.out)) {
            EXPECT_GE(std::stoi(line), 6) << text;
            EXPECT_LE(std::stoi(line), 9) << text;
        }
    }
    // Negated faces must still come out in ascending order: -2 before -1, so at_least is 1 on the
    // -2 row. CSV rows end in a carriage return and a line feed.
    const ProgramRun odds = RunRoll({"odds", "-d2", "--format", "csv"});
    ASSERT_EQ(odds.exitCode, 0) << odds.err;
    EXPECT_EQ(odds.out, "sum,probability,at_least,at_most\r\n-2,0.5,1,0.5\r\n-1,0.5,0.5,1\r\n");
}

// A sign and blanks may begin an expression; such a word is no option.
TEST(Roll, SignAndBlanksBeginAnExpression) {
    // Each row gives the least and greatest total. The minus covers the whole product in the last
    // one: -(1d4)*2 runs from -(4)*2 = -8 to -(1)*2 = -2. A constant has equal bounds.
    for (const auto& [text, low, high] : std::vector<std::tuple<std::string, int, int>>{
             {"- 1d6", -6, -1}, {"-  3", -3, -3}, {"-\t2d4", -8, -2}, {"-(1d4)*2", -8, -2}}) {
        const ProgramRun run = RunRoll({"roll", text, "--seed", "3", "--count", "20"});
        ASSERT_EQ(run.exitCode, 0) << text << ": " << run.err;
        for (const std::string& line : SplitLines(run.out)) {
            EXPECT_GE(std::stoi(line), low) << text;
            EXPECT_LE(std::stoi(line), high) << text;
        }
    }
}

// Every form of the full notation rolls and has exact odds.
TEST(Roll, TakesTheFullNotation) {
    // Only success is checked for these forms, under both commands, so a form that one of them
    // accepts and the other refuses fails here.
    for (const std::string text :
         {"4dF", "3d6!!", "3d6!p", "4d6r1", "4d6ro1", "5d10>=8", "5d10>=8f<=2", "4d6min3",
          "4d6max3", "(1d6+2)*3", "2d6/2", "floor(1d20/2)", "{4d6,3d8}kh1", "2d20*2-1d4",
          "max(1d6,1d8)", "6d6u", "3d6!>=5", "ceil(1d6/4)+round(1d6/4)-abs(1d4-1d6)"}) {
        const ProgramRun roll = RunRoll({"roll", text, "--seed", "5", "--verbose"});
        EXPECT_EQ(roll.exitCode, 0) << text << ": " << roll.err;
        const ProgramRun odds = RunRoll({"odds", text});
        EXPECT_EQ(odds.exitCode, 0) << text << ": " << odds.err;
        // The mean line belongs to the summary below the table, so finding it shows that the
        // output got past the rows.
        EXPECT_THAT(odds.out, HasSubstr("mean\t")) << text;
    }
    const ProgramRun sorted = RunRoll({"roll", "4d6sd", "--verbose", "--seed", "2"});
    ASSERT_EQ(sorted.exitCode, 0) << sorted.err;
    // The letters sd sort the dice in descending order for display; the total is still their sum,
    // 3 + 3 + 2 + 1 = 9.
    EXPECT_EQ(sorted.out, "9\t[3 3 2 1]\n");
    // Roll rounds a fraction to two decimals: a die showing 2 gives 2/3, written 0.67, and a 6
    // gives 2, written without decimals.
    const ProgramRun third = RunRoll({"roll", "1d6/3", "--seed", "3", "--count", "2"});
    EXPECT_EQ(third.out, "0.67\n2\n");
    // Odds, unlike roll, names such an outcome by its exact fraction, 1/3, and writes 3/3 as 1.
    const ProgramRun odds = RunRoll({"odds", "1d3/3", "--format", "csv"});
    EXPECT_EQ(odds.out, "sum,probability,at_least,at_most\r\n1/3,0.333333,1,0.333333\r\n"
                        "2/3,0.333333,0.666667,0.666667\r\n1,0.333333,0.333333,1\r\n");
}

// A die of 0 sides shows 1, as dice draws it; one outcome needs no counting.
TEST(Roll, AgreesWithDiceOnZeroSidesAndCountsOneOutcome) {
    const ProgramRun roll = RunRoll({"roll", "3d0", "--seed", "4", "--count", "3"});
    const ProgramRun dice = RunRoll({"dice", "3", "0", "--seed", "4", "--count", "3"});
    EXPECT_EQ(roll.exitCode, 0) << roll.err;
    EXPECT_EQ(roll.out, dice.out);
    // 16000 dice with one face each have a single outcome, 16000, so the limits that refuse
    // 65535d2 in the next test do not stop this one.
    const ProgramRun one = RunRoll({"odds", "16000d1"});
    EXPECT_EQ(one.exitCode, 0) << one.err;
    EXPECT_THAT(one.out, StartsWith("sum\tprobability\tat least\tat most\n16000\t1\t1\t1\n"));
    // Three dice that each show 1 give the total 3 with certainty.
    const ProgramRun zero = RunRoll({"odds", "3d0"});
    EXPECT_THAT(zero.out, StartsWith("sum\tprobability\tat least\tat most\n3\t1\t1\t1\n"));
}

// A refusal names what stops the count.
TEST(Odds, RefusalNamesItsCause) {
    // Each row trips one limit. 65535d2 has 2^65535 equally likely rolls, far past 16000 bits,
    // while 800d100 needs about 5300 bits and fails on work instead. 60d6 alone would need about
    // 156 bits, so in 60d6r1 it is the re-rolls that pass the limit. The pool of twelve dice is
    // refused for its memory.
    for (const auto& [text, cause] : std::vector<std::pair<std::string, std::string>>{
             {"65535d2", "counts would pass 16000 bits"},
             {"5000d100", "counts would pass 16000 bits"},
             {"800d100", "work limit"},
             {"60d6r1", "counts would pass 16000 bits"},
             {"{1d6,1d6,1d6,1d6,1d6,1d6,1d6,1d6,1d6,1d6,1d6,1d6}kh6", "more than 512 MiB"}}) {
        const ProgramRun run = RunRoll({"odds", text});
        EXPECT_EQ(run.exitCode, 2) << text;
        EXPECT_THAT(run.err, HasSubstr(cause)) << text;
    }
}

// Rolls one expression twice from the same seed, with and without --verbose, and recomputes each
// total from the dice shown. This relies on --verbose adding text without changing the draws.
TEST(Roll, VerboseShowsEachDie) {
    const ProgramRun run =
        RunRoll({"roll", "4d6kh3+2", "--verbose", "--seed", "5", "--count", "50"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const ProgramRun totals = RunRoll({"roll", "4d6kh3+2", "--seed", "5", "--count", "50"});
    const auto lines = SplitLines(run.out);
    const auto plain = SplitLines(totals.out);
    ASSERT_EQ(lines.size(), 50u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // "total<TAB>[a b (c) d] + 2", the dropped die in parentheses.
        const std::size_t tab = lines[i].find('\t');
        // Stops the test here if there is no tab, since the substr calls below need a real
        // position.
        ASSERT_NE(tab, std::string::npos) << lines[i];
        EXPECT_EQ(lines[i].substr(0, tab), plain[i]);
        const std::string dice = lines[i].substr(tab + 1);
        // The pattern fixes only the shape: faces 1 to 6, each possibly in parentheses, then the
        // constant. How many are dropped and what the rest add up to is counted below.
        EXPECT_THAT(dice, testing::MatchesRegex(R"(\[\(?[1-6]\)?( \(?[1-6]\)?)*\] \+ 2)"));
        // Starts at the constant of the expression, which stands outside the brackets and is not
        // met by the loop.
        int sum = 2;
        int dropped = 0;
        // Begins after the opening bracket and takes one character per die, which works because a
        // d6 face is a single digit. For "[6 5 (1) 4] + 2" it finds one dropped die and 2 + 6 + 5
        // + 4 = 17.
        for (std::size_t c = 1; c < dice.size() && dice[c] != ']'; ++c) {
            if (dice[c] == '(') {
                ++dropped;
                // Moves from the opening parenthesis to the closing one, and the loop's own step
                // then passes that, so the dropped face is not added.
                c += 2;
            } else if (dice[c] != ' ') {
                sum += dice[c] - '0';
            }
        }
        EXPECT_EQ(dropped, 1) << dice;
        EXPECT_EQ(std::to_string(sum), plain[i]);
    }
}

// One faulty command line and the message it must give. The caret counts columns of the text as
// shown, not as typed: the escape character in the control character row is at index 5, but the
// tab before it is shown as two characters, so its caret is at 6.
struct BadExpression {
    std::vector<std::string> args;
    std::string problem;
    std::string shown; // the expression as the message shows it
    std::size_t caret; // the column of the caret under it
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Failure messages then show the arguments instead of raw bytes.
void PrintTo(const BadExpression& c, std::ostream* out) { *out << testing::PrintToString(c.args); }

class BadExpressionTest : public testing::TestWithParam<BadExpression> {};

// One line naming the problem, the expression, a caret under the fault; nothing on output.
TEST_P(BadExpressionTest, PointsAtTheFault) {
    const BadExpression& c = GetParam();
    const ProgramRun run = RunRoll(c.args);
    // Tells a normal exit from an end by a signal.
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    const auto lines = SplitLines(run.err);
    // The lines are indexed below, so a wrong count has to end the test here.
    ASSERT_EQ(lines.size(), 3u) << run.err;
    EXPECT_THAT(lines[0], StartsWith("vlor-roll: "));
    EXPECT_THAT(lines[0], HasSubstr(c.problem));
    EXPECT_EQ(lines[1], "  " + c.shown);
    // The message indents the expression by two blanks, and the caret line needs the same two. For
    // an empty expression the caret stands right after them.
    EXPECT_EQ(lines[2], std::string(2 + c.caret, ' ') + "^");
}

// Builds 10001 characters: 2500 copies of "1d6+" make exactly 10000, and the closing 1 keeps the
// expression well formed, so its length is the only fault.
std::string Long() {
    std::string text;
    while (text.size() < 10000) text += "1d6+";
    return text + "1";
}

// A count out of range is marked at its first digit, a missing part just past the text, and a
// fault of a whole term at the term's start. In the row with two expressions only the faulty
// second one is shown, and the valid first one must not have printed totals. The long text fails
// at index 1000 and is shown from index 976 after three dots, so its caret is at 3 + 1000 - 976 =
// 27.
INSTANTIATE_TEST_SUITE_P(
    Table, BadExpressionTest,
    testing::Values(BadExpression{{"roll", ""}, "empty", "", 0},
                    BadExpression{{"roll", "d"}, "number of sides is missing", "d", 1},
                    BadExpression{{"roll", "2d"}, "number of sides is missing", "2d", 2},
                    BadExpression{{"roll", "4d6min5max2"}, "min is above max", "4d6min5max2", 0},
                    BadExpression{{"roll", "0d6"}, "a term rolls 1 to 65535 dice", "0d6", 0},
                    BadExpression{{"roll", "2d6kh3"}, "cannot keep 3 of 2 dice", "2d6kh3", 5},
                    BadExpression{{"roll", "2d6kh"}, "missing after 'kh'", "2d6kh", 5},
                    BadExpression{{"roll", "99999d6"}, "1 to 65535 dice", "99999d6", 0},
                    BadExpression{{"roll", "1d99999"}, "0 to 65535 sides", "1d99999", 2},
                    BadExpression{{"roll", "2d6++1"}, "not '+'", "2d6++1", 4},
                    // A d1 always shows its highest face, so it would explode every time.
                    BadExpression{{"roll", "1d1!"}, "cannot explode", "1d1!", 3},
                    BadExpression{{"roll", "3d1!"}, "cannot explode", "3d1!", 3},
                    BadExpression{{"odds", "2d6+3d1!"}, "cannot explode", "2d6+3d1!", 7},
                    BadExpression{{"roll", "2d6", "1d6+x"}, "not 'x'", "1d6+x", 4},
                    BadExpression{{"odds", "2d6kh3"}, "cannot keep 3", "2d6kh3", 5},
                    BadExpression{{"odds", "4d6 kh3"}, "before 'k'", "4d6 kh3", 4},
                    // Control characters escaped, the caret still under the fault.
                    BadExpression{{"roll", "2d6\t+\x1b"}, "control", "2d6\\t+\\x1b", 6},
                    BadExpression{{"roll", "1+\\"}, "not '\\'", "1+\\\\", 2},
                    BadExpression{{"roll", "\xc3\xa9+1"}, "non-ASCII", "\xc3\xa9+1", 0},
                    BadExpression{{"roll", "1d6+\xc3\xa9"}, "non-ASCII", "1d6+\xc3\xa9", 4},
                    // A long expression is cut around the fault.
                    BadExpression{{"roll", Long()},
                                  "longer than 1000 characters",
                                  "..." + Long().substr(976, 72) + "...",
                                  27}),
    vlor::test::ByField<&BadExpression::args>());

// One misused command line and a part of the first error line it must cause.
struct BadForm {
    std::vector<std::string> args;
    std::string named;
};

void PrintTo(const BadForm& c, std::ostream* out) { *out << testing::PrintToString(c.args); }

class RollOddsBadForm : public testing::TestWithParam<BadForm> {};

// Here the first line names the problem and the usage follows at once, with no expression or caret
// in between.
TEST_P(RollOddsBadForm, NamesTheProblemThenTheUsage) {
    const ProgramRun run = RunRoll(GetParam().args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    const std::size_t lineEnd = run.err.find('\n');
    // Without a line end the substr calls below would have no valid split point.
    ASSERT_NE(lineEnd, std::string::npos);
    EXPECT_THAT(run.err.substr(0, lineEnd), HasSubstr(GetParam().named));
    EXPECT_THAT(run.err.substr(lineEnd + 1), StartsWith("usage: "));
}

// Options are checked against the command, so --verbose is refused for dice and odds though roll
// takes it. For odds it also depends on the operand: --count goes with gems or jewels but not with
// an expression. The counts 0 and 65536 lie just outside the accepted range, and 1e3 shows that
// exponents are not read as numbers.
INSTANTIATE_TEST_SUITE_P(
    Forms, RollOddsBadForm,
    testing::Values(BadForm{{"roll"}, "missing EXPR"},
                    BadForm{{"roll", "2d6", "--sorted"}, "--sorted does not apply to roll"},
                    BadForm{{"roll", "2d6", "--count", "x"}, "--count must be"},
                    BadForm{{"roll", "2d6", "--format", "csv"}, "--format does not apply"},
                    BadForm{{"roll", "2d6", "--verbose=1"}, "--verbose takes no value"},
                    BadForm{{"dice", "2", "6", "--verbose"}, "--verbose does not apply to dice"},
                    BadForm{{"odds"}, "missing gems, jewels or EXPR"},
                    BadForm{{"odds", "2d6", "3d6"}, "extra operand '3d6'"},
                    BadForm{{"odds", "2d6", "--count", "3"}, "--count does not apply"},
                    BadForm{{"odds", "gems", "--count", "0"}, "from 1 to 65535, not '0'"},
                    BadForm{{"odds", "gems", "--count", "65536"}, "from 1 to 65535"},
                    BadForm{{"odds", "jewels", "--count", "1e3"}, "'1e3'"},
                    BadForm{{"odds", "jewels", "--format", "xml"}, "text, csv or json, not 'xml'"},
                    BadForm{{"odds", "jewels", "--format="}, "not ''"},
                    BadForm{{"odds", "gems", "--seed", "1"}, "--seed does not apply to odds"},
                    BadForm{{"odds", "2d6", "--state", "1"}, "--state does not apply to odds"},
                    BadForm{{"odds", "2d6", "--verbose"}, "--verbose does not apply to odds"}),
    vlor::test::ByField<&BadForm::args>());

// Pins the whole text output. Of 36 equally likely rolls six give 7, hence 6/36 = 0.166667. The
// 90th percentile is the least sum whose "at most" reaches 0.9: 9 has 0.833333 and 10 has
// 0.916667, so it is 10.
TEST(Odds, TwoDiceExactly) {
    const ProgramRun run = RunRoll({"odds", "2d6"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "sum\tprobability\tat least\tat most\n"
                       "2\t0.0277778\t1\t0.0277778\n"
                       "3\t0.0555556\t0.972222\t0.0833333\n"
                       "4\t0.0833333\t0.916667\t0.166667\n"
                       "5\t0.111111\t0.833333\t0.277778\n"
                       "6\t0.138889\t0.722222\t0.416667\n"
                       "7\t0.166667\t0.583333\t0.583333\n"
                       "8\t0.138889\t0.416667\t0.722222\n"
                       "9\t0.111111\t0.277778\t0.833333\n"
                       "10\t0.0833333\t0.166667\t0.916667\n"
                       "11\t0.0555556\t0.0833333\t0.972222\n"
                       "12\t0.0277778\t0.0277778\t1\n"
                       "\n"
                       "mean\t7\n"
                       "sd\t2.41523\n"
                       "median\t7\n"
                       "90th percentile\t10\n");
}

// Pins the machine-readable forms byte for byte, since key names and line ends matter to whatever
// reads them. The option is given once as two words and once joined by an equals sign.
TEST(Odds, CsvAndJson) {
    const ProgramRun csv = RunRoll({"odds", "1d4-2", "--format", "csv"});
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    EXPECT_EQ(csv.out, "sum,probability,at_least,at_most\r\n"
                       "-1,0.25,1,0.25\r\n0,0.25,0.75,0.5\r\n1,0.25,0.5,0.75\r\n2,0.25,0.25,1\r\n");
    const ProgramRun json = RunRoll({"odds", "d2", "--format=json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    // With two equal outcomes the median is the lower one, because "at most" already reaches 0.5
    // at 1; it is not the mean, 1.5.
    EXPECT_EQ(json.out, "{\"odds\":[{\"sum\":1,\"probability\":0.5,\"atLeast\":1,\"atMost\":0.5},"
                        "{\"sum\":2,\"probability\":0.5,\"atLeast\":0.5,\"atMost\":1}],"
                        "\"mean\":1.5,\"sd\":0.5,\"median\":1,\"percentile90\":2}\n");
}

// The expression is well formed and only its size is refused, so the error is a single line with
// neither caret nor usage.
TEST(Odds, TooLargeIsRefusedOnOneLine) {
    const ProgramRun run = RunRoll({"odds", "5000d100"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    const auto lines = SplitLines(run.err);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], StartsWith("vlor-roll: too large to count exactly"));
}

// The values of one item ascend, their probabilities make one, and the summary follows.
TEST(Odds, OneItem) {
    for (const std::string kind : {"gems", "jewels"}) {
        const ProgramRun run = RunRoll({"odds", kind});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto lines = SplitLines(run.out);
        ASSERT_GT(lines.size(), 100u);
        EXPECT_EQ(lines[0], "value\tprobability\tat least\tat most");
        // Lies below the values in the table, so the first row passes the ascending check.
        double previous = -1;
        double sum = 0;
        std::size_t i = 1;
        // A blank line ends the table, and i stops on it; the summary is then found relative to i.
        for (; i < lines.size() && !lines[i].empty(); ++i) {
            const double value = std::strtod(lines[i].c_str(), nullptr);
            EXPECT_GT(value, previous) << lines[i];
            previous = value;
            // Parsing starts at the tab, which strtod skips as white space, and stops at the next
            // one, so this reads the second column.
            sum += std::strtod(lines[i].c_str() + lines[i].find('\t'), nullptr);
        }
        // The printed probabilities are rounded, so their sum can miss 1 by a little.
        EXPECT_NEAR(sum, 1.0, 1e-5);
        // From the blank line at i there are five lines left: the blank one, then mean, sd, median
        // and 90th percentile.
        ASSERT_EQ(lines.size(), i + 5);
        EXPECT_THAT(lines[i + 1], StartsWith("mean\t"));
        EXPECT_THAT(lines[i + 4], StartsWith("90th percentile\t"));
    }
    const ProgramRun gems = RunRoll({"odds", "gems"});
    // The leading line feed ties the value to the start of a row, so 10.06 would not match.
    EXPECT_THAT(gems.out, HasSubstr("\n0.06\t"));
    EXPECT_THAT(gems.out, HasSubstr("\n0.275\t"));
    // The greatest value: "at least" equals its own probability and "at most" is 1.
    EXPECT_THAT(gems.out, HasSubstr("\n2000000\t1e-10\t1e-10\t1\n"));
    EXPECT_THAT(gems.out, HasSubstr("\nmedian\t100\n"));
}

TEST(Odds, TotalsOfManyItemsAsQuantiles) {
    const ProgramRun run = RunRoll({"odds", "jewels", "--count", "100", "--format", "csv"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto lines = SplitLines(run.out);
    // One header and nine quantiles, from 0.01 to 0.99.
    ASSERT_EQ(lines.size(), 10u);
    for (std::string& line : lines) {
        // SplitLines leaves the carriage return of a CSV row in place, so it is checked and then
        // removed before the fields are compared.
        ASSERT_TRUE(line.ends_with('\r')) << line;
        line.pop_back();
    }
    EXPECT_EQ(lines[0], "quantile,total");
    EXPECT_THAT(lines[1], StartsWith("0.01,"));
    EXPECT_THAT(lines[9], StartsWith("0.99,"));
    // Quantiles show 4 significant digits, as much as they know.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::string digits = lines[i].substr(lines[i].find(',') + 1);
        // Without the point and the trailing zeros only the significant digits remain: 342700
        // becomes 3427, four digits.
        digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
        EXPECT_LE(digits.size(), 4u) << lines[i];
    }
    const ProgramRun text = RunRoll({"odds", "jewels", "--count", "100"});
    EXPECT_THAT(text.out, HasSubstr("\n50%\t"));
    // The mean is not held to four digits as the quantiles are.
    EXPECT_THAT(text.out, HasSubstr("\nmean\t342742\n"));
    // Two items are still few enough for a full table of totals. Its first total is 0.12, twice
    // the 0.06 seen for one gem, and the key is "total" rather than "sum".
    const ProgramRun two = RunRoll({"odds", "gems", "--count", "2", "--format", "json"});
    EXPECT_THAT(two.out, StartsWith("{\"odds\":[{\"total\":0.12,"));
}

// Ties the help to behaviour tested above, such as the refusal of 2d6kh3. Rewording one of these
// parts means changing the list too.
TEST(Help, DescribesRollAndOdds) {
    const std::string help = RunRoll({"--help"}).out;
    for (const char* part : {"roll EXPR", "odds gems", "odds EXPR", "khK", "dlK", "d%",
                             "at most 100 times", "2d6kh3 is refused", "500d100", "10d20kh3",
                             "quantiles", "--verbose", "--format", "vlor-roll roll 4d6kh3"}) {
        EXPECT_THAT(help, HasSubstr(part));
    }
}

} // namespace
