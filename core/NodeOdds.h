#pragma once

#include "CountArray.h"
#include "DiceExpression.h"
#include "Rational.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The exact distribution of an expression in the full notation, node by node: every node
// yields its outcomes (fractions where / appears), ascending, with how many of all equally
// likely roll sequences give each, in big whole numbers. Dice pools work die by die: one
// die's outcomes after re-roll, min, max and explosion, then the pool by convolution, by order
// statistics for keep and drop, or by subsets for unique dice.
class NodeOdds {
public:
    using Limb = CountArray::Limb;
    using Number = std::vector<Limb>;

    struct Spread {
        std::vector<Rational> values;
        CountArray counts;
        Number total;
        std::size_t bits = 1; // every count and the total are below 2^bits
    };

    // Limb operations, bytes at the peak and the bits of the widest count, worked out before
    // any counting.
    struct Cost {
        double work = 0;
        double memory = 0;
        double bits = 0;
        double outcomes = 1;
    };
    static Cost Estimate(const DiceExpression& expression);
    static Spread Compute(const DiceExpression& expression);

    static std::size_t WidthFor(double bits) { return static_cast<std::size_t>(bits) / 64 + 2; }

private:
    struct Shape {
        double size = 1;
        double bits = 1;
        double dense = 1; // the span of a whole-numbered node, or the size for fractions
    };
    static Shape EstimateNode(const DiceExpression& e, std::size_t index, Cost& cost);
    static Shape EstimatePool(const DicePool& pool, Cost& cost);

    static Spread Node(const DiceExpression& e, std::size_t index);
    static Spread Pool(const DicePool& pool);
    static Spread Group(const DiceExpression& e, const DiceNode& node);
    static Spread Die(const DicePool& pool);
    static Spread Keep(const Spread& die, std::int32_t dice, std::int32_t kept, bool highest,
                       const DicePool& pool);
    static Spread Unique(const DicePool& pool);
};
