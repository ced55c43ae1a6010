/*
 * Does exact fraction arithmetic by forming cross products in 128 bits and reducing them to lowest
 * terms before narrowing to 64. Equality compares the fields directly, so it relies on that one
 * reduced form.
 */
#include "Rational.h"

#include <numeric>

namespace {

__extension__ using Wide = __int128;

Wide Gcd(Wide a, Wide b) {
    if (a < 0) a = -a;
    while (b != 0) {
        const Wide t = a % b;
        a = b;
        b = t < 0 ? -t : t;
    }
    return a;
}

// Moves the sign to the numerator. A zero numerator has den as its divisor, so zero becomes 0/1.
Rational Reduced(Wide num, Wide den) {
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const Wide g = Gcd(num, den);
    if (g > 1) {
        num /= g;
        den /= g;
    }
    return {static_cast<std::int64_t>(num), static_cast<std::int64_t>(den)};
}

// C++ division truncates toward zero, so an inexact negative quotient is one too high: -7 / 2
// gives -3, corrected to -4.
std::int64_t FloorDivide(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

} // namespace

bool operator<(const Rational& a, const Rational& b) {
    return static_cast<Wide>(a.num) * b.den < static_cast<Wide>(b.num) * a.den;
}

Rational operator+(const Rational& a, const Rational& b) {
    if (a.den == 1 && b.den == 1) return {a.num + b.num, 1};
    return Reduced(static_cast<Wide>(a.num) * b.den + static_cast<Wide>(b.num) * a.den,
                   static_cast<Wide>(a.den) * b.den);
}

Rational operator-(const Rational& a, const Rational& b) { return a + -b; }

Rational operator*(const Rational& a, const Rational& b) {
    if (a.den == 1 && b.den == 1) return {a.num * b.num, 1};
    return Reduced(static_cast<Wide>(a.num) * b.num, static_cast<Wide>(a.den) * b.den);
}

// b must not be zero, as its numerator becomes the denominator.
Rational operator/(const Rational& a, const Rational& b) {
    return Reduced(static_cast<Wide>(a.num) * b.den, static_cast<Wide>(a.den) * b.num);
}

Rational Rational::Floor() const { return Of(FloorDivide(num, den)); }

Rational Rational::Ceil() const { return Of(-FloorDivide(-num, den)); }

// Negative values are rounded by magnitude: -5/2 becomes 5/2, plus 1/2 is 3, giving -3.
Rational Rational::Round() const {
    const Rational half{1, 2};
    return num < 0 ? -((-*this) + half).Floor() : (*this + half).Floor();
}
