#include "core/NumberText.h"
#include "core/Random.h"
#include "core/TGem.h"
#include "core/TJewel.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>

// Each benchmark does one item per iteration, so the time per iteration is the time per item.

namespace {

constexpr std::uint32_t kSeed = 1;

void RandomDraw(benchmark::State& state) {
    RandSeed = kSeed;
    for (auto _ : state) benchmark::DoNotOptimize(Random(100));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RandomDraw);

void TwoDice(benchmark::State& state) {
    RandSeed = kSeed;
    for (auto _ : state) benchmark::DoNotOptimize(MdN(2, 6));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(TwoDice);

void GemLine(benchmark::State& state) {
    TGem gem;
    RandSeed = kSeed;
    std::array<char, 128> line{};
    for (auto _ : state) {
        line[0] = '\0';
        benchmark::DoNotOptimize(gem.GetGem(line));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(GemLine);

void JewelLine(benchmark::State& state) {
    TJewel jewel;
    RandSeed = kSeed;
    std::array<char, 128> line{};
    for (auto _ : state) {
        line[0] = '\0';
        benchmark::DoNotOptimize(jewel.GetJewel(line));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(JewelLine);

// Values as gems have them: small tenths, exact halves, whole hundreds and the largest.
void FormatFixedValue(benchmark::State& state) {
    constexpr std::array<double, 8> values{0.06, 0.25, 5.5, 50.0, 650.0, 6500.0, 55000.0, 2e6};
    std::array<char, kMaxNumberText + 1> text{};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatFixed(values[i], 1, text.data()));
        benchmark::ClobberMemory();
        i = (i + 1) % values.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FormatFixedValue);

} // namespace
