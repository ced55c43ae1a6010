#pragma once

#include <cstdint>

// A seed that differs on every call, also between calls made in the same instant:
// std::random_device mixed with the nanosecond clock (the clock alone where the system offers no
// random device).
std::uint32_t FreshSeed();
