/*
 * Runs ReadCommandLine over a table of argument lists and checks the action it chooses and the
 * problem it reports. Read turns a row's strings into a count and an array of pointers, and a
 * single parameterized test compares both fields of the answer, so a new case needs only a new
 * row.
 */
#include "CommandLine.h"
#include "CaseName.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// "vlor" stands in argv[0], the place of the program's own name, so empty args still give a count
// of 1. The pointers lead into args, which outlives the call, and no null pointer closes the
// array, so the count alone bounds it.
StartRequest Read(const std::vector<std::string>& args) {
    std::vector<const char*> argv{"vlor"};
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    return ReadCommandLine(static_cast<int>(argv.size()), argv.data());
}

// The problem is the whole message expected, and it is empty in rows that expect Run, Help or
// Version.
struct LineCase {
    std::vector<std::string> args;
    StartAction action;
    std::string problem;
};

void PrintTo(const LineCase& c, std::ostream* out) { *out << testing::PrintToString(c.args); }

class CommandLineTest : public testing::TestWithParam<LineCase> {};

} // namespace

TEST_P(CommandLineTest, ReadsAsTheProgramMeansIt) {
    const StartRequest request = Read(GetParam().args);
    EXPECT_EQ(request.action, GetParam().action);
    EXPECT_EQ(request.problem, GetParam().problem);
}

// Help wins over version and over an unknown argument even when it comes last, and version wins
// over a stray word. With neither present, the first unknown argument is reported: -x, not -y. For
// 300 letters the message keeps 40, then the closing quote, then three dots.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineTest,
    testing::Values(
        LineCase{{}, StartAction::Run, ""},
        // Qt's own options, with their values, in both spellings.
        LineCase{{"-platform", "offscreen", "-style", "fusion", "-iconic"}, StartAction::Run, ""},
        LineCase{{"--platform", "xcb", "-style=fusion", "--display", ":3"}, StartAction::Run, ""},
        LineCase{{"-reverse", "-name", "dm", "-qwindowtitle", "Hoard"}, StartAction::Run, ""},
        // A value that looks like an option is still the option's value, as Qt takes it.
        LineCase{{"-style", "--help"}, StartAction::Run, ""},
        LineCase{{"--help"}, StartAction::Help, ""}, LineCase{{"-h"}, StartAction::Help, ""},
        LineCase{{"--version"}, StartAction::Version, ""},
        LineCase{{"-V"}, StartAction::Version, ""},
        LineCase{{"--bogus", "--help"}, StartAction::Help, ""},
        LineCase{{"--version", "--help"}, StartAction::Help, ""},
        LineCase{{"hoard.txt", "--version"}, StartAction::Version, ""},
        LineCase{{"--bogus"}, StartAction::Refuse, "unknown argument '--bogus'"},
        LineCase{{"hoard.txt"}, StartAction::Refuse, "unknown argument 'hoard.txt'"},
        LineCase{{"-"}, StartAction::Refuse, "unknown argument '-'"},
        LineCase{{"--"}, StartAction::Refuse, "unknown argument '--'"},
        LineCase{{"-platform=xcb"}, StartAction::Refuse, "unknown argument '-platform=xcb'"},
        LineCase{{"--help=1"}, StartAction::Refuse, "unknown argument '--help=1'"},
        LineCase{{"-iconic", "-x", "-y"}, StartAction::Refuse, "unknown argument '-x'"},
        LineCase{{"-platform"}, StartAction::Refuse, "option '-platform' needs a value"},
        // A refused word is shown as vlor-roll shows one: escaped, and cut to 40 characters.
        LineCase{{"\x1b[31mRED"}, StartAction::Refuse, "unknown argument '\\x1b[31mRED'"},
        LineCase{{"two\nlines"}, StartAction::Refuse, "unknown argument 'two\\nlines'"},
        LineCase{{std::string(300, 'g')},
                 StartAction::Refuse,
                 "unknown argument '" + std::string(40, 'g') + "'..."},
        LineCase{{"-display\x07"}, StartAction::Refuse, "unknown argument '-display\\x07'"}),
    vlor::test::ByField<&LineCase::args>());
