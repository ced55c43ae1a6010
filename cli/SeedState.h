#pragma once

#include <cstdint>

// The generator state that --seed S starts from: S through a fixed integer hash, so that
// neighbouring seeds start far apart. It never changes, so that a seed keeps its output in every
// version.
std::uint32_t StateOfSeed(std::uint32_t seed);
