#include "ExactRounding.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using Limb = ExactRounding::Limb;
using Number = ExactRounding::Number;

__extension__ using Wide = unsigned __int128;

void MultiplyByPowerOfTen(Number& a, int power) {
    constexpr Limb kTen19 = 10000000000000000000u;
    for (; power >= 19; power -= 19) ExactRounding::MultiplySmall(a, kTen19);
    Limb rest = 1;
    for (int i = 0; i < power; ++i) rest *= 10;
    if (rest != 1) ExactRounding::MultiplySmall(a, rest);
}

// 10^k as a long double, good to a unit or two in its last place, from two small tables made on
// first use.
long double PowerOfTenEstimate(int k) {
    constexpr int kLow = 32;
    constexpr int kHighest = 155; // 32 x 155 passes the long double's range
    struct Tables {
        std::array<long double, kLow> low{};
        std::array<long double, 2 * kHighest + 1> high{};
    };
    static const Tables tables = [] {
        Tables t;
        for (int j = 0; j < kLow; ++j) t.low[static_cast<std::size_t>(j)] = std::pow(10.0L, j);
        for (int i = -kHighest; i <= kHighest; ++i) {
            t.high[static_cast<std::size_t>(i + kHighest)] = std::pow(10.0L, kLow * i);
        }
        return t;
    }();
    const int i = k >= 0 ? k / kLow : -((-k + kLow - 1) / kLow);
    const int j = k - kLow * i;
    return tables.high[static_cast<std::size_t>(std::clamp(i, -kHighest, kHighest) + kHighest)] *
           tables.low[static_cast<std::size_t>(j)];
}

// Whether the exact value reaches t / 2 x 10^exponent, for a ratio or a root of one.
class HalfSteps {
public:
    HalfSteps(const Number& a, const Number& b, int exponent, bool root) : root_(root) {
        const int power = root ? 2 * exponent : exponent;
        x_ = a;
        y_ = b;
        if (power < 0) MultiplyByPowerOfTen(x_, -power);
        if (power > 0) MultiplyByPowerOfTen(y_, power);
        // t / 2 <= x / y as t y <= 2 x, and for a root t^2 y <= 4 x.
        ExactRounding::MultiplySmall(x_, root ? 4 : 2);
    }

    bool Reaches(std::uint64_t t) const {
        Number side = y_;
        ExactRounding::MultiplySmall(side, t);
        if (root_) ExactRounding::MultiplySmall(side, t);
        return ExactRounding::Compare(side, x_) <= 0;
    }

private:
    bool root_;
    Number x_;
    Number y_;
};

Decimal Round(const Limb* a, const Limb* b, std::size_t width, int significant,
              ExactRounding::Digits rule, bool root) {
    Decimal result;
    long double estimate = CountArray::Ratio(a, b, width);
    if (estimate == 0.0L) return result; // only a count of zero has an estimate of zero
    if (root) estimate = std::sqrt(estimate);
    // The decimal exponent of the first digit from the binary one: it or one less.
    int first = static_cast<int>(std::floor(std::ilogb(estimate) * 0.30102999566398120));
    auto exponentFor = [&](int firstDigit) {
        int e = firstDigit - significant + 1;
        if (rule == ExactRounding::Digits::KeepWhole) e = std::min(e, 0);
        // Beyond 18 digits the halves no longer fit the test's 64 bits.
        constexpr int kMostDigits = 18;
        return std::max(e, firstDigit - kMostDigits + 1);
    };
    int exponent = exponentFor(first);
    // The estimate in units of the last digit kept: the ratio is good to a few parts in 10^19
    // and each power of ten to one.
    long double units = estimate * PowerOfTenEstimate(-exponent);
    // At most 18 digits are kept, so the bound is a power of ten that the long double holds
    // exactly.
    static constexpr auto kExact = [] {
        std::array<long double, 20> p{};
        p[0] = 1.0L;
        for (std::size_t k = 1; k < p.size(); ++k) p[k] = p[k - 1] * 10.0L;
        return p;
    }();
    if (units >= kExact[static_cast<std::size_t>(first - exponent + 1)]) {
        ++first;
        const int next = exponentFor(first);
        if (next != exponent) units /= 10.0L;
        exponent = next;
    }
    // Below 10^18 units the double holds them to a few parts in 10^16, and converts in one
    // instruction where the long double does not.
    const auto shown = static_cast<double>(units);
    auto q = static_cast<std::uint64_t>(shown);
    const double rest = shown - static_cast<double>(q);
    const double doubt = shown * 1e-15;
    result.exponent = exponent;
    if (rest > 0.5 + doubt) {
        result.digits = q + 1;
        return result;
    }
    if (rest < 0.5 - doubt) {
        result.digits = q;
        return result;
    }
    const HalfSteps steps(Number(a, a + width), Number(b, b + width), exponent, root);
    while (q > 0 && !steps.Reaches(2 * q)) --q;
    while (steps.Reaches(2 * q + 2)) ++q;
    result.digits = steps.Reaches(2 * q + 1) ? q + 1 : q;
    return result;
}

} // namespace

Decimal ExactRounding::Ratio(const Limb* a, const Limb* b, std::size_t width, int significant,
                             Digits digits) {
    return Round(a, b, width, significant, digits, false);
}

Decimal ExactRounding::Ratio(const Number& a, const Number& b, int significant, Digits digits) {
    const std::size_t width = std::max(a.size(), b.size());
    Number x = a;
    Number y = b;
    x.resize(width, 0);
    y.resize(width, 0);
    return Round(x.data(), y.data(), width, significant, digits, false);
}

Decimal ExactRounding::Root(const Number& a, const Number& b, int significant, Digits digits) {
    const std::size_t width = std::max(a.size(), b.size());
    Number x = a;
    Number y = b;
    x.resize(width, 0);
    y.resize(width, 0);
    return Round(x.data(), y.data(), width, significant, digits, true);
}

bool ExactRounding::IsZero(const Number& a) {
    return std::all_of(a.begin(), a.end(), [](Limb limb) { return limb == 0; });
}

int ExactRounding::Compare(const Number& a, const Number& b) {
    for (std::size_t i = std::max(a.size(), b.size()); i-- > 0;) {
        const Limb x = i < a.size() ? a[i] : 0;
        const Limb y = i < b.size() ? b[i] : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

Number ExactRounding::Product(const Number& a, const Number& b) {
    Number p(a.size() + b.size(), 0);
    CountArray::MultiplyAdd(p.data(), p.size(), a.data(), a.size(), b.data(), b.size());
    while (!p.empty() && p.back() == 0) p.pop_back();
    return p;
}

void ExactRounding::MultiplySmall(Number& a, std::uint64_t factor) {
    Limb carry = 0;
    for (Limb& limb : a) {
        const Wide t = Wide{limb} * factor + carry;
        limb = static_cast<Limb>(t);
        carry = static_cast<Limb>(t >> 64);
    }
    if (carry != 0) a.push_back(carry);
}

Number ExactRounding::Difference(const Number& a, const Number& b) {
    Number d = a;
    Number c = b;
    c.resize(d.size(), 0);
    CountArray::Subtract(d.data(), c.data(), d.size());
    while (!d.empty() && d.back() == 0) d.pop_back();
    return d;
}

void ExactRounding::Add(Number& a, const Number& b) {
    a.resize(std::max(a.size(), b.size()) + 1, 0);
    Number c = b;
    c.resize(a.size(), 0);
    CountArray::Add(a.data(), c.data(), a.size());
    while (!a.empty() && a.back() == 0) a.pop_back();
}
