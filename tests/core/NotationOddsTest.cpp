/*
 * Checks the exact odds of dice expressions against the roller and against results worked out by
 * hand. Expressions are parsed once and then go two ways: DiceOdds computes a table of outcomes,
 * while DiceRoller evaluates the same expression, either with EveryDraw leading it through the
 * possible sequences of draws or with random draws from a fixed seed. Both ways end in maps
 * ordered by rational value, which the tests compare. The remaining tests check single
 * probabilities, means, and totals recorded for the classic notation.
 */
#include "CaseName.h"
#include "DiceExpression.h"
#include "DiceOdds.h"
#include "DiceRoller.h"
#include "Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The check is an EXPECT because an ASSERT can only be used in a function that returns void. After
// a failed parse the test goes on with whatever the expression holds.
DiceExpression Parsed(const std::string& text) {
    DiceExpression e;
    EXPECT_TRUE(e.Parse(text)) << text << ": " << e.Problem();
    return e;
}

struct Less {
    bool operator()(const Rational& a, const Rational& b) const { return a < b; }
};
using Odds = std::map<Rational, long double, Less>;

Odds OddsOf(const DiceExpression& e) {
    DiceOdds odds;
    EXPECT_TRUE(odds.Compute(e)) << odds.Problem();
    Odds result;
    const CountArray& c = odds.Counts();
    for (std::size_t i = 0; i < c.Size(); ++i) {
        // Slots with a count of zero are outcomes that cannot happen. They must stay out of the
        // map, because the tests take the presence of a key to mean that the outcome is possible.
        if (CountArray::IsZero(c[i], c.Width())) continue;
        // Without a list of values the slots are consecutive integers, so with a lowest outcome of
        // 2, slot 5 means 7. Otherwise the value is looked up at the same index as the count.
        const Rational v = odds.Values().empty()
                               ? Rational::Of(odds.Lowest() + static_cast<std::int64_t>(i))
                               : odds.Values()[i];
        result[v] = CountArray::Ratio(c[i], odds.Total(), c.Width());
    }
    return result;
}

// Answers every draw in turn with each of its results: the roller itself walks through every
// sequence of draws that a roll can make, each with its own probability. Sequences less likely
// than kRare are cut short: their later draws cycle through the results, so that re-rolls end,
// and they are not counted.
class EveryDraw : public DrawSource {
public:
    static constexpr long double kRare = 1e-13L;

    EveryDraw() { SetDrawSource(this); }
    ~EveryDraw() override { SetDrawSource(nullptr); }

    // Replays the recorded results and then extends the path with result 0. Replayed draws divide
    // the probability too, since it starts again from 1 for each sequence. A bound of 0 counts as
    // a draw with one result.
    std::uint16_t Draw(std::uint16_t n) override {
        if (next_ == path_.size()) {
            // A cut draw is not recorded, so Advance does not branch on it, and this is what keeps
            // the walk finite for dice that may go on for ever. A chain of d4 draws is recorded 22
            // deep, where its probability is about 6e-14, and cut from there on. The count starts
            // at 1, so a d4 then gets the results 1, 2, 3, 0 and so on.
            if (probability_ < kRare) {
                ++cut_;
                return n == 0 ? std::uint16_t{0} : static_cast<std::uint16_t>(cut_ % n);
            }
            path_.emplace_back(n, 0);
        }
        probability_ /= std::max<int>(n, 1);
        return path_[next_++].second;
    }
    // The probability of the sequence just made, 0 when it was cut short.
    long double Probability() const { return cut_ > 0 ? 0 : probability_; }
    // The next sequence; false after the last.
    bool Advance() {
        path_.resize(next_);
        next_ = 0;
        cut_ = 0;
        probability_ = 1;
        // Raises the last draw that still has a result left and drops the exhausted ones after it;
        // the next roll records new draws from there. The walk is over when no draw is left.
        while (!path_.empty()) {
            auto& [bound, result] = path_.back();
            if (result + 1 < bound) {
                ++result;
                return true;
            }
            path_.pop_back();
        }
        return false;
    }

private:
    std::vector<std::pair<std::uint16_t, std::uint16_t>> path_;
    std::size_t next_ = 0;
    std::size_t cut_ = 0;
    long double probability_ = 1;
};

Odds Enumerated(const DiceExpression& e, std::size_t& sequences) {
    Odds result;
    EveryDraw every;
    DiceRoller roller;
    sequences = 0;
    // The first sequence, with result 0 for each draw, needs no Advance, hence the loop with its
    // test at the end. The cap stops an expression with too many sequences, and the caller then
    // fails on the count instead of comparing an unfinished walk.
    do {
        const Rational total = roller.Evaluate(e);
        result[total] += every.Probability();
        ++sequences;
    } while (every.Advance() && sequences < 2000000);
    return result;
}

class NotationOdds : public testing::TestWithParam<std::string> {};

// The exact table holds every outcome of every sequence of draws, with its probability.
TEST_P(NotationOdds, MatchEveryRollOfTheRoller) {
    const DiceExpression e = Parsed(GetParam());
    std::size_t sequences = 0;
    const Odds rolled = Enumerated(e, sequences);
    ASSERT_LT(sequences, 2000000u);
    const Odds counted = OddsOf(e);
    for (const auto& [value, p] : counted) {
        // An outcome that the walk did not meet counts as 0, so it passes only if its computed
        // probability is itself below the tolerance.
        const auto it = rolled.find(value);
        const long double walked = it == rolled.end() ? 0 : it->second;
        // What the cut sequences leave out is far below this.
        EXPECT_NEAR(static_cast<double>(walked), static_cast<double>(p),
                    1e-9 + 1e-9 * static_cast<double>(p))
            << value.num << "/" << value.den;
    }
    for (const auto& [value, p] : rolled) {
        // A cut sequence still enters its total in the map, with probability 0. Such totals prove
        // nothing about the table and are passed over.
        if (p > 0) {
            EXPECT_TRUE(counted.count(value)) << value.num << "/" << value.den;
        }
    }
}

// The dice are few and small because the number of sequences is the product of their sides: 3d4
// alone has 64, and each re-roll or explosion adds more, against a cap of 2000000.
INSTANTIATE_TEST_SUITE_P(
    Forms, NotationOdds,
    testing::Values(
        // One of each form.
        "4dF", "2dF.1", "3d4!!", "2d4!p", "2d4!>=4", "2d4!<2", "2d4r1", "2d4ro<3", "3d4r>3", "2d4u",
        "2d3u", "3d4>=3", "3d4>=3f1", "3d4min2", "3d4max2", "3d4sd", "{2d4,1d6}kh1",
        "{1d4,1d6,2}kl2", "{1d4,1d6}", "{1d4,1d6,1d3}dl1", "(1d4+2)*3", "1d6/1d4", "2d4/2",
        "floor(1d6/4)", "ceil(1d6/4)", "round(1d6/4)", "round(-1d6/4)", "abs(1d4-1d6)",
        "min(1d4,1d6)", "max(1d4,1d6,2)", "2d4*2-1d4", "-1d4*2", "- 2d3", "3d0", "4d1", "1d6/3*3",
        // Forms that combine.
        "3d4!!kh2", "2d4!pkl1", "3d4r1kh2", "3d4ro1>=3", "2d6ukh1", "2d5u>=3", "2d4ukl1>=2f1",
        "3d4min2kh2", "3d4max3>=3", "3d4!>=4>=5", "2d4!>3>=4f1", "1d4ro1!", "1d4ro1!!", "2d4min2!",
        "2d4max3!", "1d4ro1!p", "3dFkh2", "3dF>=1f<=-1", "3dFr=-1", "2dF!", "3d4min2max3",
        "{2d4>=3,1d6}kh1", "{1d4/2,1d3}kh1", "{3d4kh2,1d8}>=5", "{1d4,1d4,1d4}>=3f1",
        "floor({1d6,1d4}kh1/3)", "(2d4!!)/2", "max(2dF,2d4u)", "{1d4,1d4}kh1*{1d3,1d3}kl1",
        "ceil((1d4-1d4)/3)", "{2d3!,1d4r1}dh1", "4d3kh2>=3", "3d4s>=3", "2d6!kh1", "3d3!",
        "1d2+1d2!", "3dFmin0", "3d4r1min2", "3d4ro1max3", "2d4!p=4>=3", "3d4kh2sd", "{1d4,1d6}sd",
        "3d4kh2/2", "2d4!!>=4", "3d4r1>=3f1", "3dFmax0kl2", "{2dF,1d3-2}>=0f<0"),
    vlor::test::ByText());

// Totals of many rolls against the exact odds: chi-squared over the outcomes, the rare ones
// pooled, at a significance of one in a million.
class NotationRolls : public testing::TestWithParam<std::string> {};

TEST_P(NotationRolls, FollowTheExactOdds) {
    const DiceExpression e = Parsed(GetParam());
    const Odds counted = OddsOf(e);
    constexpr int kRolls = 200000;
    std::map<Rational, int, Less> seen;
    RandSeed = 20240611;
    DiceRoller roller;
    for (int i = 0; i < kRolls; ++i) ++seen[roller.Evaluate(e)];
    // The sum below runs over the computed outcomes only, so a rolled value that the table lacks
    // has to be caught here.
    for (const auto& [value, n] : seen) {
        EXPECT_TRUE(counted.count(value)) << value.num << "/" << value.den;
    }
    // Bins of at least 20 expected rolls, from the lowest outcome up.
    double chi = 0;
    int bins = 0;
    double expected = 0;
    double observed = 0;
    for (const auto& [value, p] : counted) {
        expected += static_cast<double>(p) * kRolls;
        const auto it = seen.find(value);
        observed += it == seen.end() ? 0 : it->second;
        if (expected >= 20) {
            chi += (observed - expected) * (observed - expected) / expected;
            ++bins;
            expected = observed = 0;
        }
    }
    // The remainder expects fewer than 20 rolls and is not counted as a bin. Dividing by 20
    // instead of its own expectation keeps a nearly empty tail from deciding the test: with 0.1
    // expected and 2 seen it adds about 0.18 rather than 36.
    if (expected > 0 && bins > 0) chi += (observed - expected) * (observed - expected) / 20;
    // One bin would leave 0 degrees of freedom, and the limit below divides by that number.
    ASSERT_GE(bins, 2);
    // Wilson and Hilferty: the chi-squared quantile for z = 4.753, one in a million above.
    const double k = bins - 1;
    const double z = 4.753;
    // For 4dF the nine totals from -4 to 4 each fill a bin, so k is 8 and the limit about 43.9.
    const double limit = k * std::pow(1 - 2 / (9 * k) + z * std::sqrt(2 / (9 * k)), 3);
    EXPECT_LT(chi, limit) << bins << " bins";
}

INSTANTIATE_TEST_SUITE_P(Forms, NotationRolls,
                         testing::Values("4dF", "3d6!!", "3d6!p", "4d6r1", "4d6ro1", "6d10u",
                                         "5d10>=8f<=2", "4d6min3", "4d6max3", "4d6sd",
                                         "{4d6,3d8}kh1", "(1d6+2)*3/2", "floor(1d20/3)",
                                         "ceil(1d20/3)", "round(2d6/4)", "abs(1d6-1d8)",
                                         "min(1d6,1d8)", "max(1d6,1d8)", "2d20*2-1d4", "5d6r<3kh3",
                                         "3d6ro1!", "3d6ro<3!p"),
                         vlor::test::ByText());

struct ExactCase {
    const char* name;
    std::string expression;
    Rational value;
    long double probability;
};

// GoogleTest finds this by argument type and prints the case's name in its messages instead of the
// raw bytes of the struct.
void PrintTo(const ExactCase& c, std::ostream* out) { *out << c.name; }

class NotationExact : public testing::TestWithParam<ExactCase> {};

TEST_P(NotationExact, GiveTheKnownProbability) {
    const Odds odds = OddsOf(Parsed(GetParam().expression));
    const auto it = odds.find(GetParam().value);
    // A missing outcome has probability 0, which is what the case for 10 expects: (1d6+2)*3 gives
    // only multiples of 3 from 9 to 24.
    const long double p = it == odds.end() ? 0 : it->second;
    EXPECT_NEAR(static_cast<double>(p), static_cast<double>(GetParam().probability), 1e-15);
}

INSTANTIATE_TEST_SUITE_P(
    Checks, NotationExact,
    testing::Values(
        ExactCase{"FourFudgeDiceAllPlus", "4dF", Rational::Of(4), 1.0L / 81},
        ExactCase{"NoSuccessOfFive", "5d10>=8", Rational::Of(0), 0.7L * 0.7L * 0.7L * 0.7L * 0.7L},
        ExactCase{"NineOfThrice1d6Plus2", "(1d6+2)*3", Rational::Of(9), 1.0L / 6},
        ExactCase{"NeverTenOfThrice1d6Plus2", "(1d6+2)*3", Rational::Of(10), 0},
        ExactCase{"HalfOf1d20RoundedDownToZero", "floor(1d20/2)", Rational::Of(0), 1.0L / 20},
        ExactCase{"ThreeHalvesOfHalf2d6", "2d6/2", Rational{3, 2}, 2.0L / 36},
        ExactCase{"SixDifferentFacesOf6d6", "6d6u", Rational::Of(21), 1},
        ExactCase{"ThirdOfAHugeSeventh", "1d3*1000000*1000000*1000/7",
                  Rational{2000000000000000, 7}, 1.0L / 3}),
    vlor::test::ByName());

struct MeanCase {
    std::string expression;
    long double mean;
};

void PrintTo(const MeanCase& c, std::ostream* out) { *out << c.expression; }

class NotationMean : public testing::TestWithParam<MeanCase> {};

TEST_P(NotationMean, IsExact) {
    DiceOdds odds;
    ASSERT_TRUE(odds.Compute(Parsed(GetParam().expression))) << odds.Problem();
    const OddsTable table = odds.Table();
    // The table holds its mean multiplied by its scale, so the division brings it back to the
    // expression's own units.
    EXPECT_NEAR(static_cast<double>(table.mean / static_cast<long double>(table.scale)),
                static_cast<double>(GetParam().mean), 1e-12);
}

// With min3 a d6 averages (3+3+3+4+5+6)/6 = 4, and re-rolling ones leaves 2 to 6, also 4 on
// average, so both give 16 for four dice. A single re-roll gives (20 + 3.5)/6 = 47/12. Exploding
// on 6 multiplies 3.5 by 6/5, which makes 12.6 for three dice.
INSTANTIATE_TEST_SUITE_P(Checks, NotationMean,
                         testing::Values(MeanCase{"4d6min3", 16}, MeanCase{"4d6r1", 16},
                                         MeanCase{"4d6max3", 10}, MeanCase{"1d6ro1", 47.0L / 12},
                                         MeanCase{"3d6!!", 12.6L}, MeanCase{"1d6/3", 7.0L / 6}),
                         vlor::test::ByField<&MeanCase::expression>());

// The classic notation rolls as it always did: these totals were printed before the full
// notation came.
struct Replay {
    std::string expression;
    std::vector<std::int64_t> totals;
};

void PrintTo(const Replay& c, std::ostream* out) { *out << c.expression; }

class ClassicReplay : public testing::TestWithParam<Replay> {};

TEST_P(ClassicReplay, GivesTheSameTotals) {
    const DiceExpression e = Parsed(GetParam().expression);
    EXPECT_TRUE(e.IsClassic());
    RandSeed = 42;
    DiceRoller roller;
    std::vector<std::int64_t> totals;
    // The rolls continue one random sequence without a new seed, so a roll that used one draw more
    // or less than before would also shift the totals after it.
    for (std::size_t i = 0; i < GetParam().totals.size(); ++i) totals.push_back(roller.Roll(e));
    EXPECT_EQ(totals, GetParam().totals);
}

// Dropping the lowest of four dice is the same as keeping the highest three, so 4d6dl1 and 4d6kh3
// have the same totals.
INSTANTIATE_TEST_SUITE_P(
    Seed42, ClassicReplay,
    testing::Values(Replay{"2d6", {8, 3, 7, 6, 10, 7}}, Replay{"d20", {7, 18, 5, 4, 1, 17}},
                    Replay{"d%", {32, 88, 21, 16, 2, 85}},
                    Replay{"4d6kh3", {10, 12, 14, 13, 15, 13}},
                    Replay{"4d6kl1", {1, 1, 3, 1, 1, 2}}, Replay{"5d8dh2", {5, 12, 9, 10, 9, 9}},
                    Replay{"4d6dl1", {10, 12, 14, 13, 15, 13}},
                    Replay{"3d6!", {11, 13, 17, 14, 26, 7}},
                    Replay{"4d6!kh3", {11, 25, 16, 28, 6, 19}},
                    Replay{"2d6+1d4-3", {6, 3, 6, 9, 5, 9}}, Replay{"-1d4+10", {8, 6, 9, 9, 9, 6}},
                    Replay{"20d6kh15", {66, 60, 57, 64, 68, 58}}, Replay{"7", {7, 7, 7, 7, 7, 7}}),
    vlor::test::ByField<&Replay::expression>());

} // namespace
