#pragma once

#include <cstdint>
#include <utility>
#include <vector>

// Counts items by the key of their draws. Generated items have only finitely many keys, so
// sorting any number of them needs memory for the keys alone.
class KeyTally {
public:
    explicit KeyTally(unsigned keys) : counts_(keys) {}

    void Add(unsigned key) { ++counts_[key]; }
    // Each key that occurred, once, with how often, in ascending key order.
    std::vector<std::pair<unsigned, std::uint64_t>> Occurred() const;

private:
    std::vector<std::uint64_t> counts_;
};
