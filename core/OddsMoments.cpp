/*
 * Accumulates a distribution's weighted sums as big whole numbers, then turns them into exact
 * ratios for mean and variance. Add collects the sums, Close fixes the ratios and drops the sums,
 * and the reading methods work from those ratios alone. Nothing is rounded until a caller asks for
 * digits or an estimate.
 */
#include "OddsMoments.h"

#include <algorithm>
#include <cmath>

namespace {

__extension__ using Wide = unsigned __int128;

// Both numbers are padded with zero limbs to one width, because the ratio is taken over arrays of
// equal length.
long double Estimate(const ExactRounding::Number& a, const ExactRounding::Number& b) {
    if (ExactRounding::IsZero(a)) return 0.0L;
    const std::size_t width = std::max(a.size(), b.size());
    ExactRounding::Number x = a;
    ExactRounding::Number y = b;
    x.resize(width, 0);
    y.resize(width, 0);
    return CountArray::Ratio(x.data(), y.data(), width);
}

} // namespace

void OddsMoments::Add(std::int64_t value, const Limb* count, std::size_t width) {
    if (value == 0) return;
    // Negating in unsigned arithmetic keeps the most negative value defined: it gives 2^63, which
    // the signed type cannot hold.
    const Limb magnitude =
        value < 0 ? Limb{0} - static_cast<Limb>(value) : static_cast<Limb>(value);
    Number& sum = value < 0 ? below_ : above_;
    // Room for the product and for the carries of a great many sums.
    if (sum.size() < width + 2) sum.resize(width + 2, 0);
    if (squares_.size() < width + 3) squares_.resize(width + 3, 0);
    CountArray::AddMultiple(sum.data(), sum.size(), count, width, magnitude);
    const Wide square = Wide{magnitude} * magnitude;
    // A magnitude below 2^32 has a square of one limb and takes the cheaper path; a larger one
    // needs two.
    if (square >> 64 == 0) {
        CountArray::AddMultiple(squares_.data(), squares_.size(), count, width,
                                static_cast<Limb>(square));
    } else {
        const Limb limbs[2] = {static_cast<Limb>(square), static_cast<Limb>(square >> 64)};
        CountArray::MultiplyAdd(squares_.data(), squares_.size(), count, width, limbs, 2);
    }
}

void OddsMoments::Close(const Limb* total, std::size_t width, std::int64_t scale) {
    const Number all(total, total + width);
    // The sums hold no signs, so the smaller is taken from the larger and the sign kept apart.
    // Equal sums give a mean of zero that is not negative.
    meanNegative_ = ExactRounding::Compare(below_, above_) > 0;
    const Number sum = meanNegative_ ? ExactRounding::Difference(below_, above_)
                                     : ExactRounding::Difference(above_, below_);
    meanNumerator_ = sum;
    meanDenominator_ = all;
    ExactRounding::MultiplySmall(meanDenominator_, static_cast<std::uint64_t>(scale));
    // n sum(v^2 c) - (sum(v c))^2 over (n scale)^2.
    varianceNumerator_ = ExactRounding::Difference(ExactRounding::Product(all, squares_),
                                                   ExactRounding::Product(sum, sum));
    varianceDenominator_ = ExactRounding::Product(meanDenominator_, meanDenominator_);
    above_.clear();
    below_.clear();
    squares_.clear();
}

// Means and variances of independent draws both add, so only the numerators grow; the deviation
// thus grows with the square root of count.
OddsMoments OddsMoments::Sum(std::uint32_t count) const {
    OddsMoments sum = *this;
    ExactRounding::MultiplySmall(sum.meanNumerator_, count);
    ExactRounding::MultiplySmall(sum.varianceNumerator_, count);
    return sum;
}

Decimal OddsMoments::Mean(int significant, ExactRounding::Digits digits) const {
    Decimal mean = ExactRounding::Ratio(meanNumerator_, meanDenominator_, significant, digits);
    // A negative mean that rounds to zero digits loses its sign, so it never reads as minus zero.
    mean.negative = meanNegative_ && mean.digits != 0;
    return mean;
}

Decimal OddsMoments::StandardDeviation(int significant, ExactRounding::Digits digits) const {
    return ExactRounding::Root(varianceNumerator_, varianceDenominator_, significant, digits);
}

long double OddsMoments::MeanEstimate() const {
    const long double mean = Estimate(meanNumerator_, meanDenominator_);
    return meanNegative_ ? -mean : mean;
}

long double OddsMoments::StandardDeviationEstimate() const {
    return std::sqrt(Estimate(varianceNumerator_, varianceDenominator_));
}
