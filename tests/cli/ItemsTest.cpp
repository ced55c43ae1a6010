/*
 * Holds the items of vlor-roll to what TGem and TJewel give when the test calls them directly from
 * the same random state. Generate collects the expected lines and their sum, and the ItemsTest
 * cases compare these with runs in generation order, sorted, and with a total. The random state is
 * the global RandSeed, so it has to be set after the generators are constructed and before the
 * first item is drawn. Further tests run a second program beside vlor-roll and ask for the same
 * bytes, for items and for dice.
 */
#include "ProgramRun.h"

#include "NumberText.h"
#include "Random.h"
#include "TGem.h"
#include "TJewel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

// The sum is kept in whole tenths, so adding hundreds of values brings in no binary rounding that
// could move the last digit of the expected total.
struct Generated {
    std::vector<std::string> lines;
    // The values as the lines show them, in tenths.
    std::int64_t tenths = 0;
};

// A gem's value field has one decimal, a jewel's none.
std::int64_t ShownTenths(const std::string& line) {
    std::string digits;
    bool point = false;
    // Reads the first field only and drops its spaces and its point. "9.0" leaves the digits 90,
    // which are already tenths, while "1900" has no point and becomes 19000. This holds only while
    // a shown point is followed by exactly one digit.
    for (char c : line.substr(0, line.find('\t'))) {
        if (c == '.') point = true;
        if (c != ' ' && c != '.') digits += c;
    }
    return std::stoll(digits) * (point ? 1 : 10);
}

// What the generators themselves give after the same seeding as vlor-roll --state: the
// constructor reseeds from the clock, then the state is replaced.
Generated Generate(const std::string& kind, int count, std::uint32_t seed) {
    TGem gem;
    TJewel jewel;
    RandSeed = seed;
    Generated generated;
    std::array<char, 128> buffer{};
    for (int i = 0; i < count; ++i) {
        // Keeps an item from taking over the text of the one before it. If a generator wrote
        // nothing, the line would be empty and std::stoll in ShownTenths would throw.
        buffer[0] = '\0';
        if (kind == "gems")
            gem.GetGem(buffer);
        else
            jewel.GetJewel(buffer);
        // Copies the text out, as the next item overwrites the buffer.
        generated.lines.emplace_back(buffer.data());
        generated.tenths += ShownTenths(generated.lines.back());
    }
    return generated;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    // Ends each line with a newline, the last one included, so the result can be compared with the
    // whole output and no lines give an empty text.
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

struct ItemCase {
    std::string kind;
    std::uint32_t seed;
};

void PrintTo(const ItemCase& c, std::ostream* out) { *out << c.kind << " of state " << c.seed; }

// Builds names such as gemsState0, made of letters and digits only, which is what GoogleTest
// accepts in a test name.
std::string KindAndState(const testing::TestParamInfo<ItemCase>& instance) {
    return instance.param.kind + "State" + std::to_string(instance.param.seed);
}

class ItemsTest : public testing::TestWithParam<ItemCase> {
protected:
    // The seed is passed as --state, so the program has to begin from the same state that Generate
    // puts into RandSeed.
    ProgramRun Roll(int count, std::vector<std::string> options) {
        std::vector<std::string> args{GetParam().kind, std::to_string(count), "--state",
                                      std::to_string(GetParam().seed)};
        args.insert(args.end(), options.begin(), options.end());
        return RunRoll(args);
    }
};

TEST_P(ItemsTest, LinesAreTheGeneratorsLinesInGenerationOrder) {
    const Generated expected = Generate(GetParam().kind, 300, GetParam().seed);
    const ProgramRun run = Roll(300, {});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, Joined(expected.lines));
}

TEST_P(ItemsTest, SortedGivesTheSameLinesInByteOrder) {
    const int count = 3000;
    Generated expected = Generate(GetParam().kind, count, GetParam().seed);
    // Repeated lines must occur, or their counting goes untested.
    ASSERT_LT(std::set<std::string>(expected.lines.begin(), expected.lines.end()).size(),
              static_cast<std::size_t>(count));
    // std::string compares byte by byte whatever the locale, so this is the order that --sorted
    // has to match.
    std::sort(expected.lines.begin(), expected.lines.end());
    const ProgramRun run = Roll(count, {"--sorted"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, Joined(expected.lines));
}

TEST_P(ItemsTest, TotalIsTheSumOfTheValuesAsTheLinesShowThem) {
    const Generated expected = Generate(GetParam().kind, 500, GetParam().seed);
    std::vector<std::string> sorted = expected.lines;
    std::sort(sorted.begin(), sorted.end());
    // The division by ten is the only step in floating point, done once on the finished sum. The
    // same total line is expected for both runs below, since sorting must not change it.
    const std::string totalLine =
        "Total\t" + FormatTotal(static_cast<double>(expected.tenths) / 10) + "\n";

    const ProgramRun plain = Roll(500, {"--total"});
    EXPECT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_EQ(plain.out, Joined(expected.lines) + totalLine);

    const ProgramRun sortedRun = Roll(500, {"--sorted", "--total"});
    EXPECT_EQ(sortedRun.exitCode, 0) << sortedRun.err;
    EXPECT_EQ(sortedRun.out, Joined(sorted) + totalLine);
}

// The states include 0 and 4294967295, the two ends of the 32-bit range.
INSTANTIATE_TEST_SUITE_P(Seeds, ItemsTest,
                         testing::Values(ItemCase{"gems", 0}, ItemCase{"gems", 1},
                                         ItemCase{"gems", 4294967295u}, ItemCase{"jewels", 0},
                                         ItemCase{"jewels", 1}, ItemCase{"jewels", 4294967295u}),
                         KindAndState);

// Summed unrounded, these gems gave 443543.2; their lines add up to 443543.3, as the window's
// total shows them.
TEST(ItemsTotal, CountsEachGemAsItsLineShowsIt) {
    const ProgramRun run = RunRoll({"gems", "1000", "--state", "31", "--total"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::size_t last = run.out.rfind("Total\t");
    ASSERT_NE(last, std::string::npos);
    // Comparing everything from the label to the end makes sure that the total is the last line.
    // The number is padded to ten characters.
    EXPECT_EQ(run.out.substr(last), "Total\t  443543.3\n");
}

// With no items there are no item lines either, so the total is the whole output.
TEST(ItemsTotal, OfNoItemsIsZero) {
    for (const char* kind : {"gems", "jewels"}) {
        const ProgramRun run = RunRoll({kind, "0", "--total", "--sorted"});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, "Total\t       0.0\n");
    }
}

class ReferenceProgramTest : public testing::TestWithParam<ItemCase> {};

// The reference C program is only a fair yardstick while it writes the very same bytes.
TEST_P(ReferenceProgramTest, WritesTheSameItemLines) {
    const std::string seed = std::to_string(GetParam().seed);
    std::vector<std::string> referenceArgs{"20000", seed};
    // The switch for jewels goes in front of the count and the seed.
    if (GetParam().kind == "jewels") referenceArgs.insert(referenceArgs.begin(), "--jewels");
    const ProgramRun reference = RunProgram(REFGEMS_PATH, referenceArgs);
    const ProgramRun ours = RunRoll({GetParam().kind, "20000", "--state", seed});
    ASSERT_EQ(reference.exitCode, 0) << reference.err;
    ASSERT_EQ(ours.exitCode, 0) << ours.err;
    // Equality alone would also pass for two outputs that stop early at the same place, so the
    // number of lines is checked as well.
    EXPECT_EQ(SplitLines(ours.out).size(), 20000u);
    // Compared as a plain condition, because EXPECT_EQ would print both texts of 20000 lines on a
    // mismatch.
    EXPECT_TRUE(reference.out == ours.out);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ReferenceProgramTest,
                         testing::Values(ItemCase{"gems", 1}, ItemCase{"gems", 2024},
                                         ItemCase{"gems", 4294967295u}, ItemCase{"jewels", 1},
                                         ItemCase{"jewels", 2024}, ItemCase{"jewels", 4294967295u}),
                         KindAndState);

// The plain C loop that dice is measured against draws the same dice.
TEST(ReferenceDice, WritesTheSameTotals) {
    // Each entry holds the number of dice, the sides and the number of rolls. The first draws
    // 31250 * 4 = 125000 dice, the second uses 65535 sides, and the third has dice with 0 sides,
    // where both programs must still agree.
    for (const std::vector<std::string>& dice :
         {std::vector<std::string>{"31250", "6", "4"}, {"3", "65535", "500"}, {"2", "0", "3"}}) {
        const ProgramRun reference =
            RunProgram(REFGEMS_PATH, {"--dice", dice[0], dice[1], dice[2], "7"});
        const ProgramRun ours =
            RunRoll({"dice", dice[0], dice[1], "--count", dice[2], "--state", "7"});
        ASSERT_EQ(reference.exitCode, 0) << reference.err;
        EXPECT_EQ(reference.out, ours.out) << dice[0] << "d" << dice[1];
    }
}

} // namespace
