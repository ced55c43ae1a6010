/*
 * Turns exact outcome counts into a table of odds in one pass over the values. A running sum of
 * counts feeds the cumulative odds, the median and the 90th percentile, so the values must come in
 * ascending order, each with its count at the same index.
 */
#include "ExactTable.h"

#include <algorithm>

OddsTable ExactTable::Of(std::vector<std::int64_t> values, CountArray counts,
                         std::vector<CountArray::Limb> total, std::int64_t scale) {
    using Limb = CountArray::Limb;
    const std::size_t width = counts.Width();
    total.resize(width, 0);
    OddsTable table;
    table.scale = scale;
    std::vector<Limb> below(width, 0); // the outcomes of all smaller values
    std::vector<Limb> atLeast(width, 0);
    // One limb more than the counts leaves room for the carry of the small factors.
    std::vector<Limb> times(width + 1, 0);
    std::vector<Limb> nine(total);
    nine.push_back(0);
    CountArray::MultiplySmall(nine.data(), nine.size(), 9);
    bool haveMedian = false;
    bool have90 = false;
    // Whether factor times the outcomes so far reach the given share of the total.
    auto reaches = [&](Limb factor, const std::vector<Limb>& share) {
        std::copy(below.begin(), below.end(), times.begin());
        times.back() = 0;
        CountArray::MultiplySmall(times.data(), times.size(), factor);
        return CountArray::Compare(times.data(), share.data(), times.size()) >= 0;
    };
    std::vector<Limb> all(total);
    all.push_back(0);
    table.rows.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        OddsRow row;
        row.value = values[i];
        row.probability = CountArray::Ratio(counts[i], total.data(), width);
        // Must precede the addition below: the total less all smaller outcomes still includes this
        // value, as "at least" needs.
        CountArray::Difference(atLeast.data(), total.data(), below.data(), width);
        row.atLeast = CountArray::Ratio(atLeast.data(), total.data(), width);
        CountArray::Add(below.data(), counts[i], width);
        row.atMost = CountArray::Ratio(below.data(), total.data(), width);
        if (!haveMedian && reaches(2, all)) {
            haveMedian = true;
            table.median = static_cast<long double>(row.value);
        }
        // Ten times the sum against nine times the total tests for 90% without division. For one
        // six-sided die, 5 gives 50 < 54 and 6 gives 60, so the result is 6.
        if (!have90 && reaches(10, nine)) {
            have90 = true;
            table.percentile90 = static_cast<long double>(row.value);
        }
        table.moments.Add(row.value, counts[i], width);
        table.rows.push_back(row);
    }
    table.moments.Close(total.data(), width, scale);
    table.mean = table.moments.MeanEstimate() * static_cast<long double>(scale);
    table.sd = table.moments.StandardDeviationEstimate() * static_cast<long double>(scale);
    // Moved only now, since the loop and Close read both.
    table.counts = std::move(counts);
    table.total = std::move(total);
    return table;
}
