#pragma once

#include "CountArray.h"
#include "DiceExpression.h"
#include "OddsTable.h"
#include "Rational.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The exact distribution of a dice expression's total: for every sum, how many of all equally
// likely outcomes give it, counted in big whole numbers. Keep, drop and exploding terms are
// counted exactly too; an exploding die counts its outcomes over all of its 101 possible rolls.
class DiceOdds {
public:
    // The counting and its table may take at most this many limb operations (each about a
    // nanosecond, so a second or two at the limit) and this much memory; 500d100 needs a
    // third of the work, 10d20kh3 next to none, and 730d100 reaches it.
    static constexpr double kWorkLimit = 1.5e9;
    static constexpr double kMemoryLimit = 512.0 * 1024 * 1024;

    // What counting an expression takes, worked out before any counting: limb operations,
    // bytes held at the peak, the limbs of the widest count and the number of sums.
    struct Cost {
        double work = 0;
        double memory = 0;
        std::size_t width = 0;
        std::size_t sums = 0;
    };
    static Cost Estimate(const DiceExpression& expression);

    // False, with Problem set, when the expression is beyond the limits.
    bool Compute(const DiceExpression& expression);
    const std::string& Problem() const { return problem_; }

    // Counts()[i] outcomes give the sum Lowest() + i, of Total() outcomes in all; or, when
    // Values() is not empty (for the full notation), the value Values()[i].
    std::int64_t Lowest() const { return odds_.lowest; }
    const std::vector<Rational>& Values() const { return values_; }
    const CountArray& Counts() const { return odds_.counts; }
    const CountArray::Limb* Total() const { return odds_.total.data(); }

    // Every sum that can come up, with the mean, standard deviation, median and 90th percentile.
    OddsTable Table() const;
    // The same, taking the counts over instead of copying them; the odds are spent.
    OddsTable TakeTable();

private:
    struct Distribution {
        std::int64_t lowest = 0;
        CountArray counts;
        std::vector<CountArray::Limb> total;
        std::size_t bits = 1; // every count and the total are below 2^bits
    };
    // The size and number width of a distribution, for the estimate of the work.
    struct Shape {
        double size = 1;
        double bits = 1;
    };

    static std::size_t WidthFor(double bits);
    static Distribution Point(std::int64_t value);
    static void Widen(Distribution& d, std::size_t bits);
    static void AddDie(Distribution& d, std::int32_t sides, bool negative,
                       std::size_t* fullSize = nullptr);
    static void Unfold(Distribution& d, std::size_t fullSize);
    static Distribution Convolve(const Distribution& a, const Distribution& b);
    static Distribution UniformDie(std::int32_t sides);
    static Distribution ExplodingDie(std::int32_t sides);
    static void AddExplodingDie(Distribution& d, std::int32_t sides);
    static Distribution Keep(const Distribution& die, std::int32_t dice, std::int32_t kept,
                             bool highest);
    static Distribution KeepByThreshold(std::int32_t sides, std::int32_t dice, std::int32_t kept,
                                        bool highest);
    // The work of either way of keeping, to take the cheaper.
    static double KeepWork(double dieSize, double dice, double kept, double dieBits);
    static double ThresholdWork(double sides, double dice, double kept, double dieBits);
    static void Negate(Distribution& d);

    bool ComputeNodes(const DiceExpression& expression);
    static std::int64_t Scale(const std::vector<Rational>& values);

    Distribution odds_;
    std::vector<Rational> values_;
    std::string problem_;
};
