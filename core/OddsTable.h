#pragma once

#include "CountArray.h"
#include "OddsMoments.h"

#include <cstdint>
#include <vector>

// One possible outcome of an exact distribution: its value in units of the table's scale, and
// estimates of its probability and of the probabilities of at least and at most it. What is
// printed comes from the table's exact counts.
struct OddsRow {
    std::int64_t value = 0;
    long double probability = 0.0L;
    long double atLeast = 0.0L;
    long double atMost = 0.0L;
};

// A quantile of a distribution known only by its quantiles: level in (0, 1), value in the
// table's units.
struct OddsQuantile {
    double level = 0.0;
    long double value = 0.0L;
};

// What the odds commands print: either every outcome with its probability (rows), or, where
// there are too many, quantiles. Values are whole units of 1/scale.
struct OddsTable {
    std::int64_t scale = 1;
    std::vector<OddsRow> rows;
    // counts[i] of total outcomes give rows[i].value; the moments are worked out from them.
    CountArray counts;
    std::vector<CountArray::Limb> total;
    OddsMoments moments;
    std::vector<OddsQuantile> quantiles;
    long double mean = 0.0L;
    long double sd = 0.0L;
    // The smallest outcomes whose at-most probability reaches one half and nine tenths; with
    // quantiles only, these are quantiles too.
    long double median = 0.0L;
    long double percentile90 = 0.0L;
};
