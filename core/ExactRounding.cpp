#include "ExactRounding.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>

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

std::uint64_t PowerOfTen(int power) {
    std::uint64_t p = 1;
    for (int i = 0; i < power; ++i) p *= 10;
    return p;
}

// 17 significant digits of an estimate, as a whole number from 10^16 to 10^17 - 1, and the
// decimal exponent of the first.
struct Digits17 {
    std::uint64_t digits = 0;
    int exponent = 0;
};

Digits17 DigitsOf(long double x) {
    char text[64];
    const char* end = nullptr;
    // A double holds nearly every estimate, and is written far faster.
    if (x >= DBL_MIN && x <= DBL_MAX) {
        end = std::to_chars(text, text + sizeof text, static_cast<double>(x),
                            std::chars_format::scientific, 16)
                  .ptr;
    } else {
        end = text + std::snprintf(text, sizeof text, "%.16Le", x);
    }
    Digits17 d;
    const char* p = text;
    for (; p < end && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') d.digits = d.digits * 10 + static_cast<unsigned>(*p - '0');
    }
    if (p + 1 < end && p[1] == '+') ++p;
    std::from_chars(p + 1, end, d.exponent);
    return d;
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
    if (CountArray::IsZero(a, width)) return result;
    long double estimate = CountArray::Ratio(a, b, width);
    if (root) estimate = std::sqrt(estimate);
    const Digits17 d = DigitsOf(estimate);
    int exponent = d.exponent - significant + 1;
    if (rule == ExactRounding::Digits::KeepWhole) exponent = std::min(exponent, 0);
    // Beyond 18 digits the halves no longer fit the test's 64 bits.
    constexpr int kMostDigits = 18;
    exponent = std::max(exponent, d.exponent - kMostDigits + 1);
    const int kept = d.exponent - exponent + 1;
    std::uint64_t q = 0;
    if (kept <= 17) {
        const std::uint64_t unit = PowerOfTen(17 - kept);
        q = d.digits / unit;
        // The estimate is good to a few parts in 10^16, some tens in its 17th digit.
        constexpr std::uint64_t kDoubt = 1000;
        const std::uint64_t rest = d.digits % unit;
        const std::uint64_t half = unit / 2;
        if (kept <= 12 && (rest + kDoubt < half || rest > half + kDoubt)) {
            result.digits = rest > half ? q + 1 : q;
            result.exponent = exponent;
            return result;
        }
    } else {
        q = d.digits * PowerOfTen(kept - 17);
    }
    const HalfSteps steps(Number(a, a + width), Number(b, b + width), exponent, root);
    while (q > 0 && !steps.Reaches(2 * q)) --q;
    while (steps.Reaches(2 * q + 2)) ++q;
    result.digits = steps.Reaches(2 * q + 1) ? q + 1 : q;
    result.exponent = exponent;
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
