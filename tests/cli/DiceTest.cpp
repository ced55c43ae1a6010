/*
 * Compares the dice command of vlor-roll with MdN called in the test itself, and checks that runs
 * without a seed differ. Expected totals come from setting RandSeed to the state that the program
 * is given by --state and then rolling as often as it does. RandSeed is shared by the tests, so it
 * is set just before the calls that depend on it.
 */
#include "ProgramRun.h"

#include "Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

struct DiceCase {
    int dice;
    int sides;
    int count;
    // The state the generator starts from, passed with --state and not with --seed.
    std::uint32_t seed;
};

void PrintTo(const DiceCase& c, std::ostream* out) {
    *out << c.count << " rolls of " << c.dice << "d" << c.sides << " from state " << c.seed;
}

class DiceTest : public testing::TestWithParam<DiceCase> {};

TEST_P(DiceTest, PrintsCountTotalsOfTheSeededRolls) {
    const DiceCase& c = GetParam();
    RandSeed = c.seed;
    std::string expected;
    // The rolls follow on from one starting state, so RandSeed must not be set again inside the
    // loop.
    for (int i = 0; i < c.count; ++i) expected += std::to_string(MdN(c.dice, c.sides)) + "\n";

    const ProgramRun run =
        RunRoll({"dice", std::to_string(c.dice), std::to_string(c.sides), "--count",
                 std::to_string(c.count), "--state", std::to_string(c.seed)});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, expected);
    // A die with 0 sides counts as having one, so four of them must total exactly 4. The product
    // is taken in 64 bits because 65535 * 65535 = 4294836225 does not fit in an int.
    const std::int64_t highest = static_cast<std::int64_t>(c.dice) * std::max(c.sides, 1);
    for (const std::string& line : SplitLines(run.out)) {
        const std::int64_t total = std::stoll(line);
        EXPECT_GE(total, c.dice);
        EXPECT_LE(total, highest);
    }
}

INSTANTIATE_TEST_SUITE_P(Rolls, DiceTest,
                         testing::Values(DiceCase{2, 6, 50, 1}, DiceCase{1, 100, 40, 4294967295u},
                                         DiceCase{0, 6, 3, 5}, DiceCase{4, 0, 3, 5},
                                         DiceCase{1, 1, 4, 0}, DiceCase{3, 100, 0, 2},
                                         DiceCase{65535, 65535, 2, 7}),
                         [](const testing::TestParamInfo<DiceCase>& instance) {
                             // GoogleTest needs names that are unique and free of spaces and
                             // punctuation; the first case becomes 50Rolls2d6State1.
                             const DiceCase& c = instance.param;
                             return std::to_string(c.count) + "Rolls" + std::to_string(c.dice) +
                                    "d" + std::to_string(c.sides) + "State" +
                                    std::to_string(c.seed);
                         });

TEST(DiceClock, RollsInRangeWithoutASeed) {
    const ProgramRun run = RunRoll({"dice", "2", "6", "--count", "100"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const auto lines = SplitLines(run.out);
    EXPECT_EQ(lines.size(), 100u);
    for (const std::string& line : lines) {
        EXPECT_GE(std::stoi(line), 2);
        EXPECT_LE(std::stoi(line), 12);
    }
}

// Without a seed, calls made in a row are independent. Outputs are decided by 32-bit seeds, so
// two of these calls agree by chance about once in a million runs of this test.
TEST(Unseeded, CallsInARowDoNotRepeatEachOther) {
    const std::vector<std::vector<std::string>> requests = {
        {"dice", "4", "65535", "--count", "2"}, {"gems", "6"}, {"jewels", "6", "--sorted"}};
    for (const auto& request : requests) {
        std::set<std::string> outputs;
        // 100 calls make 4950 pairs that could agree, 20 calls only 190, so the dice request
        // carries most of the chance of a false alarm.
        const int calls = request[0] == "dice" ? 100 : 20;
        for (int i = 0; i < calls; ++i) {
            const ProgramRun run = RunRoll(request);
            ASSERT_EQ(run.exitCode, 0) << run.err;
            outputs.insert(run.out);
        }
        // The set keeps one copy of equal outputs, so a single repeat makes it smaller than the
        // number of calls.
        EXPECT_EQ(outputs.size(), static_cast<std::size_t>(calls))
            << testing::PrintToString(request);
    }
}

// With no --count, the output must equal one MdN call from the same state and hold nothing more.
TEST(DiceCount, DefaultsToOneTotal) {
    const ProgramRun run = RunRoll({"dice", "3", "6", "--state", "11"});
    RandSeed = 11;
    EXPECT_EQ(run.out, std::to_string(MdN(3, 6)) + "\n");
}

} // namespace
