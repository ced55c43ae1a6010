#include "Random.h"

#include <chrono>
#include <ctime>

std::uint32_t RandSeed = 0;

DrawSource* detail::drawSource = nullptr;

std::uint16_t detail::ScriptedDraw(std::uint16_t n) { return drawSource->Draw(n); }

std::uint32_t SeedFromTime(int hour, int minute, int second, int hundredths) {
    return (static_cast<std::uint32_t>(second) << 24) |
           (static_cast<std::uint32_t>(hundredths) << 16) |
           (static_cast<std::uint32_t>(hour) << 8) | static_cast<std::uint32_t>(minute);
}

void Randomize() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    RandSeed =
        SeedFromTime(local.tm_hour, local.tm_min, local.tm_sec % 60, static_cast<int>(millis / 10));
}

std::int64_t detail::ManyDice(std::int32_t m, std::uint16_t sides) {
    std::int64_t sum = m; // the 1 that every die adds to its draw
    // The same draws as m calls of Random, four generator steps at a time in independent lanes
    // (x(k+4) = a^4 x(k) + c4), so that a roll of many dice is not one long chain of multiplies.
    constexpr std::uint32_t a = 134775813u;
    constexpr std::uint32_t a4 = a * a * a * a;
    constexpr std::uint32_t c4 = a * a * a + a * a + a + 1u;
    const std::uint64_t faces = sides;
    std::uint32_t last = RandSeed;
    std::uint32_t lane[4];
    lane[0] = last * a + 1u;
    lane[1] = lane[0] * a + 1u;
    lane[2] = lane[1] * a + 1u;
    lane[3] = lane[2] * a + 1u;
    std::uint64_t draws = 0;
    std::int32_t i = 0;
    for (; m - i >= 4; i += 4) {
        draws += (lane[0] * faces >> 32) + (lane[1] * faces >> 32) + (lane[2] * faces >> 32) +
                 (lane[3] * faces >> 32);
        last = lane[3];
        for (std::uint32_t& x : lane) x = x * a4 + c4;
    }
    for (int r = 0; i < m; ++i, ++r) {
        draws += lane[r] * faces >> 32;
        last = lane[r];
    }
    RandSeed = last;
    return sum + static_cast<std::int64_t>(draws);
}

void SetDrawSource(DrawSource* source) { detail::drawSource = source; }
