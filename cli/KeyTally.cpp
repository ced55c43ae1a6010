/*
 * Lists the counts by walking an array indexed by key, so the result is in order without sorting.
 */
#include "KeyTally.h"

std::vector<std::pair<unsigned, std::uint64_t>> KeyTally::Occurred() const {
    std::vector<std::pair<unsigned, std::uint64_t>> occurred;
    for (unsigned key = 0; key < counts_.size(); ++key) {
        if (counts_[key] != 0) occurred.emplace_back(key, counts_[key]);
    }
    return occurred;
}
