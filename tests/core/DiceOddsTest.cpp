#include "DiceOdds.h"
#include "CaseName.h"
#include "DiceExpression.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

DiceExpression Parsed(const std::string& text) {
    DiceExpression e;
    EXPECT_TRUE(e.Parse(text)) << e.Problem();
    return e;
}

// The counts as decimal-free doubles, which is exact for the small cases below.
std::map<std::int64_t, double> CountsOf(const DiceOdds& odds) {
    std::map<std::int64_t, double> counts;
    const CountArray& c = odds.Counts();
    for (std::size_t i = 0; i < c.Size(); ++i) {
        const long double n = CountArray::ToLongDouble(c[i], c.Width());
        if (n != 0) counts[odds.Lowest() + static_cast<std::int64_t>(i)] = static_cast<double>(n);
    }
    return counts;
}

// Every sequence of faces of the terms, one by one, each counted once.
std::map<std::int64_t, double> Enumerated(const DiceExpression& e) {
    std::map<std::int64_t, double> counts;
    std::vector<int> faces;
    std::function<void(std::size_t, std::int64_t)> term = [&](std::size_t t, std::int64_t sum) {
        if (t == e.Terms().size()) {
            counts[sum] += 1;
            return;
        }
        const DiceTerm& d = e.Terms()[t];
        const std::int64_t sign = d.negative ? -1 : 1;
        if (d.isConstant) return term(t + 1, sum + sign * static_cast<std::int64_t>(d.constant));
        const auto first = static_cast<std::ptrdiff_t>(faces.size());
        std::function<void(int)> die = [&](int i) {
            if (i == d.dice) {
                std::vector<int> sorted(faces.begin() + first, faces.end());
                std::sort(sorted.begin(), sorted.end());
                if (d.keep == DiceKeep::Highest) std::reverse(sorted.begin(), sorted.end());
                const int kept = d.keep == DiceKeep::All ? d.dice : d.kept;
                std::int64_t s = 0;
                for (std::size_t k = 0; k < static_cast<std::size_t>(kept); ++k) s += sorted[k];
                return term(t + 1, sum + sign * s);
            }
            for (int f = 1; f <= d.sides; ++f) {
                faces.push_back(f);
                die(i + 1);
                faces.pop_back();
            }
        };
        die(0);
    };
    term(0, 0);
    return counts;
}

class SmallOdds : public testing::TestWithParam<std::string> {};

TEST_P(SmallOdds, CountEveryOutcomeOnce) {
    const DiceExpression e = Parsed(GetParam());
    DiceOdds odds;
    ASSERT_TRUE(odds.Compute(e)) << odds.Problem();
    const auto expected = Enumerated(e);
    EXPECT_EQ(CountsOf(odds), expected);
    double all = 0;
    for (const auto& [sum, n] : expected) all += n;
    EXPECT_EQ(static_cast<double>(CountArray::ToLongDouble(odds.Total(), odds.Counts().Width())),
              all);
}

INSTANTIATE_TEST_SUITE_P(Expressions, SmallOdds,
                         testing::Values("2d6", "d20", "3d4+2", "1d6-1d4", "-2d3+1", "7", "4d6kh3",
                                         "4d6kl1", "5d4dl2", "4d5dh1", "3d6kh3", "2d6kh1+1d8kl1-2",
                                         "6d3kh2", "1d2kh1", "3d7-2d4kl1",
                                         // Plain sums are counted by halves: odd and even
                                         // sizes, dice larger than the sum so far, d1.
                                         "1d1", "3d1", "2d2", "1d2+1d100", "1d9+1d2+1d1", "13d3",
                                         "5d3-2d7", "4d5+1"),
                         vlor::test::ByText());

// An exploding die, worked out from its rule: after j highest faces a lower one ends it.
TEST(ExplodingOdds, FollowTheGeometricRule) {
    for (const auto& [sides, text] :
         std::vector<std::pair<int, std::string>>{{2, "d2!"}, {3, "d3!"}, {6, "d6!"}}) {
        DiceOdds odds;
        ASSERT_TRUE(odds.Compute(Parsed(text)));
        const OddsTable table = odds.Table();
        std::map<std::int64_t, long double> p;
        for (const OddsRow& row : table.rows) p[row.value] = row.probability;
        const long double m = sides;
        for (int j = 0; j < 20; ++j) {
            for (int r = 1; r < sides; ++r) {
                EXPECT_NEAR(static_cast<double>(p[j * sides + r] / (std::pow(1 / m, j) / m)), 1.0,
                            1e-15);
            }
            EXPECT_EQ(p.count((j + 1) * sides), 0u);
        }
        // After 100 explosions the 101st roll counts whatever it shows.
        const long double last = std::pow(1 / m, 101);
        for (int r = 1; r <= sides; ++r) {
            EXPECT_NEAR(static_cast<double>(p[100 * sides + r] / last), 1.0, 1e-12);
        }
        EXPECT_EQ(table.rows.back().value, 101 * sides);
        EXPECT_NEAR(static_cast<double>(table.mean), (sides + 1) / 2.0 * sides / (sides - 1),
                    1e-12);
    }
}

// Two exploding dice with a keep, against the pairs of one die's exact odds.
TEST(ExplodingOdds, KeepWorksOnExplodedValues) {
    DiceOdds one;
    ASSERT_TRUE(one.Compute(Parsed("d3!")));
    const OddsTable die = one.Table();
    std::map<std::int64_t, long double> expected;
    for (const OddsRow& a : die.rows) {
        for (const OddsRow& b : die.rows)
            expected[std::max(a.value, b.value)] += a.probability * b.probability;
    }
    DiceOdds two;
    ASSERT_TRUE(two.Compute(Parsed("2d3!kh1")));
    const OddsTable table = two.Table();
    std::size_t compared = 0;
    for (const OddsRow& row : table.rows) {
        ASSERT_TRUE(expected.count(row.value)) << row.value;
        EXPECT_NEAR(static_cast<double>(row.probability / expected[row.value]), 1.0, 1e-12);
        ++compared;
    }
    EXPECT_EQ(compared, expected.size());
}

// Two ways of counting the same sums must agree count for count, whatever their widths.
void ExpectSameCounts(const std::string& one, const std::string& other) {
    DiceOdds a;
    DiceOdds b;
    ASSERT_TRUE(a.Compute(Parsed(one))) << one;
    ASSERT_TRUE(b.Compute(Parsed(other))) << other;
    ASSERT_EQ(a.Lowest(), b.Lowest()) << one;
    ASSERT_EQ(a.Counts().Size(), b.Counts().Size()) << one;
    const std::size_t width = std::min(a.Counts().Width(), b.Counts().Width());
    for (std::size_t i = 0; i < a.Counts().Size(); ++i) {
        for (std::size_t w = width; w < a.Counts().Width(); ++w) ASSERT_EQ(a.Counts()[i][w], 0u);
        for (std::size_t w = width; w < b.Counts().Width(); ++w) ASSERT_EQ(b.Counts()[i][w], 0u);
        ASSERT_EQ(CountArray::Compare(a.Counts()[i], b.Counts()[i], width), 0)
            << one << " at " << a.Lowest() + static_cast<std::int64_t>(i);
    }
}

// Exploding sums are counted by their own recurrence; keeping all the dice counts them the long
// way, die by die, and must agree exactly.
TEST(ExplodingOdds, SumsAgreeWithKeepingAll) {
    for (const auto& [sum, kept] :
         std::vector<std::pair<std::string, std::string>>{{"3d4!", "3d4!kh3"},
                                                          {"2d2!+5", "2d2!kl2+5"},
                                                          {"1d6-2d3!", "1d6-2d3!kh2"},
                                                          {"2d7!-1", "2d7!dl0-1"}}) {
        ExpectSameCounts(sum, kept);
    }
}

// A sum of plain dice alone is counted by halves and unfolded; with a keep term beside it, the
// same sum is counted whole.
TEST(OddsTable, HalvesAgreeWithTheWholeCount) {
    for (const auto& [plain, whole] :
         std::vector<std::pair<std::string, std::string>>{{"60d100", "59d100+1d100kh1"},
                                                          {"7d6-3d4+2", "7d6-3d4+1d1kh1+1"},
                                                          {"2d1000+3d2", "2d1000+2d2+1d2kh1"},
                                                          {"1d5+1d500", "1d5+1d500kh1"}}) {
        ExpectSameCounts(plain, whole);
    }
}

TEST(OddsTable, SummaryOf2d6) {
    DiceOdds odds;
    ASSERT_TRUE(odds.Compute(Parsed("2d6")));
    const OddsTable t = odds.Table();
    ASSERT_EQ(t.rows.size(), 11u);
    EXPECT_EQ(t.rows.front().value, 2);
    EXPECT_DOUBLE_EQ(static_cast<double>(t.rows.front().probability), 1.0 / 36);
    EXPECT_DOUBLE_EQ(static_cast<double>(t.rows.front().atLeast), 1.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(t.rows[5].atMost), 21.0 / 36);
    EXPECT_DOUBLE_EQ(static_cast<double>(t.rows[5].atLeast), 21.0 / 36);
    EXPECT_DOUBLE_EQ(static_cast<double>(t.mean), 7.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(t.sd), std::sqrt(35.0 / 6));
    EXPECT_EQ(t.median, 7);
    EXPECT_EQ(t.percentile90, 10);
}

// The median is the smallest sum whose at-most reaches one half exactly, without rounding.
TEST(OddsTable, MedianAtAnExactHalf) {
    for (const auto& [text, median] : std::vector<std::pair<std::string, int>>{
             {"1d2", 1}, {"1d100", 50}, {"3d2", 4}, {"1d10", 5}, {"50d2", 75}}) {
        DiceOdds odds;
        ASSERT_TRUE(odds.Compute(Parsed(text)));
        EXPECT_EQ(odds.Table().median, median) << text;
    }
}

// The large cases that must work, and one beyond the limit.
TEST(OddsLimits, FiveHundredD100) {
    DiceOdds odds;
    ASSERT_TRUE(odds.Compute(Parsed("500d100")));
    const OddsTable t = odds.Table();
    EXPECT_EQ(t.rows.size(), 49501u);
    EXPECT_EQ(t.rows.front().value, 500);
    // 100^500 outcomes: the first sum has exactly one of them.
    EXPECT_NEAR(static_cast<double>(std::log10(t.rows.front().probability)), -1000.0, 1e-9);
    EXPECT_NEAR(static_cast<double>(t.mean), 25250.0, 1e-9);
    EXPECT_NEAR(static_cast<double>(t.sd), std::sqrt(500 * (100.0 * 100 - 1) / 12), 1e-6);
    EXPECT_EQ(t.median, 25250);
    // The counts are symmetric.
    const CountArray& c = odds.Counts();
    for (std::size_t i = 0; i < c.Size(); i += 997) {
        EXPECT_EQ(CountArray::Compare(c[i], c[c.Size() - 1 - i], c.Width()), 0) << i;
    }
}

TEST(OddsLimits, TenD20KeepHighestThree) {
    DiceOdds odds;
    ASSERT_TRUE(odds.Compute(Parsed("10d20kh3")));
    const OddsTable t = odds.Table();
    EXPECT_EQ(t.rows.front().value, 3);
    EXPECT_EQ(t.rows.back().value, 60);
    // All three highest show 1 only when all ten do.
    EXPECT_NEAR(static_cast<double>(t.rows.front().probability), std::pow(20.0, -10), 1e-27);
    // The highest three are all 20 unless at most two dice show 20.
    const double atMostTwo20s =
        std::pow(0.95, 10) + 10 * 0.05 * std::pow(0.95, 9) + 45 * 0.0025 * std::pow(0.95, 8);
    EXPECT_NEAR(static_cast<double>(t.rows.back().probability), 1 - atMostTwo20s, 1e-15);
}

// A keep on dice of many faces reads only the sums its kept dice can make: the highest of two
// d65535 is m with (2m - 1) of 65535^2 outcomes.
TEST(OddsLimits, KeepOnManyFaces) {
    DiceOdds odds;
    ASSERT_TRUE(odds.Compute(Parsed("2d65535kh1")));
    const CountArray& c = odds.Counts();
    ASSERT_EQ(odds.Lowest(), 1);
    ASSERT_EQ(c.Size(), 65535u);
    for (std::size_t m = 1; m <= 65535; m += 4369) {
        EXPECT_EQ(static_cast<double>(CountArray::ToLongDouble(c[m - 1], c.Width())),
                  2.0 * static_cast<double>(m) - 1)
            << m;
    }
    EXPECT_EQ(static_cast<double>(CountArray::ToLongDouble(odds.Total(), c.Width())),
              65535.0 * 65535.0);
}

struct CostCase {
    std::string text;
    bool accepted;
};

void PrintTo(const CostCase& c, std::ostream* out) { *out << c.text; }

class OddsCost : public testing::TestWithParam<CostCase> {};

// The estimate decides before any counting; what it accepts stays within the limits, and the
// stated cases are accepted with room to spare.
TEST_P(OddsCost, DecidesBeforeCounting) {
    const CostCase& c = GetParam();
    const DiceOdds::Cost cost = DiceOdds::Estimate(Parsed(c.text));
    const bool within = cost.work <= DiceOdds::kWorkLimit &&
                        cost.memory <= DiceOdds::kMemoryLimit &&
                        cost.width <= CountArray::kMaxWidth;
    EXPECT_EQ(within, c.accepted) << c.text << ": work " << cost.work << ", memory " << cost.memory
                                  << ", width " << cost.width;
    DiceOdds odds;
    if (!c.accepted) {
        EXPECT_FALSE(odds.Compute(Parsed(c.text)));
        EXPECT_NE(odds.Problem().find("too large"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OddsCost,
    testing::Values(CostCase{"500d100", true}, CostCase{"10d20kh3", true},
                    CostCase{"100d100", true}, CostCase{"2d65535kh1", true},
                    CostCase{"10d20kh3+500d100", true}, CostCase{"4d6!kh3", true},
                    CostCase{"30d6!", true}, CostCase{"-30d6!+2d8", true},
                    CostCase{"1000d100", false}, CostCase{"2000d100", false},
                    CostCase{"65535d65535", false}, CostCase{"100d6!", false},
                    CostCase{"d65535!", false}, CostCase{"65535d6kh3000", false},
                    CostCase{"100d65535", false}, CostCase{"3d65535kh2", true},
                    CostCase{"100d65535kh50", false}, CostCase{"65535d6kh1", false}),
    vlor::test::ByField<&CostCase::text>());

// 500d100 and 10d20kh3 are well within the limit, and the estimate of plain dice grows with
// the work: the cube of their number.
TEST(OddsCost, RoomForTheStatedCases) {
    EXPECT_LT(DiceOdds::Estimate(Parsed("500d100")).work, 0.7 * DiceOdds::kWorkLimit);
    EXPECT_LT(DiceOdds::Estimate(Parsed("10d20kh3")).work, 1e-4 * DiceOdds::kWorkLimit);
    const double ratio =
        DiceOdds::Estimate(Parsed("400d100")).work / DiceOdds::Estimate(Parsed("200d100")).work;
    EXPECT_GT(ratio, 6.0);
    EXPECT_LT(ratio, 9.0);
}

TEST(OddsLimits, RefusesBeyondTheLimit) {
    for (const std::string text :
         {"2000d100", "65535d65535", "100d6!", "d65535!", "65535d6kh3000"}) {
        DiceOdds odds;
        EXPECT_FALSE(odds.Compute(Parsed(text))) << text;
        EXPECT_NE(odds.Problem().find("too large"), std::string::npos);
    }
}

} // namespace
