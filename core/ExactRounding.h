#pragma once

#include "CountArray.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The number digits x 10^exponent, with its sign.
struct Decimal {
    bool negative = false;
    std::uint64_t digits = 0;
    int exponent = 0;
};

// Ratios of big whole numbers, and their square roots, rounded once to decimal digits with halves
// away from zero. A long double estimate settles every case that is not within a hair of a half
// way; those are settled in whole numbers.
class ExactRounding {
public:
    using Limb = CountArray::Limb;
    // A whole number, least significant limb first, of any length.
    using Number = std::vector<Limb>;

    enum class Digits {
        // The given number of significant digits.
        Significant,
        // As many, but every digit before the point is kept.
        KeepWhole,
    };

    // a / b for b > 0, both of width limbs; a of zero gives the Decimal of zero. significant
    // 1..12.
    static Decimal Ratio(const Limb* a, const Limb* b, std::size_t width, int significant,
                         Digits digits = Digits::Significant);
    static Decimal Ratio(const Number& a, const Number& b, int significant,
                         Digits digits = Digits::Significant);
    // The square root of a / b, in the same way.
    static Decimal Root(const Number& a, const Number& b, int significant,
                        Digits digits = Digits::Significant);

    static Number FromSmall(std::uint64_t value) { return Number{value}; }
    static bool IsZero(const Number& a);
    // -1, 0 or 1 as a is less than, equal to or greater than b.
    static int Compare(const Number& a, const Number& b);
    static Number Product(const Number& a, const Number& b);
    static void MultiplySmall(Number& a, std::uint64_t factor);
    // a - b for a >= b.
    static Number Difference(const Number& a, const Number& b);
    static void Add(Number& a, const Number& b);
};
