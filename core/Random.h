#pragma once

#include <cstdint>

// The process-wide generator state. Arithmetic on it is modulo 2^32.
extern std::uint32_t RandSeed;

class DrawSource;
namespace detail {
extern DrawSource* drawSource;
std::uint16_t ScriptedDraw(std::uint16_t n);
std::int64_t ManyDice(std::int32_t m, std::uint16_t n);
} // namespace detail

// 0..n-1 from the high bits of the next state; 0 when n is 0. Advances RandSeed exactly once.
// Inline: every rule draws through it.
inline std::uint16_t Random(std::uint16_t n) {
    RandSeed = RandSeed * 134775813u + 1u;
    if (detail::drawSource != nullptr) [[unlikely]]
        return detail::ScriptedDraw(n);
    return static_cast<std::uint16_t>((std::uint64_t{RandSeed} * n) >> 32);
}

// Replaces RandSeed from the local time of day.
void Randomize();

// The seed that Randomize takes from a time of day.
std::uint32_t SeedFromTime(int hour, int minute, int second, int hundredths);

// Sum of m rolls of 1..n (n taken as 16-bit unsigned); no draw when m <= 0. The sum is widened
// so that every m x n up to 65535 x 65535 is exact and nothing wraps. Inline for the few dice
// that the treasure rules roll for every item.
inline std::int64_t MdN(std::int32_t m, std::int32_t n) {
    const auto sides = static_cast<std::uint16_t>(n);
    if (m >= 4 && detail::drawSource == nullptr) return detail::ManyDice(m, sides);
    std::int64_t sum = 0;
    for (std::int32_t i = 0; i < m; ++i) sum += Random(sides) + 1;
    return sum;
}

// A source of scripted draw results for tests. While one is set, every Random(n) still
// advances RandSeed and then returns the source's answer.
class DrawSource {
public:
    virtual ~DrawSource() = default;
    virtual std::uint16_t Draw(std::uint16_t n) = 0;
};
void SetDrawSource(DrawSource* source);
