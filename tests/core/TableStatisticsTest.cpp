// The gem and jewel tables as distributions: every class roll exhaustively, then the classes and
// names of many generated items against the chances the tables give, by a chi-square test.
#include "ItemLine.h"
#include "Random.h"
#include "ResourceIds.h"
#include "TGem.h"
#include "TJewel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// The first draw gets the given result; every later one a result that moves, adjusts and
// upgrades nothing (5 of 10 sets no gem flag, 4 of 10 and 4 of 8 are no jewel upgrade and no
// bonus).
class FirstDraw : public DrawSource {
public:
    explicit FirstDraw(std::uint16_t first) : first_(first) { SetDrawSource(this); }
    ~FirstDraw() override { SetDrawSource(nullptr); }

    std::uint16_t Draw(std::uint16_t n) override {
        if (draws_++ == 0) {
            EXPECT_EQ(n, 100) << "the class roll comes first";
            return first_;
        }
        return n == 10 ? 5 : n == 8 ? 4 : 0;
    }

private:
    std::uint16_t first_;
    int draws_ = 0;
};

// The upper tail of the chi-square distribution with df degrees of freedom at x, from the
// series of the lower regularized incomplete gamma function.
double ChiSquareUpperTail(int df, double x) {
    const double a = df / 2.0;
    const double h = x / 2.0;
    double term = 1.0 / a;
    double sum = term;
    for (int n = 1; n < 100000 && term > sum * 1e-17; ++n) {
        term *= h / (a + n);
        sum += term;
    }
    const double lower = std::exp(a * std::log(h) - h - std::lgamma(a)) * sum;
    return 1.0 - lower;
}

struct ChiSquare {
    double statistic = 0.0;
    int df = 0;
    double upperTail = 1.0;
};

// Observed counts against chances that add up to 1.
ChiSquare Fit(const std::vector<long>& observed, const std::vector<double>& chances) {
    long total = 0;
    for (long count : observed) total += count;
    ChiSquare result;
    double sumChances = 0.0;
    for (std::size_t i = 0; i < observed.size(); ++i) {
        const double expected = chances[i] * static_cast<double>(total);
        EXPECT_GE(expected, 5.0) << "cell " << i << " too small for the test";
        const double d = static_cast<double>(observed[i]) - expected;
        result.statistic += d * d / expected;
        sumChances += chances[i];
    }
    EXPECT_NEAR(sumChances, 1.0, 1e-12);
    result.df = static_cast<int>(observed.size()) - 1;
    result.upperTail = ChiSquareUpperTail(result.df, result.statistic);
    return result;
}

// A fixed seed and threshold: the run is repeatable, and at 1e-6 a sound table fails only once
// in a million seeds.
constexpr std::uint32_t kSeed = 20260101;
constexpr int kItems = 100000;
constexpr double kAlpha = 1e-6;

void ExpectFits(const char* what, const ChiSquare& c) {
    std::printf("%s: chi-square %.2f, %d degrees of freedom, upper tail %.3g\n", what, c.statistic,
                c.df, c.upperTail);
    EXPECT_GT(c.upperTail, kAlpha) << what << ": chi-square " << c.statistic << " on " << c.df;
}

constexpr std::array<unsigned, 6> kGemCategorySizes = {12, 13, 10, 6, 9, 5};
constexpr std::array<double, 6> kGemClassChances = {0.25, 0.25, 0.20, 0.20, 0.09, 0.01};
constexpr std::array<double, 7> kJewelClassChances = {0.1, 0.1, 0.2, 0.1, 0.2, 0.2, 0.1};

// The chance of each advance -5..+7 along the value table: a tenth of the gems start down, a
// tenth up, and each step continues with one chance in ten up to the bound.
std::map<int, double> GemAdvanceChances() {
    std::map<int, double> chances{{0, 0.8}};
    for (int j = 1; j <= 4; ++j) chances[-j] = std::pow(0.1, j) * 0.9;
    chances[-5] = std::pow(0.1, 5);
    for (int j = 1; j <= 6; ++j) chances[j] = std::pow(0.1, j) * 0.9;
    chances[7] = std::pow(0.1, 7);
    return chances;
}

} // namespace

TEST(TableStatistics, EveryGemClassRollMapsToItsClass) {
    std::map<int, int> perClass;
    for (std::uint16_t roll = 0; roll < 100; ++roll) {
        TGem gem;
        FirstDraw draws(roll);
        char line[128];
        gem.GetGem(line);
        const int expected = roll < 25   ? 6
                             : roll < 50 ? 7
                             : roll < 70 ? 8
                             : roll < 90 ? 9
                             : roll < 99 ? 10
                                         : 11;
        EXPECT_EQ(gem.plupVals, expected) << "roll " << roll;
        EXPECT_EQ(gem.gmAdvance, 0) << "roll " << roll;
        ++perClass[gem.plupVals];
    }
    EXPECT_EQ(perClass, (std::map<int, int>{{6, 25}, {7, 25}, {8, 20}, {9, 20}, {10, 9}, {11, 1}}));
}

TEST(TableStatistics, EveryJewelClassRollMapsToItsClass) {
    std::map<int, int> perClass;
    for (std::uint16_t draw = 0; draw < 100; ++draw) {
        TJewel jewel;
        FirstDraw draws(draw);
        char line[128];
        jewel.GetJewel(line);
        const int roll = draw + 1;
        const int expected = roll <= 10   ? 1
                             : roll <= 20 ? 2
                             : roll <= 40 ? 3
                             : roll <= 50 ? 4
                             : roll <= 70 ? 5
                             : roll <= 90 ? 6
                                          : 7;
        EXPECT_EQ(jewel.plupVals, expected) << "roll " << roll;
        EXPECT_EQ(jewel.jwAdvance, 0) << "roll " << roll;
        ++perClass[jewel.plupVals];
    }
    EXPECT_EQ(perClass,
              (std::map<int, int>{{1, 10}, {2, 10}, {3, 20}, {4, 10}, {5, 20}, {6, 20}, {7, 10}}));
}

TEST(TableStatistics, GemClassesAndNamesFollowTheirChances) {
    // Names are told apart by their string-table ids, category n holding 16n+1 onwards.
    std::map<std::string, std::size_t> cellOfName;
    std::vector<double> nameChances;
    std::array<double, 6> categoryChances{};
    for (const auto& [advance, chance] : GemAdvanceChances())
        for (int c = 0; c < 6; ++c) {
            const int k = std::clamp(6 + c + advance, 6, 11);
            categoryChances[static_cast<std::size_t>(k - 6)] +=
                kGemClassChances[static_cast<std::size_t>(c)] * chance;
        }
    for (unsigned n = 1; n <= 6; ++n)
        for (unsigned i = 1; i <= kGemCategorySizes[n - 1]; ++i) {
            const PaddedText* name = FindPaddedText(ids_GemRow * n + i);
            ASSERT_NE(name, nullptr);
            const std::string key = std::string(FindPaddedText(ids_GemRow * n)->View()) + "/" +
                                    std::string(name->View());
            cellOfName[key] = nameChances.size();
            nameChances.push_back(categoryChances[n - 1] / kGemCategorySizes[n - 1]);
        }

    std::vector<long> classes(6), names(nameChances.size());
    TGem gem;
    RandSeed = kSeed;
    char line[128];
    for (int i = 0; i < kItems; ++i) {
        gem.GetGem(line);
        ASSERT_GE(gem.plupVals, 6);
        ASSERT_LE(gem.plupVals, 11);
        ++classes[static_cast<std::size_t>(gem.plupVals - 6)];
        const auto cell = cellOfName.find(gem.gmCategory + "/" + gem.gmDescription);
        ASSERT_NE(cell, cellOfName.end()) << gem.gmCategory << " / " << gem.gmDescription;
        ++names[cell->second];
    }
    ExpectFits("gem classes", Fit(classes, {kGemClassChances.begin(), kGemClassChances.end()}));
    ExpectFits("gem names", Fit(names, nameChances));
}

TEST(TableStatistics, JewelClassesAndKindsFollowTheirChances) {
    // The kind follows the class after its upgrades: from class c, each step up one chance in ten
    // until class 7.
    std::vector<double> finalChances(7);
    for (int c = 1; c <= 7; ++c)
        for (int f = c; f <= 7; ++f)
            finalChances[static_cast<std::size_t>(f - 1)] +=
                kJewelClassChances[static_cast<std::size_t>(c - 1)] * std::pow(0.1, f - c) *
                (f < 7 ? 0.9 : 1.0);
    std::map<std::string, int> classOfKind;
    for (int f = 1; f <= 7; ++f)
        classOfKind[std::string(
            FindPaddedText(ids_JewelKinds + static_cast<unsigned>(f))->View())] = f;

    std::vector<long> rolled(7), kinds(7);
    TJewel jewel;
    RandSeed = kSeed;
    char line[128];
    for (int i = 0; i < kItems; ++i) {
        jewel.GetJewel(line);
        const int start = jewel.plupVals - jewel.jwAdvance;
        ASSERT_GE(start, 1);
        ASSERT_LE(jewel.plupVals, 7);
        ++rolled[static_cast<std::size_t>(start - 1)];
        const auto kind = classOfKind.find(jewel.jwDescription);
        ASSERT_NE(kind, classOfKind.end()) << jewel.jwDescription;
        EXPECT_EQ(kind->second, jewel.plupVals);
        ++kinds[static_cast<std::size_t>(kind->second - 1)];
    }
    ExpectFits("jewel classes rolled",
               Fit(rolled, {kJewelClassChances.begin(), kJewelClassChances.end()}));
    ExpectFits("jewel kinds", Fit(kinds, finalChances));
}

TEST(TableStatistics, TheChiSquareTailMatchesKnownQuantiles) {
    // Quantiles of the chi-square distribution at the upper tails 0.05 and 1e-6.
    EXPECT_NEAR(ChiSquareUpperTail(5, 11.0705), 0.05, 1e-5);
    EXPECT_NEAR(ChiSquareUpperTail(6, 12.5916), 0.05, 1e-5);
    EXPECT_NEAR(ChiSquareUpperTail(54, 72.1532), 0.05, 1e-5);
    EXPECT_NEAR(ChiSquareUpperTail(1, 23.9281) / 1e-6, 1.0, 1e-3);
}
