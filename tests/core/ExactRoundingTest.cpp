// Rounding of exact ratios against GMP's whole numbers: ties at the last digit, ratios of very
// different sizes, square roots, and the moments of distributions whose exact mean is zero.
#include "ExactRounding.h"
#include "CountArray.h"
#include "ExactReference.h"
#include "OddsMoments.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// Decimals are equal when they are the same number.
std::string Shown(const Decimal& d) {
    std::uint64_t digits = d.digits;
    int exponent = d.exponent;
    while (digits != 0 && digits % 10 == 0) {
        digits /= 10;
        ++exponent;
    }
    std::string shown = d.negative ? "-" : "";
    return shown.append(std::to_string(digits))
        .append("e")
        .append(std::to_string(digits == 0 ? 0 : exponent));
}

struct TieCase {
    const char* numerator;
    const char* denominator;
    int significant;
    const char* rounded;
};

// Exact halves at the last digit go away from zero, and a hair below one does not.
TEST(ExactRounding, TiesGoAwayFromZero) {
    const TieCase cases[] = {
        {"2042975", "100000000000000000000", 6, "204298e-19"}, // P(26) of 10d100
        {"5231655", "10000000000", 6, "523166e-9"},            // at most 26 of 10d10
        {"5231654999999999999999", "10000000000000000000000000", 6, "523165e-9"},
        {"1", "4", 1, "3e-1"},
        {"1", "8", 2, "13e-2"},
        {"25", "1", 1, "3e1"},
        {"999995", "1000000", 5, "1e0"},
        {"1", "3", 6, "333333e-6"},
        {"2", "3", 6, "666667e-6"},
        {"1", "100000000000000000000", 6, "1e-20"},
    };
    for (const TieCase& c : cases) {
        const Decimal d = ExactRounding::Ratio(ToNumber(mpz_class(c.numerator)),
                                               ToNumber(mpz_class(c.denominator)), c.significant);
        EXPECT_EQ(Shown(d), c.rounded) << c.numerator << " / " << c.denominator;
    }
}

// Numbers of many limbs, halves made on purpose and ones chosen at random, against GMP.
TEST(ExactRounding, RatiosAgreeWithWholeNumbers) {
    std::mt19937_64 random(20);
    gmp_randclass gmp(gmp_randinit_default);
    gmp.seed(20);
    for (int i = 0; i < 3000; ++i) {
        const int significant = 1 + i % 12;
        const auto bits = static_cast<unsigned long>(8 + random() % 3000);
        mpz_class b = gmp.get_z_bits(bits) + 1;
        mpz_class a;
        if (i % 3 == 0) {
            // (2q + 1) / 2 x 10^k x b / b: a tie at the last of q's digits.
            const mpz_class q =
                PowerOfTen(significant - 1) +
                gmp.get_z_range(PowerOfTen(significant) - PowerOfTen(significant - 1));
            const int k = static_cast<int>(random() % 60) - 40;
            b *= 2;
            a = (2 * q + 1) * (b / 2);
            if (k >= 0)
                a *= PowerOfTen(k);
            else
                b *= PowerOfTen(-k);
        } else {
            a = gmp.get_z_bits(static_cast<unsigned long>(1 + random() % 3000)) + 1;
        }
        const Decimal got = ExactRounding::Ratio(ToNumber(a), ToNumber(b), significant);
        ASSERT_EQ(Shown(got), Shown(Reference(a, b, significant, false)))
            << a.get_str() << " / " << b.get_str() << " to " << significant;
    }
}

TEST(ExactRounding, RootsAgreeWithWholeNumbers) {
    // Exact halves: 6.25 = 2.5^2, 0.0000042025 = 0.00205^2.
    EXPECT_EQ(Shown(ExactRounding::Root(ToNumber(625), ToNumber(100), 1)), "3e0");
    EXPECT_EQ(Shown(ExactRounding::Root(ToNumber(42025), ToNumber(PowerOfTen(10)), 2)), "21e-4");
    std::mt19937_64 random(21);
    gmp_randclass gmp(gmp_randinit_default);
    gmp.seed(21);
    for (int i = 0; i < 2000; ++i) {
        const int significant = 1 + i % 12;
        mpz_class b = gmp.get_z_bits(static_cast<unsigned long>(8 + random() % 2000)) + 1;
        mpz_class a;
        if (i % 3 == 0) {
            const mpz_class q =
                PowerOfTen(significant - 1) +
                gmp.get_z_range(PowerOfTen(significant) - PowerOfTen(significant - 1));
            a = (2 * q + 1) * (2 * q + 1) * b;
            b *= 4;
            const int k = 2 * (static_cast<int>(random() % 40) - 25);
            if (k >= 0)
                a *= PowerOfTen(k);
            else
                b *= PowerOfTen(-k);
        } else {
            a = gmp.get_z_bits(static_cast<unsigned long>(1 + random() % 2000)) + 1;
        }
        const Decimal got = ExactRounding::Root(ToNumber(a), ToNumber(b), significant);
        ASSERT_EQ(Shown(got), Shown(Reference(a, b, significant, true)))
            << "sqrt " << a.get_str() << " / " << b.get_str() << " to " << significant;
    }
}

// Whole digits are kept where the significant digits would end before the point.
TEST(ExactRounding, KeepsWholeDigits) {
    const auto whole = ExactRounding::Digits::KeepWhole;
    EXPECT_EQ(Shown(ExactRounding::Ratio(ToNumber(12345675), ToNumber(10), 6, whole)), "1234568e0");
    EXPECT_EQ(Shown(ExactRounding::Ratio(ToNumber(25), ToNumber(10), 1, whole)), "3e0");
    EXPECT_EQ(Shown(ExactRounding::Ratio(ToNumber(123456789), ToNumber(1), 3, whole)),
              "123456789e0");
}

// counts[i] outcomes give values[i].
OddsMoments MomentsOf(const std::vector<std::pair<std::int64_t, std::uint64_t>>& outcomes,
                      std::int64_t scale = 1) {
    OddsMoments m;
    std::uint64_t total = 0;
    for (const auto& [value, count] : outcomes) {
        const CountArray::Limb limb = count;
        m.Add(value, &limb, 1);
        total += count;
    }
    const CountArray::Limb all = total;
    m.Close(&all, 1, scale);
    return m;
}

TEST(OddsMoments, ExactMeansAndDeviations) {
    const auto whole = ExactRounding::Digits::KeepWhole;
    // 1d6-1d6: the mean is exactly 0, the variance 35/6.
    std::vector<std::pair<std::int64_t, std::uint64_t>> difference;
    for (int v = -5; v <= 5; ++v)
        difference.push_back({v, static_cast<std::uint64_t>(6 - std::abs(v))});
    const OddsMoments d = MomentsOf(difference);
    EXPECT_EQ(Shown(d.Mean(6, whole)), "0e0");
    EXPECT_EQ(Shown(d.StandardDeviation(6, whole)), "241523e-5");
    // Values below zero: -1 and -2 in equal parts, in halves of a unit.
    const OddsMoments halves = MomentsOf({{-2, 1}, {-1, 1}}, 2);
    EXPECT_EQ(Shown(halves.Mean(6, whole)), "-75e-2");
    EXPECT_EQ(Shown(halves.StandardDeviation(6, whole)), "25e-2");
    // The sum of four copies: mean and variance four times as large.
    const OddsMoments four = MomentsOf({{0, 1}, {1, 1}}).Sum(4);
    EXPECT_EQ(Shown(four.Mean(6, whole)), "2e0");
    EXPECT_EQ(Shown(four.StandardDeviation(6, whole)), "1e0");
}

} // namespace
