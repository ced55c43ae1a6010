#include "FreshSeed.h"

#include <chrono>
#include <random>
#include <stdexcept>

std::uint32_t FreshSeed() {
    std::uint64_t mixed = static_cast<std::uint64_t>(
        std::chrono::system_clock::now().time_since_epoch() / std::chrono::nanoseconds(1));
    try {
        std::random_device device;
        mixed ^= std::uint64_t{device()} << 32 | device();
    } catch (const std::runtime_error&) {
        // No random device: the clock still differs from call to call.
    }
    // The finishing steps of splitmix64, so that every bit of both sources reaches the seed.
    mixed += 0x9e3779b97f4a7c15u;
    mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9u;
    mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111ebu;
    mixed ^= mixed >> 31;
    return static_cast<std::uint32_t>(mixed ^ (mixed >> 32));
}
