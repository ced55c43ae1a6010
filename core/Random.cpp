#include "core/Random.h"

#include <chrono>
#include <ctime>

std::uint32_t RandSeed = 0;

DrawSource* detail::drawSource = nullptr;

std::uint16_t detail::ScriptedDraw(std::uint16_t n) {
    return drawSource->Draw(n);
}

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

std::int64_t MdN(std::int32_t m, std::int32_t n) {
    const auto sides = static_cast<std::uint16_t>(n);
    std::int64_t sum = 0;
    for (std::int32_t i = 0; i < m; ++i) sum += std::int64_t{Random(sides)} + 1;
    return sum;
}

void SetDrawSource(DrawSource* source) {
    detail::drawSource = source;
}
