/*
 * Compares the computed odds of gems and jewels with the generators themselves, in two ways.
 * EveryPath takes the place of the random source and leads a generator through each possible
 * sequence of draws, which gives integer weights that must match exactly; the sampling tests draw
 * from a fixed RandSeed instead and use a chi-square limit or a relative tolerance. Gem values are
 * turned into scaled integers by GemKey first, so that both sides use the same keys. The last
 * tests check totals of several items, listed in full for a few and given by quantiles for many.
 */
#include "ItemOdds.h"
#include "Random.h"
#include "TGem.h"
#include "TJewel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using Weight = ItemOdds::Weight;

// Runs a generator once for every path through its draws, each path's draws scripted in turn
// like the digits of an odometer, and adds up each value's share of the common denominator.
class EveryPath : public DrawSource {
public:
    // Draws that leave the value alone (a gem's name) need their bounds in extra.
    EveryPath(Weight denominator, Weight extra) : denominator_(denominator * extra), extra_(extra) {
        SetDrawSource(this);
    }
    // Takes this object out of use as the draw source before it is destroyed, so that later tests
    // do not draw from a dead object.
    ~EveryPath() override { SetDrawSource(nullptr); }

    // Replays the recorded path and, once past its end, adds a new digit that starts at 0 with
    // bound n. A replayed draw must ask for the same bound as before, because the draws ahead of
    // it were the same; a generator that depended on anything else would fail here.
    std::uint16_t Draw(std::uint16_t n) override {
        if (depth_ == path_.size()) {
            path_.push_back(0);
            bounds_.push_back(n);
        }
        EXPECT_EQ(bounds_[depth_], n);
        return path_[depth_++];
    }

    std::map<std::int64_t, Weight> Walk(const std::function<std::int64_t()>& item) {
        std::map<std::int64_t, Weight> weights;
        for (;;) {
            depth_ = 0;
            const std::int64_t value = item();
            path_.resize(depth_);
            bounds_.resize(depth_);
            // Each draw of bound b has b equally likely results, so the path's share is the
            // denominator divided by its bounds in turn. The remainder check keeps this exact:
            // with 36 and bounds 2 and 3 a path weighs 6.
            Weight weight = denominator_;
            for (const std::uint16_t b : bounds_) {
                EXPECT_EQ(weight % b, 0u);
                weight /= b;
            }
            weights[value] += weight;
            ++paths;
            // Digits at their last result are dropped and the one before them is raised. With
            // bounds 2 and 3 the paths run 00, 01, 02, 10, 11, 12; after the last one both digits
            // go, the path is empty and the walk ends. Dropping rather than zeroing matters, since
            // a changed digit can lead to other draws with other bounds.
            while (!path_.empty() && path_.back() + 1 == bounds_.back()) {
                path_.pop_back();
                bounds_.pop_back();
            }
            if (path_.empty()) break;
            ++path_.back();
        }
        // The paths that differ only in a draw without effect on the value have been added
        // together by now, so the extra factor divides out and leaves weights over the plain
        // denominator.
        for (auto& [value, weight] : weights) {
            EXPECT_EQ(weight % extra_, 0u);
            weight /= extra_;
        }
        return weights;
    }

    std::size_t paths = 0;

private:
    Weight denominator_;
    Weight extra_;
    std::vector<std::uint16_t> path_;
    std::vector<std::uint16_t> bounds_;
    std::size_t depth_ = 0;
};

// A value listed twice would keep only its last weight here, and the comparison with the walk
// would then fail.
std::map<std::int64_t, Weight> AsMap(const ItemOdds& odds) {
    std::map<std::int64_t, Weight> weights;
    for (const ItemOdds::Outcome& o : odds.Outcomes()) weights[o.value] = o.weight;
    return weights;
}

std::int64_t GemKey(double value) {
    return std::llround(value * static_cast<double>(ItemOdds::kGemScale));
}

// The odds are the generator's own: every path through its draws, weighed exactly.
TEST(ItemOdds, GemsAreEveryPathOfTheGenerator) {
    const ItemOdds odds = ItemOdds::Gems();
    TGem gem;
    std::array<char, 128> line{};
    // 2340 is the least common multiple of the name counts, so whichever of them a path draws from
    // divides the widened denominator.
    EveryPath every(odds.Denominator(), 2340); // 12, 13, 10, 6, 9 and 5 names
    const auto walked = every.Walk([&] { return GemKey(gem.GetGem(line)); });
    EXPECT_EQ(walked, AsMap(odds));
    EXPECT_GT(every.paths, 10000u);
}

TEST(ItemOdds, JewelsAreEveryPathOfTheGenerator) {
    const ItemOdds odds = ItemOdds::Jewels();
    TJewel jewel;
    std::array<char, 128> line{};
    EveryPath every(odds.Denominator(), 1);
    const auto walked = every.Walk([&] { return static_cast<std::int64_t>(jewel.GetJewel(line)); });
    EXPECT_EQ(walked, AsMap(odds));
}

TEST(ItemOdds, WeightsMakeTheWhole) {
    for (const ItemOdds& odds : {ItemOdds::Gems(), ItemOdds::Jewels()}) {
        Weight all = 0;
        for (const ItemOdds::Outcome& o : odds.Outcomes()) all += o.weight;
        EXPECT_TRUE(all == odds.Denominator());
        EXPECT_TRUE(std::is_sorted(odds.Outcomes().begin(), odds.Outcomes().end(),
                                   [](const auto& a, const auto& b) { return a.value < b.value; }));
    }
}

TEST(ItemOdds, EndsOfTheRange) {
    const ItemOdds gems = ItemOdds::Gems();
    EXPECT_EQ(gems.Outcomes().front().value, 60);        // 0.1 x 0.6
    EXPECT_EQ(gems.Outcomes().back().value, 2000000000); // 1000000 doubled
    const ItemOdds jewels = ItemOdds::Jewels();
    EXPECT_EQ(jewels.Outcomes().front().value, 100);
    EXPECT_EQ(jewels.Outcomes().back().value, 652000);
    // Class 7, rolled or upgraded to, then 2d6 of 12 and every doubling.
    const double class7 =
        0.1 + 0.2 * 0.1 + 0.2 * 1e-2 + 0.1 * 1e-3 + 0.2 * 1e-4 + 0.1 * 1e-5 + 0.1 * 1e-6;
    // Two sixes give 1/36, the bonus die 1/8, and the seven doublings from 5000 to 640000 1/6
    // each. The roll made after the cap is reached changes nothing and so adds no factor. The
    // result is about 1.5e-9, hence the tiny tolerance.
    EXPECT_NEAR(static_cast<double>(jewels.Probability(jewels.Outcomes().back())),
                class7 / 36 / 8 / std::pow(6.0, 7), 1e-22);
}

// The upper tail point of chi-square with df degrees of freedom at 1e-6 (Wilson-Hilferty).
double ChiSquareLimit(double df) {
    constexpr double z = 4.753424; // the normal quantile of 1 - 1e-6
    const double a = 2.0 / (9.0 * df);
    // With 50 degrees of freedom the limit is about 113. df must be above 0, since it is a
    // divisor.
    return df * std::pow(1 - a + z * std::sqrt(a), 3);
}

// Sampled counts of a million generated items against the exact odds; values too rare for the
// test are pooled with their neighbours until each pool expects at least 5.
void ExpectSampledFit(const ItemOdds& odds, const std::function<std::int64_t()>& item) {
    constexpr int kItems = 1000000;
    std::map<std::int64_t, int> seen;
    for (int i = 0; i < kItems; ++i) ++seen[item()];
    // The chi-square loop below goes through the listed outcomes only, so a sampled value without
    // odds would go unnoticed there.
    for (const auto& [value, n] : seen) {
        const bool known =
            std::any_of(odds.Outcomes().begin(), odds.Outcomes().end(),
                        [value = value](const ItemOdds::Outcome& o) { return o.value == value; });
        EXPECT_TRUE(known) << "sampled value " << value << " has no odds";
    }
    double chi = 0;
    int pools = 0;
    double expected = 0;
    double observed = 0;
    for (const ItemOdds::Outcome& o : odds.Outcomes()) {
        expected += static_cast<double>(odds.Probability(o)) * kItems;
        observed += seen.count(o.value) ? seen[o.value] : 0;
        if (expected >= 5) {
            chi += (observed - expected) * (observed - expected) / expected;
            ++pools;
            expected = observed = 0;
        }
    }
    // What is left after the last full pool forms a smaller pool of its own, so no outcome is left
    // out of the sum.
    if (expected > 0) chi += (observed - expected) * (observed - expected) / expected, ++pools;
    EXPECT_GT(pools, 50);
    // One degree of freedom is lost because the observed and the expected counts both add up to
    // the number of items.
    EXPECT_LT(chi, ChiSquareLimit(pools - 1)) << pools << " pools";
    testing::Test::RecordProperty("chi_square", std::to_string(chi));
    testing::Test::RecordProperty("degrees_of_freedom", pools - 1);
    testing::Test::RecordProperty("limit", std::to_string(ChiSquareLimit(pools - 1)));
}

TEST(ItemOdds, GemsFitAMillionSampledGems) {
    TGem gem;
    RandSeed = 20240601;
    std::array<char, 128> line{};
    ExpectSampledFit(ItemOdds::Gems(), [&] { return GemKey(gem.GetGem(line)); });
}

TEST(ItemOdds, JewelsFitAMillionSampledJewels) {
    TJewel jewel;
    RandSeed = 20240601;
    std::array<char, 128> line{};
    ExpectSampledFit(ItemOdds::Jewels(),
                     [&] { return static_cast<std::int64_t>(jewel.GetJewel(line)); });
}

TEST(ItemTotals, FewTotalsAreListedExactly) {
    const ItemOdds jewels = ItemOdds::Jewels();
    const OddsTable two = jewels.TotalTable(2);
    ASSERT_FALSE(two.rows.empty());
    std::map<std::int64_t, long double> expected;
    for (const auto& a : jewels.Outcomes()) {
        for (const auto& b : jewels.Outcomes()) {
            expected[a.value + b.value] += jewels.Probability(a) * jewels.Probability(b);
        }
    }
    ASSERT_EQ(two.rows.size(), expected.size());
    for (const OddsRow& row : two.rows) {
        // The ratio makes the tolerance relative, so rare totals are checked as strictly as common
        // ones. A total that the pairs cannot make would divide by 0 and fail.
        EXPECT_NEAR(static_cast<double>(row.probability / expected[row.value]), 1.0, 1e-12);
    }
    const OddsTable one = jewels.TotalTable(1);
    EXPECT_NEAR(static_cast<double>(two.mean), 2 * static_cast<double>(one.mean), 1e-9);
    EXPECT_NEAR(static_cast<double>(two.rows.back().atMost), 1.0, 1e-15);
}

// Quantiles of the total of many items against the sampled totals of the generator.
void ExpectQuantilesFit(const ItemOdds& odds, int count,
                        const std::function<std::int64_t()>& item) {
    constexpr int kTotals = 20000;
    std::vector<double> totals;
    for (int t = 0; t < kTotals; ++t) {
        std::int64_t sum = 0;
        for (int i = 0; i < count; ++i) sum += item();
        totals.push_back(static_cast<double>(sum));
    }
    std::sort(totals.begin(), totals.end());
    const OddsTable table = odds.TotalTable(static_cast<std::uint32_t>(count));
    ASSERT_TRUE(table.rows.empty());
    ASSERT_EQ(table.quantiles.size(), std::size(ItemOdds::kQuantileLevels));
    for (const OddsQuantile& q : table.quantiles) {
        // The outer quantiles rest on few of the sampled totals and scatter too much for a 2
        // percent tolerance. For level 0.5 the sample quantile is the sorted total at index 10000.
        if (q.level < 0.05 || q.level > 0.95) continue;
        const double sampled = totals[static_cast<std::size_t>(q.level * kTotals)];
        EXPECT_NEAR(static_cast<double>(q.value) / sampled, 1.0, 0.02) << q.level;
    }
}

TEST(ItemTotals, ManyGemsByQuantiles) {
    TGem gem;
    RandSeed = 7;
    std::array<char, 128> line{};
    ExpectQuantilesFit(ItemOdds::Gems(), 50, [&] { return GemKey(gem.GetGem(line)); });
}

TEST(ItemTotals, ManyJewelsByQuantiles) {
    TJewel jewel;
    RandSeed = 7;
    std::array<char, 128> line{};
    ExpectQuantilesFit(ItemOdds::Jewels(), 30,
                       [&] { return static_cast<std::int64_t>(jewel.GetJewel(line)); });
}

} // namespace
