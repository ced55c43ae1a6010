#pragma once

#include "CountArray.h"
#include "OddsTable.h"

#include <cstdint>
#include <vector>

// The odds table of an exactly counted distribution: its rows with their estimates, the median
// and 90th percentile found in whole numbers, and the exact moments.
class ExactTable {
public:
    // counts[i] of total outcomes give values[i] / scale; values ascending, every count above
    // zero.
    static OddsTable Of(std::vector<std::int64_t> values, CountArray counts,
                        std::vector<CountArray::Limb> total, std::int64_t scale = 1);
};
