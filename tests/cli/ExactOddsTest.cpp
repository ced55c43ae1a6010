// The odds as printed, number by number, against distributions summed independently in GMP's
// whole numbers and rounded there.
#include "ExactReference.h"
#include "ItemOdds.h"
#include "ProgramRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

using testing::HasSubstr;

using Distribution = std::map<std::int64_t, mpz_class>;

// GMP is handed the weight in two 64-bit halves: the high half goes in first and is shifted up by
// 64, then the low half is added. This needs an unsigned long of 64 bits, or each half would be
// cut.
mpz_class FromWeight(ItemOdds::Weight w) {
    mpz_class z(static_cast<unsigned long>(w >> 64));
    z <<= 64;
    z += static_cast<unsigned long>(static_cast<std::uint64_t>(w));
    return z;
}

// Gives the distribution of the sum of two independent draws. Each pair of values multiplies its
// counts, and pairs with the same sum add up in one entry, which the map starts at zero. With
// {1:1, 2:1} on both sides the result is {2:1, 3:2, 4:1}, whose total of 4 is the product of the
// two totals.
Distribution Convolve(const Distribution& a, const Distribution& b) {
    Distribution c;
    for (const auto& [x, n] : a) {
        for (const auto& [y, m] : b) c[x + y] += n * m;
    }
    return c;
}

// The text printf's %g gives the exactly rounded digits.
std::string Text(const Decimal& d) {
    if (d.digits == 0) return "0";
    const std::string digits = std::to_string(d.digits) + "e" + std::to_string(d.exponent);
    char text[64];
    // Digits 204298 with exponent -19 are read as 204298e-19 and printed as 2.04298e-14. The
    // format also drops trailing zeros, as the expected text must.
    std::snprintf(text, sizeof text, "%.6Lg", std::strtold(digits.c_str(), nullptr));
    return text;
}

struct Row {
    std::string value;
    std::string probability;
    std::string atLeast;
    std::string atMost;
};

std::vector<Row> RowsOf(const std::string& out) {
    std::vector<Row> rows;
    const auto lines = SplitLines(out);
    // Starts behind the heading line and stops at the first blank line, so what is printed after
    // the table is not taken for rows.
    for (std::size_t i = 1; i < lines.size() && !lines[i].empty(); ++i) {
        Row row;
        std::size_t start = 0;
        std::string* fields[] = {&row.value, &row.probability, &row.atLeast, &row.atMost};
        for (std::string* field : fields) {
            const std::size_t end = lines[i].find('\t', start);
            *field = lines[i].substr(start, end == std::string::npos ? end : end - start);
            // On the last field end is npos and this wraps to 0, which no longer matters because
            // the loop over the four fields is over.
            start = end + 1;
        }
        rows.push_back(row);
    }
    return rows;
}

// Every probability, at least and at most of the printed table against the reference.
void ExpectTable(const std::vector<std::string>& args, const Distribution& exact) {
    const ProgramRun run = RunRoll(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<Row> rows = RowsOf(run.out);
    // Has to hold before the loop below, which takes one row for each entry without checking the
    // index.
    ASSERT_EQ(rows.size(), exact.size()) << args[1];
    mpz_class total = 0;
    for (const auto& entry : exact) total += entry.second;
    mpz_class below = 0;
    std::size_t i = 0;
    // The map runs through its values in ascending order, so the rows must be printed in that
    // order to match.
    for (const auto& [value, count] : exact) {
        const Row& row = rows[i++];
        // Taken before count is added to below, while at most is taken after it, so both tails
        // include the value itself. With counts 1, 2, 1 the middle value gets 4 - 1 = 3 for at
        // least and 1 + 2 = 3 for at most.
        const mpz_class atLeast = total - below;
        below += count;
        EXPECT_EQ(row.probability, Text(Reference(count, total, 6, false))) << row.value;
        EXPECT_EQ(row.atLeast, Text(Reference(atLeast, total, 6, false))) << row.value;
        EXPECT_EQ(row.atMost, Text(Reference(below, total, 6, false))) << row.value;
    }
    // Nothing lies above the highest value, so its upper tail must be printed exactly like its own
    // probability.
    EXPECT_EQ(rows.back().atLeast, rows.back().probability);
}

Distribution ItemDistribution(const ItemOdds& odds) {
    Distribution one;
    // Relies on each value occurring once among the outcomes, since a second entry would replace
    // the first and not add to it.
    for (const ItemOdds::Outcome& o : odds.Outcomes()) one[o.value] = FromWeight(o.weight);
    return one;
}

// The upper tail is where subtracting from one went wrong: every total of two gems and of two
// and three jewels.
TEST(ExactOdds, ItemTotalsAgainstAnIndependentSum) {
    const Distribution gem = ItemDistribution(ItemOdds::Gems());
    const Distribution jewel = ItemDistribution(ItemOdds::Jewels());
    ExpectTable({"odds", "gems"}, gem);
    ExpectTable({"odds", "gems", "--count", "2"}, Convolve(gem, gem));
    const Distribution twoJewels = Convolve(jewel, jewel);
    ExpectTable({"odds", "jewels", "--count", "2"}, twoJewels);
    ExpectTable({"odds", "jewels", "--count", "3"}, Convolve(twoJewels, jewel));
}

TEST(ExactOdds, DiceAgainstAnIndependentSum) {
    Distribution d10;
    for (int f = 1; f <= 10; ++f) d10[f] = 1;
    Distribution ten = d10;
    // Nine convolutions on top of the first die make ten dice, with totals from 10 to 100 and
    // counts that add up to 10 to the power of 10.
    for (int i = 1; i < 10; ++i) ten = Convolve(ten, d10);
    ExpectTable({"odds", "10d10"}, ten);
}

// The cases that were off: ties at the sixth digit, and means that are exactly zero.
TEST(ExactOdds, TiesAndZeros) {
    // The newline and tab around 26 tie the match to the start of that value's row.
    EXPECT_THAT(RunRoll({"odds", "10d100"}).out, HasSubstr("\n26\t2.04298e-14\t"));
    EXPECT_THAT(RunRoll({"odds", "10d10"}).out,
                HasSubstr("\n26\t0.000199293\t0.999676\t0.000523166\n"));
    // A roll minus an equal roll is symmetric about zero. The newlines on both sides demand a
    // plain 0 on the line, so a tiny rounding remainder would fail.
    for (const std::string expression : {"1d6-1d6", "d%-d%", "3d6-3d6"}) {
        EXPECT_THAT(RunRoll({"odds", expression}).out, HasSubstr("\nmean\t0\n")) << expression;
    }
    EXPECT_THAT(RunRoll({"odds", "2d6", "--format", "json"}).out, HasSubstr("\"mean\":7,"));
}

} // namespace
