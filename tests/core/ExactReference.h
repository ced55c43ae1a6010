#pragma once

// Exact rounding worked in GMP's whole numbers, the reference that the program's rounding is
// checked against.
#include "ExactRounding.h"

#include <gmpxx.h>

#include <cstdint>
#include <string>

using Number = ExactRounding::Number;

inline Number ToNumber(const mpz_class& z) {
    Number n;
    mpz_class rest = z;
    const mpz_class limb = mpz_class(1) << 64;
    while (rest != 0) {
        const mpz_class low = rest % limb;
        n.push_back(static_cast<std::uint64_t>(std::stoull(low.get_str())));
        rest /= limb;
    }
    return n;
}

inline mpz_class PowerOfTen(int k) {
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(k));
    return p;
}

// a / b, or its square root, rounded in GMP's whole numbers: the exponent of the first digit
// found by comparison, then floor and a remainder test with halves going up.
inline Decimal Reference(const mpz_class& a, const mpz_class& b, int significant, bool root) {
    Decimal d;
    if (a == 0) return d;
    // x = a / b, or its square; the first digit of the result is at 10^e when
    // 10^e <= result < 10^(e+1).
    auto atLeastPower = [&](int e) {
        const int p = root ? 2 * e : e;
        return p >= 0 ? a >= b * PowerOfTen(p) : a * PowerOfTen(-p) >= b;
    };
    int e = 0;
    while (!atLeastPower(e)) --e;
    while (atLeastPower(e + 1)) ++e;
    const int exponent = e - significant + 1;
    const int p = root ? 2 * exponent : exponent;
    mpz_class x = a;
    mpz_class y = b;
    if (p < 0) x *= PowerOfTen(-p);
    if (p > 0) y *= PowerOfTen(p);
    mpz_class q;
    if (root) {
        q = sqrt(mpz_class(x / y));
        while ((q + 1) * (q + 1) * y <= x) ++q;
        while (q * q * y > x) --q;
        if ((2 * q + 1) * (2 * q + 1) * y <= 4 * x) ++q;
    } else {
        q = x / y;
        if (2 * (x - q * y) >= y) ++q;
    }
    d.digits = q.get_ui();
    d.exponent = exponent;
    return d;
}
