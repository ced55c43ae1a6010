#include "SeedState.h"

std::uint32_t StateOfSeed(std::uint32_t seed) {
    // An odd constant first, so that seed 0 does not stay 0; then xor-shifts and odd multipliers,
    // each step a bijection, so that distinct seeds keep distinct states.
    std::uint32_t x = seed + 0x9e3779b9u;
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}
