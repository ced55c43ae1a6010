#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

// An exact fraction num / den in lowest terms, den > 0. The operations work in 128 bits and
// expect results that fit 64 (the expression's bounds make sure of it).
struct Rational {
    std::int64_t num = 0;
    std::int64_t den = 1;

    static Rational Of(std::int64_t value) { return {value, 1}; }
    bool IsWhole() const { return den == 1; }

    friend bool operator==(const Rational& a, const Rational& b) = default;
    friend bool operator<(const Rational& a, const Rational& b);
    friend Rational operator+(const Rational& a, const Rational& b);
    friend Rational operator-(const Rational& a, const Rational& b);
    friend Rational operator*(const Rational& a, const Rational& b);
    friend Rational operator/(const Rational& a, const Rational& b);
    Rational operator-() const { return {-num, den}; }

    Rational Floor() const;
    Rational Ceil() const;
    // Halves away from zero.
    Rational Round() const;
    Rational Abs() const { return {num < 0 ? -num : num, den}; }
    long double ToLongDouble() const {
        return static_cast<long double>(num) / static_cast<long double>(den);
    }
};

struct RationalHash {
    std::size_t operator()(const Rational& r) const {
        // Unsigned, so that large numerators wrap rather than overflow.
        const auto num = static_cast<std::uint64_t>(r.num);
        return std::hash<std::uint64_t>()(num * 1000003u + static_cast<std::uint64_t>(r.den));
    }
};
