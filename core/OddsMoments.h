#pragma once

#include "CountArray.h"
#include "ExactRounding.h"

#include <cstddef>
#include <cstdint>

// The exact mean and variance of a distribution, as ratios of whole numbers. Its values are
// whole units of 1/scale, so that a value that is a fraction is exact too once every value is
// given over one common denominator.
class OddsMoments {
public:
    using Limb = CountArray::Limb;
    using Number = ExactRounding::Number;

    // count (width limbs) of all the outcomes give the value.
    void Add(std::int64_t value, const Limb* count, std::size_t width);
    // After every Add: total outcomes in all, values in units of 1/scale (scale > 0).
    void Close(const Limb* total, std::size_t width, std::int64_t scale);

    bool Known() const { return !meanDenominator_.empty(); }
    // The moments of the sum of count independent draws of this distribution.
    OddsMoments Sum(std::uint32_t count) const;

    Decimal Mean(int significant, ExactRounding::Digits digits) const;
    Decimal StandardDeviation(int significant, ExactRounding::Digits digits) const;
    long double MeanEstimate() const;
    long double StandardDeviationEstimate() const;

private:
    Number above_;   // the values above zero times their counts
    Number below_;   // the values below zero, without their sign, times their counts
    Number squares_; // the squares of the values times their counts
    bool meanNegative_ = false;
    Number meanNumerator_;
    Number meanDenominator_;
    Number varianceNumerator_;
    Number varianceDenominator_;
};
