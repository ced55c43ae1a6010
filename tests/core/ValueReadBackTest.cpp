#include "ValueReadBack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

namespace {

TEST(ValueField, IsTheTextBeforeTheFirstTab) {
    EXPECT_EQ(ValueField("      50.0\tSEMI-PRECIOUS\tCitrine\t0\t  1.0"), "      50.0");
    EXPECT_EQ(ValueField("\tx"), "");
    EXPECT_EQ(ValueField("no tab"), "no tab");
}

TEST(ReadBackValue, AcceptsExactlyTheNumberForms) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"      5000", 5000},
        {"       5.5", 5.5},
        {"       0.3", 0.3},
        {" 2000000.0", 2000000},
        {"5.", 5},
        {".5", 0.5},
        {".", 0},
        {"-.", 0},
        {"+2.5", 2.5},
        {"-3", -3},
        {"  -0.0", 0},
        {"1e3", 1000},
        {"1.5E+2", 150},
        {"-.5e1", -5},
        {"5.e1", 50},
        {"1e63", 1e63},
        {"1e-63", 1e-63},
        {"1e063", 1e63},
        {"007", 7},
        // Not numbers: read as 0.
        {"", 0},
        {"     ", 0},
        {"1e64", 0},
        {"1e-64", 0},
        {"1e100", 0},
        {"1e", 0},
        {"1e+", 0},
        {"e5", 0},
        {".e5", 0},
        {"5 ", 0},
        {"5x", 0},
        {"--5", 0},
        {"+-5", 0},
        {"5,5", 0},
        {"1.2.3", 0},
        {"\t5", 0},
        {"0x10", 0},
        {"inf", 0},
        {"nan", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadBackValue(c.text), c.value) << '"' << c.text << '"';
}

// Numbers beyond the range of a double read as strtod reads them: infinity, or a zero with the
// text's sign. No list line is long enough to hold one.
TEST(ReadBackValue, BeyondTheRangeOfADoubleReadsAsStrtodDoes) {
    const std::string nines(400, '9');
    const std::string tiny = "0." + std::string(330, '0') + "1";
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(ReadBackValue(nines), inf);
    EXPECT_EQ(ReadBackValue("-" + nines), -inf);
    EXPECT_EQ(ReadBackValue(nines.substr(0, 300) + "e20"), inf);
    EXPECT_EQ(ReadBackValue(tiny), 0.0);
    EXPECT_TRUE(std::signbit(ReadBackValue("-" + tiny)));
    EXPECT_EQ(ReadBackValue(tiny + "e-5"), 0.0);
    EXPECT_EQ(ReadBackValue("1" + std::string(300, '0') + "e-63"), 1e237);
}

// Plain decimals are read by a shorter way; they must come out as the C library reads them, the
// nearest double, for every count of digits on either side of the point.
TEST(ReadBackValue, ReadsPlainDecimalsAsTheNearestDouble) {
    std::mt19937_64 random(20261222);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> length(0, 18);
    for (int round = 0; round < 20000; ++round) {
        const int whole = length(random);
        const int decimals = length(random) % 8;
        std::string text;
        if (round % 3 == 0) text += '-';
        for (int d = 0; d < whole; ++d) text += static_cast<char>('0' + digit(random));
        if (decimals > 0 || whole == 0) text += '.';
        for (int d = 0; d < decimals; ++d) text += static_cast<char>('0' + digit(random));
        if (whole == 0 && decimals == 0) continue;
        std::string tidy = text;
        if (tidy.find('.') != std::string::npos && tidy.back() == '.') tidy += '0';
        const double expected = std::strtod(tidy.c_str(), nullptr);
        ASSERT_EQ(ReadBackValue(text), expected) << '"' << text << '"';
        ASSERT_EQ(std::signbit(ReadBackValue(text)), std::signbit(expected)) << '"' << text << '"';
    }
}

} // namespace
