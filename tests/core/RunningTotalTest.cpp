/*
 * Checks that the total counts whole tenths of what each line shows, not the values behind the
 * lines. Since adding and removing read the same text, the two cancel exactly. The first tests fix
 * how one line is read, how repeats multiply and how huge values stop at a limit. TotalDrift then
 * generates long lists from fixed seeds, adds and removes every line, and sets the result beside a
 * total that began with the unrounded values.
 */
#include "RunningTotal.h"
#include "NumberText.h"
#include "Random.h"
#include "TGem.h"
#include "TJewel.h"
#include "ValueReadBack.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

TEST(RunningTotal, CountsEachLineAsItsValueFieldShowsIt) {
    struct Case {
        const char* line;
        // The shown value times ten: 27.3 is 273, and a whole 5000 is 50000. Text that is no
        // number counts as 0.
        std::int64_t tenths;
    } cases[] = {
        {"       0.3\tORNAMENTAL\tAzurite\t-4\t  1.0", 3},
        {"       0.4\tORNAMENTAL\tAzurite\t-4\t  1.0", 4},
        {"      27.3\tx", 273},
        {"      5000\tGold ring\t0\t0", 50000},
        {" 2000000.0\tGEM (precious)\tRuby\t0\t  1.0", 20000000},
        {"99999999999.9\tx", 999999999999},
        {"  -0.0\tx", 0},
        {"     -12.5\tx", -125},
        // Texts the list never shows still count as they read back.
        {"0.25\tx", 3},
        {"-0.25\tx", -3},
        {"0.249\tx", 2},
        {"1.5e1\tx", 150},
        {".5\tx", 5},
        {"7", 70},
        {"      x7.0\ta", 0},
        {"\tno value", 0},
        {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(RunningTotal::ValueTenths(c.line), c.tenths) << c.line;
}

TEST(RunningTotal, OfNothingIsZeroWithoutSign) {
    RunningTotal total;
    EXPECT_EQ(total.Tenths(), 0);
    EXPECT_EQ(total.Text(), "       0.0");
    // The line adds 0 tenths, and an integer zero has no sign to show.
    total.Add("      -0.0\tx");
    EXPECT_EQ(total.Text(), "       0.0");
}

// A gem worth 0.25 shows 0.3. Adding what the generator returned and taking off what the line
// shows used to leave -0.05, shown as -0.1, once the line was gone.
TEST(RunningTotal, AQuarterGemAddedAndRemovedLeavesZero) {
    const char* line = "       0.3\tORNAMENTAL\tAzurite\t-4\t  1.0";
    RunningTotal total;
    total.Add(line);
    EXPECT_EQ(total.Text(), "       0.3");
    total.Remove(line);
    EXPECT_EQ(total.Tenths(), 0);
    EXPECT_EQ(total.Text(), "       0.0");
}

TEST(RunningTotal, AddsALineAsOftenAsAsked) {
    const char* line = "      55.0\tSEMI-PRECIOUS\tSardonyx\t0\t  1.1";
    RunningTotal once;
    for (int i = 0; i < 3; ++i) once.Add(line);
    RunningTotal thrice;
    thrice.Add(line, 3);
    thrice.Add(line, 0);
    // A line that reads as 0 adds nothing even with a count of 2^63, which a signed 64-bit number
    // cannot hold.
    thrice.Add("x\t", std::uint64_t{1} << 63);
    EXPECT_EQ(thrice.Tenths(), once.Tenths());
    EXPECT_EQ(thrice.Text(), "     165.0");
    RunningTotal many;
    // 550 tenths times 2^63 is far out of range, so the total stops at the largest value.
    many.Add(line, std::uint64_t{1} << 63);
    EXPECT_EQ(many.Tenths(), std::numeric_limits<std::int64_t>::max());
}

TEST(RunningTotal, ExtremeValuesStopAtTheLimitInsteadOfWrapping) {
    RunningTotal total;
    total.Add("1e63\tx");
    // One such line must count for less than the largest total, because the sum below still has to
    // grow past it.
    const std::int64_t one = total.Tenths();
    EXPECT_GT(one, 0);
    for (int i = 0; i < 2000; ++i) total.Add("1e63\tx");
    EXPECT_GT(total.Tenths(), one);
    RunningTotal negative;
    for (int i = 0; i < 2000; ++i) negative.Remove("1e63\tx");
    EXPECT_LT(negative.Tenths(), 0);
}

struct DriftCase {
    // Only "gems" selects the gem generator; other text selects jewels.
    const char* kind;
    std::uint32_t seed;
    int count;
    // What the total showed once every line was gone when generate added the unrounded values.
    const char* unroundedText;
};

// GoogleTest finds this by its name and argument types and uses it to print the parameter.
void PrintTo(const DriftCase& c, std::ostream* out) {
    *out << c.count << " " << c.kind << " of seed " << c.seed;
}

class TotalDrift : public testing::TestWithParam<DriftCase> {
protected:
    // Lines of the kind after seeding, and the sum of the values the generator returned.
    std::vector<std::string> Generate(double& returned) {
        TGem gem;
        TJewel jewel;
        // Seeding here makes the list depend only on the seed and the count, not on which tests
        // ran before.
        RandSeed = GetParam().seed;
        std::vector<std::string> lines;
        std::array<char, 128> buffer{};
        returned = 0.0;
        for (int i = 0; i < GetParam().count; ++i) {
            // If a generator wrote nothing, the line would come out empty instead of repeating the
            // previous one.
            buffer[0] = '\0';
            returned += std::string(GetParam().kind) == "gems" ? gem.GetGem(buffer)
                                                               : jewel.GetJewel(buffer);
            lines.emplace_back(buffer.data());
        }
        return lines;
    }
};

// The total is the sum of the lines as shown, and deleting every line gives back exactly 0.0,
// however the unrounded values would have summed.
TEST_P(TotalDrift, TotalIsTheSumOfTheShownLinesAndEmptyIsZero) {
    double returned = 0.0;
    const std::vector<std::string> lines = Generate(returned);
    RunningTotal total;
    double shown = 0.0;
    // Starts from the unrounded sum but has the shown values taken off. A gem that returned 0.25
    // and shows 0.3 leaves -0.05 behind, and such remainders pile up.
    double oldRule = returned;
    for (const std::string& line : lines) {
        total.Add(line);
        shown += ReadBackValue(ValueField(line));
    }
    // The sum in doubles is off by far less than half a tenth, so it formats to the same text as
    // the count in tenths.
    EXPECT_EQ(total.Text(), FormatTotal(shown));
    for (const std::string& line : lines) {
        total.Remove(line);
        oldRule -= ReadBackValue(ValueField(line));
    }
    EXPECT_EQ(total.Tenths(), 0);
    EXPECT_EQ(total.Text(), "       0.0");
    // Keeps the seeds meaningful: "-0.0" stands for a small negative remainder, which the count in
    // tenths cannot leave.
    EXPECT_EQ(FormatTotal(oldRule), GetParam().unroundedText);
}

INSTANTIATE_TEST_SUITE_P(Seeds, TotalDrift,
                         testing::Values(DriftCase{"gems", 13, 100, "      -0.0"},
                                         DriftCase{"gems", 11, 500, "      -0.0"},
                                         DriftCase{"gems", 13, 1000, "      -0.1"},
                                         DriftCase{"gems", 4294967295u, 3000, "       0.0"},
                                         DriftCase{"jewels", 1, 500, "       0.0"},
                                         DriftCase{"jewels", 99, 2000, "       0.0"}),
                         [](const auto& instance) {
                             // Test names must be unique. Seed 13 occurs with 100 and with 1000
                             // gems, so the count belongs in the name.
                             return std::string(instance.param.kind) + "Seed" +
                                    std::to_string(instance.param.seed) + "Count" +
                                    std::to_string(instance.param.count);
                         });

} // namespace
