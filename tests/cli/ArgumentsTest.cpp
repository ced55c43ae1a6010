/*
 * Runs the vlor-roll program with whole command lines and checks its exit code, standard output
 * and error output. The tables sort the command lines by outcome: accepted forms with their line
 * counts, different spellings of one request, calls for help or version, rejected forms, and the
 * exact way a bad argument is shown. Each test hands the arguments to RunRoll and reads the
 * ProgramRun it returns. Where two runs are compared the request carries a seed, because unseeded
 * runs differ from each other.
 */
#include "CaseName.h"
#include "ProgramRun.h"
#include "Version.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using testing::HasSubstr;
using testing::StartsWith;

namespace {

// Asks the program for its help, so the usage check compares two of its own outputs and no copy of
// the text has to be kept here. Each call is one more run.
std::string HelpText() { return RunRoll({"--help"}).out; }

struct GoodForm {
    std::vector<std::string> args;
    // Lines expected on standard output, with any header and total lines counted in.
    std::size_t lines;
};

void PrintTo(const GoodForm& c, std::ostream* out) { *out << testing::PrintToString(c.args); }

class GoodFormTest : public testing::TestWithParam<GoodForm> {};

TEST_P(GoodFormTest, PrintsTheLinesAndSucceeds) {
    const ProgramRun run = RunRoll(GetParam().args);
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(SplitLines(run.out).size(), GetParam().lines);
    // back() must not be called on an empty string, and some good forms print nothing, such as
    // "jewels 0".
    if (!run.out.empty()) {
        EXPECT_EQ(run.out.back(), '\n');
    }
}

// A total adds a line even to a count of 0, so "gems 0 --total" gives 1. Three gems as csv give 3
// + 1 lines with or without --header; in the default format --header adds one line, so three
// jewels with header and total give 5. As md with --header, three jewels take 3 + 2 lines. Leading
// zeros are read as decimal, so 007 is 7, and 4294967295 is the highest seed accepted.
INSTANTIATE_TEST_SUITE_P(
    Forms, GoodFormTest,
    testing::Values(GoodForm{{"gems", "3"}, 3}, GoodForm{{"jewels", "0"}, 0},
                    GoodForm{{"gems", "0", "--total"}, 1}, GoodForm{{"jewels", "5", "--total"}, 6},
                    GoodForm{{"gems", "007", "--seed", "1"}, 7},
                    GoodForm{{"gems", "2", "--seed", "0"}, 2},
                    GoodForm{{"gems", "2", "--seed", "4294967295"}, 2},
                    GoodForm{{"jewels", "4", "--sorted", "--total", "--seed=0"}, 5},
                    GoodForm{{"dice", "2", "6"}, 1}, GoodForm{{"dice", "0", "0"}, 1},
                    GoodForm{{"dice", "2", "6", "--count", "0"}, 0},
                    GoodForm{{"dice", "65535", "65535", "--count", "2", "--seed", "3"}, 2},
                    GoodForm{{"gems", "3", "--format", "csv"}, 4},
                    GoodForm{{"gems", "3", "--format=csv", "--header"}, 4},
                    GoodForm{{"jewels", "3", "--header", "--total"}, 5},
                    GoodForm{{"jewels", "3", "--format", "md", "--header", "--sorted"}, 5},
                    GoodForm{{"gems", "3", "--format", "json", "--total"}, 4},
                    GoodForm{{"--version"}, 1}),
    vlor::test::ByField<&GoodForm::args>());

// The same request written in different orders and spellings.
struct SameRequest {
    const char* name;
    // The first form is the reference for the others, so the list must not be empty.
    std::vector<std::vector<std::string>> forms;
};

void PrintTo(const SameRequest& c, std::ostream* out) { *out << c.name; }

class SameRequestTest : public testing::TestWithParam<SameRequest> {};

TEST_P(SameRequestTest, GivesTheSameOutput) {
    const ProgramRun first = RunRoll(GetParam().forms.front());
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // Two empty outputs would be equal as well, so the reference has to print something for the
    // comparison to mean anything.
    ASSERT_FALSE(first.out.empty());
    // The first form is run again here too, which shows that the very same line repeats its
    // output.
    for (const auto& form : GetParam().forms) {
        const ProgramRun run = RunRoll(form);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, first.out) << testing::PrintToString(form);
    }
}

// Options may stand before, between or after the operands, and a value may follow a space or an
// equals sign. After "--" the rest are operands, and even the command itself may come there. The
// counts of 20 and 40 make it unlikely that different random sequences would print the same text.
INSTANTIATE_TEST_SUITE_P(
    Orders, SameRequestTest,
    testing::Values(SameRequest{"GemsSeededWithTheirTotal",
                                {{"gems", "40", "--seed", "9", "--total"},
                                 {"--seed", "9", "gems", "40", "--total"},
                                 {"--total", "gems", "--seed=9", "40"},
                                 {"gems", "--total", "40", "--seed", "9"},
                                 {"--seed", "9", "--total", "--", "gems", "40"}}},
                    SameRequest{"SortedSeededJewels",
                                {{"jewels", "40", "--sorted", "--seed", "123"},
                                 {"--sorted", "--seed=123", "jewels", "40"}}},
                    SameRequest{"SeededDiceCounted",
                                {{"dice", "3", "8", "--count", "20", "--seed", "77"},
                                 {"--count=20", "dice", "--seed", "77", "3", "8"},
                                 {"dice", "3", "--seed=77", "8", "--count", "20"}}}),
    vlor::test::ByName());

struct HelpForm {
    std::vector<std::string> args;
    // True when the usage text is expected, false when the version line is.
    bool help;
};

void PrintTo(const HelpForm& c, std::ostream* out) { *out << testing::PrintToString(c.args); }

class HelpFormTest : public testing::TestWithParam<HelpForm> {};

TEST_P(HelpFormTest, WinsOverTheRestOfTheLine) {
    const ProgramRun run = RunRoll(GetParam().args);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    if (GetParam().help) {
        EXPECT_THAT(run.out, StartsWith("usage: vlor-roll gems COUNT"));
        EXPECT_THAT(run.out, HasSubstr("--sorted"));
    } else {
        // The literals are joined by the compiler, so VLOR_VERSION has to be defined as a quoted
        // string.
        EXPECT_EQ(run.out, "vlor-roll " VLOR_VERSION "\n");
    }
}

// The first of the two kinds decides: "--help --version" prints the help, "-V -h" the version.
// Neither an unknown option in front, as in "--bogus --help", nor a bad operand behind, as in
// "dice --version x", turns the call into an error.
INSTANTIATE_TEST_SUITE_P(
    Forms, HelpFormTest,
    testing::Values(HelpForm{{"--help"}, true}, HelpForm{{"gems", "3", "--help"}, true},
                    HelpForm{{"--bogus", "--help"}, true}, HelpForm{{"--help", "--version"}, true},
                    HelpForm{{"--version"}, false}, HelpForm{{"dice", "--version", "x"}, false},
                    HelpForm{{"-h"}, true}, HelpForm{{"jewels", "2", "-h"}, true},
                    HelpForm{{"-V"}, false}, HelpForm{{"-V", "-h"}, false}),
    vlor::test::ByField<&HelpForm::args>());

struct BadForm {
    std::vector<std::string> args;
    // A part of the problem line that must appear in it, such as the quoted argument or the rule
    // that was broken; the rest of the wording is left open.
    std::string named;
};

// Prints the arguments as a quoted list, so an empty one or one with a leading space can still be
// told apart in a failure.
void PrintTo(const BadForm& c, std::ostream* out) { *out << testing::PrintToString(c.args); }

class BadFormTest : public testing::TestWithParam<BadForm> {};

TEST_P(BadFormTest, NamesTheProblemOnOneLineThenTheUsage) {
    const ProgramRun run = RunRoll(GetParam().args);
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.exitCode, 2);
    // The message goes to the error output alone, so a program that reads the results through a
    // pipe gets nothing from a bad call.
    EXPECT_EQ(run.out, "");
    const std::size_t lineEnd = run.err.find('\n');
    // Has to stop the test: with npos, lineEnd + 1 would wrap to 0 and the problem line would be
    // taken for the usage.
    ASSERT_NE(lineEnd, std::string::npos);
    const std::string problem = run.err.substr(0, lineEnd);
    EXPECT_THAT(problem, StartsWith("vlor-roll: "));
    EXPECT_THAT(problem, HasSubstr(GetParam().named));
    const std::string usage = run.err.substr(lineEnd + 1);
    EXPECT_THAT(usage, StartsWith("usage: "));
    // The usage shown after an error must be the opening part of the help, which may go on below
    // it, so the two cannot drift apart.
    EXPECT_THAT(HelpText(), StartsWith(usage));
}

// Numbers are plain decimal digits: a sign, a point, a space, a hex prefix or an empty value is
// refused. The range cases lie one past the limit: 18446744073709551616 for COUNT, 4294967296 for
// --seed and --state, 65536 for M and N. An option given twice is an error even with the same
// value or in its other spelling. An option known to another command is reported as not applying,
// and not as unknown. After "--" the word --help is only a command name.
INSTANTIATE_TEST_SUITE_P(
    Forms, BadFormTest,
    testing::Values(
        BadForm{{}, "missing command"}, BadForm{{"rubies", "3"}, "unknown command 'rubies'"},
        BadForm{{"GEMS", "3"}, "'GEMS'"}, BadForm{{"--", "--help"}, "'--help'"},
        BadForm{{"gems"}, "missing COUNT"}, BadForm{{"gems", "3", "4"}, "extra operand '4'"},
        BadForm{{"gems", "-1"}, "COUNT must be a whole number"}, BadForm{{"gems", "+1"}, "'+1'"},
        BadForm{{"gems", "3.0"}, "'3.0'"}, BadForm{{"gems", " 3"}, "' 3'"},
        BadForm{{"gems", ""}, "COUNT"}, BadForm{{"gems", "18446744073709551616"}, "COUNT"},
        BadForm{{"jewels", "99999999999999999999999"}, "COUNT"},
        BadForm{{"gems", "3", "--seed"}, "--seed needs a value"},
        BadForm{{"gems", "3", "--seed", "4294967296"}, "--seed must be a whole number"},
        BadForm{{"gems", "3", "--seed", "-1"}, "'-1'"},
        BadForm{{"gems", "3", "--seed", "0x10"}, "'0x10'"},
        BadForm{{"gems", "3", "--seed="}, "--seed"},
        BadForm{{"gems", "3", "--seed=1", "--seed", "1"}, "--seed given twice"},
        BadForm{{"gems", "3", "--state", "4294967296"}, "--state must be a whole number"},
        BadForm{{"dice", "1", "6", "--state", "1", "--state=1"}, "--state given twice"},
        BadForm{{"roll", "d6", "--seed", "1", "--state", "1"},
                "--seed and --state cannot both be given"},
        BadForm{{"gems", "3", "--sorted", "--sorted"}, "--sorted given twice"},
        BadForm{{"jewels", "3", "--total", "--total"}, "--total given twice"},
        BadForm{{"gems", "3", "--total=yes"}, "--total takes no value"},
        BadForm{{"gems", "3", "--count", "2"}, "--count does not apply to gems"},
        BadForm{{"jewels", "3", "--bogus"}, "unknown option '--bogus'"},
        BadForm{{"jewels", "3", "-s"}, "'-s'"}, BadForm{{"gems", "3", "-hV"}, "'-hV'"},
        BadForm{{"-H"}, "unknown option '-H'"}, BadForm{{"dice"}, "missing M"},
        BadForm{{"dice", "2"}, "missing N"}, BadForm{{"dice", "2", "6", "7"}, "'7'"},
        BadForm{{"dice", "65536", "6"}, "M must be a whole number from 0 to 65535"},
        BadForm{{"dice", "2", "65536"}, "N must be"},
        BadForm{{"dice", "2", "6", "--sorted"}, "--sorted does not apply to dice"},
        BadForm{{"dice", "2", "6", "--total"}, "--total"},
        BadForm{{"dice", "2", "6", "--count"}, "--count needs a value"},
        BadForm{{"dice", "2", "6", "--count", "-3"}, "--count must be"},
        BadForm{{"dice", "2", "6", "--count", "1", "--count", "1"}, "--count given twice"},
        BadForm{{"gems", "3", "--format", "xml"},
                "--format must be tsv, csv, json or md, not 'xml'"},
        BadForm{{"gems", "3", "--format", "TSV"}, "'TSV'"},
        BadForm{{"gems", "3", "--format"}, "--format needs a value"},
        BadForm{{"gems", "3", "--format="}, "--format must be"},
        BadForm{{"jewels", "3", "--format", "csv", "--format=csv"}, "--format given twice"},
        BadForm{{"jewels", "3", "--format", "json", "--header"},
                "--header does not apply to --format json"},
        BadForm{{"gems", "3", "--header=yes"}, "--header takes no value"},
        BadForm{{"gems", "3", "--header", "--header"}, "--header given twice"},
        BadForm{{"dice", "2", "6", "--format", "csv"}, "--format does not apply to dice"},
        BadForm{{"dice", "2", "6", "--header"}, "--header does not apply to dice"}),
    vlor::test::ByField<&BadForm::args>());

struct ShownForm {
    std::vector<std::string> args;
    std::string line; // the whole problem line
};

void PrintTo(const ShownForm& c, std::ostream* out) { *out << testing::PrintToString(c.args); }

class ShownFormTest : public testing::TestWithParam<ShownForm> {};

// An argument in an error line cannot break the line nor reach the terminal as a command, and a
// long one is cut.
TEST_P(ShownFormTest, ShowsTheArgumentEscapedAndCut) {
    const ProgramRun run = RunRoll(GetParam().args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    const std::vector<std::string> lines = SplitLines(run.err);
    // The first line is read next, so an empty error output must end the test here.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], GetParam().line);
    // Counts against another rejected call, so the check holds whatever the length of the usage,
    // and an argument with a line end in it must not add a line.
    EXPECT_EQ(lines.size(), SplitLines(RunRoll({"--bogus"}).err).size()) << "one problem line";
}

// Forty characters is the longest argument shown whole: this one appears uncut, while k40 + "1"
// loses its last digit and gets three dots after the closing quote.
const std::string k40 = "1234567890123456789012345678901234567890";

// The cut is made on the argument before escaping: 39 ones and a line end make 40, so the second
// line end is dropped although the shown text is longer. Two dashes leave room for 38 of the 50 x.
// Well-formed UTF-8 such as c3 ad passes unchanged, while stray or incomplete bytes are escaped
// one by one. The pair c2 9b is well formed but encodes a control character, so it is escaped too.
// Its literal is split because the digits of "31m" would else be read as part of the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Arguments, ShownFormTest,
    testing::Values(
        ShownForm{{"ru\nbies"}, "vlor-roll: unknown command 'ru\\nbies'"},
        ShownForm{{"\x1b[2J\x1b[31mred"}, "vlor-roll: unknown command '\\x1b[2J\\x1b[31mred'"},
        ShownForm{{"a\tb\rc\x7f\x01"}, "vlor-roll: unknown command 'a\\tb\\rc\\x7f\\x01'"},
        ShownForm{{"back\\slash"}, "vlor-roll: unknown command 'back\\\\slash'"},
        ShownForm{{"rub\xc3\xads"}, "vlor-roll: unknown command 'rub\xc3\xads'"},
        ShownForm{{"bad\xff\xc3(\xe2\x82"},
                  "vlor-roll: unknown command 'bad\\xff\\xc3(\\xe2\\x82'"},
        ShownForm{{"c1\xc2\x9b"
                   "31m"},
                  "vlor-roll: unknown command 'c1\\xc2\\x9b31m'"},
        ShownForm{{"gems", k40},
                  "vlor-roll: COUNT must be a whole number from 0 to "
                  "18446744073709551615, not '" +
                      k40 + "'"},
        ShownForm{{"gems", k40 + "1"},
                  "vlor-roll: COUNT must be a whole number from 0 to "
                  "18446744073709551615, not '" +
                      k40 + "'..."},
        ShownForm{{"gems", std::string(5000, '7')},
                  "vlor-roll: COUNT must be a whole number from 0 to 18446744073709551615, not '" +
                      std::string(40, '7') + "'..."},
        ShownForm{{"gems", "3", "--" + std::string(50, 'x')},
                  "vlor-roll: unknown option '--" + std::string(38, 'x') + "'..."},
        ShownForm{{"gems", std::string(39, '1') + "\n\n"},
                  "vlor-roll: COUNT must be a whole number from 0 to 18446744073709551615, not '" +
                      std::string(39, '1') + "\\n'..."},
        ShownForm{{"gems", std::string(39, '\xe2') + "\xe2\x82\xac\xe2\x82\xac"},
                  "vlor-roll: COUNT must be a whole number from 0 to 18446744073709551615, not '" +
                      [] {
                          // Each of the 39 lead bytes lacks its continuation bytes, so each is
                          // escaped by itself. The first complete three-byte character after them
                          // is the fortieth and is kept whole, not cut between its bytes; the
                          // second is dropped.
                          std::string escaped;
                          for (int i = 0; i < 39; ++i) escaped += "\\xe2";
                          return escaped;
                      }() +
                      "\xe2\x82\xac'..."}),
    vlor::test::ByField<&ShownForm::args>());

} // namespace
