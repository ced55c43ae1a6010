/*
 * Checks the text that numbers are turned into: fixed decimals, padded fields, totals and plain
 * integers. Fixed and Exact wrap the two fixed-decimal functions so that their results compare as
 * strings. A hand-written table first holds both to the same rounding rule. The fast function is
 * then compared with the exact one over table values and seeded random numbers, for which no
 * expected text is written down.
 */
#include "NumberText.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

namespace {

// The call fills the buffer before the string is built, and its return value marks where the text
// ends, so the buffer needs no terminator.
std::string Fixed(double v, int decimals) {
    char out[kMaxNumberText + 1];
    return std::string(out, FormatFixed(v, decimals, out));
}

std::string Exact(double v, int decimals) {
    char out[kMaxNumberText + 1];
    return std::string(out, FormatFixedExact(v, decimals, out));
}

struct FixedCase {
    double value;
    int decimals;
    const char* text;
};

// 27.25 is a half at one decimal and goes to 27.3, and -27.25 goes to -27.3. Long numbers lose
// digits in two steps: 1234567890123.45 becomes 1234567890120 at 12 digits, then 1234567890100 at
// 11.
TEST(FormatFixed, RoundsHalvesAwayFromZeroAfterTwelveDigits) {
    const FixedCase cases[] = {
        {0.25, 1, "0.3"},
        {27.25, 1, "27.3"},
        {-27.25, 1, "-27.3"},
        {0.45, 1, "0.5"}, // 0.45 lies just above in binary, but 12 digits make it a half
        {0.5 * 0.9, 1, "0.5"},
        {0.35, 1, "0.4"}, // just below in binary
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {0.0, 1, "0.0"},
        {-0.0, 1, "0.0"},
        {-0.04, 1, "-0.0"}, // a negative number keeps its sign when it rounds to zero
        {-1e-14, 1, "-0.0"},
        {0.06, 1, "0.1"},
        {0.05, 1, "0.1"},
        {0.049999, 1, "0.0"},
        {0.004, 2, "0.00"},
        {0.005, 2, "0.01"},
        {1000000.0, 1, "1000000.0"},
        {2000000.0, 1, "2000000.0"},
        {123.456, 2, "123.46"},
        {99.96, 1, "100.0"},
        {999999999999.95, 1, "1000000000000.0"},
        {131070000000.0, 1, "131070000000.0"},
        // 12 digits are taken, 11 shown.
        {1234567890123.45, 1, "1234567890100.0"},
        {123456789012.0, 0, "123456789010"},
        {1e20, 1, "100000000000000000000.0"},
        {5.0, 0, "5"},
        {0.0000001, 3, "0.000"},
        {0.1, 15, "0.100000000000000"},
    };
    for (const FixedCase& c : cases) {
        EXPECT_EQ(Fixed(c.value, c.decimals), c.text) << c.value << " with " << c.decimals;
        EXPECT_EQ(Exact(c.value, c.decimals), c.text) << c.value << " with " << c.decimals;
    }
}

TEST(FormatFixed, NonFiniteValuesDoNotCrash) {
    EXPECT_EQ(Fixed(std::numeric_limits<double>::infinity(), 1), "inf");
    EXPECT_EQ(Fixed(-std::numeric_limits<double>::infinity(), 1), "-inf");
    EXPECT_EQ(Fixed(std::numeric_limits<double>::quiet_NaN(), 1), "nan");
    // 1e308 has 309 digits before the point; the point and one decimal make 311.
    EXPECT_EQ(Fixed(1e308, 1).size(), 311u);
}

// Every value and factor the gem tables can produce, and sums of them, agree with the exact
// expansion.
TEST(FormatFixed, FastPathAgreesWithTheExactRule) {
    const double steps[] = {0.1,  0.25, 0.5,   1,     5,     10,     50,     100,    500,
                            1000, 5000, 10000, 25000, 50000, 100000, 250000, 500000, 1000000};
    std::set<double> values;
    for (double step : steps) {
        values.insert(step);
        values.insert(step * 2.0);
        // The factors 1.1 to 1.6 are computed, not typed in, so any rounding error of the
        // arithmetic goes into the comparison too.
        for (int r = 0; r < 6; ++r) values.insert(step * (1.0 + (r + 1) * 0.1));
        for (int r = 0; r < 4; ++r) values.insert(step * (1.0 - (r + 1) * 0.1));
    }
    for (int r = 0; r < 6; ++r) values.insert(1.0 + (r + 1) * 0.1);
    for (int r = 0; r < 4; ++r) values.insert(1.0 - (r + 1) * 0.1);
    for (double v : values)
        for (int d = 0; d <= 2; ++d) ASSERT_EQ(Fixed(v, d), Exact(v, d)) << v;

    std::mt19937_64 rng(42);
    std::uniform_int_distribution<long long> tenths(-2'000'000'000'000LL, 2'000'000'000'000LL);
    std::uniform_real_distribution<double> any(-1e14, 1e14);
    for (int i = 0; i < 200000; ++i) {
        // A draw of 5 gives 0.25, a half at one decimal. Odd draws all land on such halves, as
        // closely as a double can hold them, and even ones on whole tenths.
        const double t = static_cast<double>(tenths(rng)) / 20.0; // many exact halves
        ASSERT_EQ(Fixed(t, 1), Exact(t, 1)) << t;
        const double a = any(rng) / static_cast<double>(1 + i % 1000);
        ASSERT_EQ(Fixed(a, 1), Exact(a, 1)) << a;
        ASSERT_EQ(Fixed(a, 2), Exact(a, 2)) << a;
    }
}

TEST(FitField, FillsOnTheLeftAndCutsAtTheLimit) {
    struct Case {
        const char* text;
        // max wins over width: 50.0 with 10 and 6 is padded to 6. Padding to 10 and then cutting
        // to 6 would leave only spaces.
        int width, max;
        const char* fitted;
    } cases[] = {
        {"0.0", 10, 15, "       0.0"},
        {"1234567890.0", 10, 15, "1234567890.0"},
        {"12345678901234567.0", 10, 15, "123456789012345"},
        {"50.0", 10, 6, "  50.0"},
        {"", 3, 127, "   "},
        {"7", 0, 127, "7"},
    };
    for (const Case& c : cases) EXPECT_EQ(FitField(c.text, c.width, c.max), c.fitted) << c.text;
}

TEST(FormatTotal, OneDecimalTenWideAtMostFifteen) {
    EXPECT_EQ(FormatTotal(0), "       0.0");
    EXPECT_EQ(FormatTotal(27.25), "      27.3");
    EXPECT_EQ(FormatTotal(-0.05), "      -0.1");
    EXPECT_EQ(FormatTotal(65535.0 * 2000000.0), "131070000000.0");
    // The cut takes digits as well as the decimal: the full text has 20 characters and the first
    // 15 stay.
    EXPECT_EQ(FormatTotal(1e17), "100000000000000");
}

TEST(FormatInteger, PlainDecimal) {
    char out[24];
    EXPECT_EQ(std::string(out, FormatInteger(0, out)), "0");
    EXPECT_EQ(std::string(out, FormatInteger(-25536, out)), "-25536");
    EXPECT_EQ(std::string(out, FormatInteger(4294836225LL, out)), "4294836225");
    // The lowest value has no positive counterpart in 64 bits, so plain negation cannot yield its
    // digits.
    EXPECT_EQ(std::string(out, FormatInteger(INT64_MIN, out)), "-9223372036854775808");
}

} // namespace
