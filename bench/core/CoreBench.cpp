#include "DiceExpression.h"
#include "DiceRoller.h"
#include "NumberText.h"
#include "Random.h"
#include "TGem.h"
#include "TJewel.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <string>
#include <vector>

// Each benchmark reports items per second; the time per iteration is the time per item except
// where an iteration holds a run of items.

namespace {

constexpr std::uint32_t kSeed = 1;

void RandomDraw(benchmark::State& state) {
    RandSeed = kSeed;
    for (auto _ : state) benchmark::DoNotOptimize(Random(100));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RandomDraw);

// Draws one after another with nothing in between, as in a long dice roll: the state need not
// go through memory after each draw.
void RandomDrawsInARow(benchmark::State& state) {
    constexpr int kRun = 1024;
    RandSeed = kSeed;
    for (auto _ : state) {
        unsigned sum = 0;
        for (int i = 0; i < kRun; ++i) sum += Random(100);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kRun);
}
BENCHMARK(RandomDrawsInARow);

void TwoDice(benchmark::State& state) {
    RandSeed = kSeed;
    for (auto _ : state) benchmark::DoNotOptimize(MdN(2, 6));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(TwoDice);

// One roll of an expression: keep and drop on a small pool should cost little more than the
// plain pool, and the full notation shows what its tree costs.
void RollExpression(benchmark::State& state, const std::string& text) {
    DiceExpression expression;
    expression.Parse(text);
    DiceRoller roller;
    RandSeed = kSeed;
    for (auto _ : state) benchmark::DoNotOptimize(roller.Roll(expression));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(RollExpression, 4d6, std::string("4d6"));
BENCHMARK_CAPTURE(RollExpression, 4d6kh3, std::string("4d6kh3"));
BENCHMARK_CAPTURE(RollExpression, 10d10kl3, std::string("10d10kl3"));
BENCHMARK_CAPTURE(RollExpression, 5d10successes, std::string("5d10>=8f<=2"));
BENCHMARK_CAPTURE(RollExpression, group, std::string("{4d6,3d8}kh1"));
BENCHMARK_CAPTURE(RollExpression, arithmetic, std::string("floor((1d20+5)*3/2)"));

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

// The values of generated gems, in the mix in which they come.
std::vector<double> GemValues() {
    TGem gem;
    RandSeed = kSeed;
    std::array<char, 128> line{};
    std::vector<double> values(4096);
    for (double& value : values) value = gem.GetGem(line);
    return values;
}

void FormatFixedGemValues(benchmark::State& state) {
    const std::vector<double> values = GemValues();
    std::array<char, kMaxNumberText + 1> text{};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatFixed(values[i], 1, text.data()));
        benchmark::ClobberMemory();
        i = (i + 1) % values.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FormatFixedGemValues);

// An exact half at the shown decimal, which the fast path hands to the exact expansion.
void FormatFixedHalf(benchmark::State& state) {
    std::array<char, kMaxNumberText + 1> text{};
    double value = 0.25;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(FormatFixed(value, 1, text.data()));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FormatFixedHalf);

} // namespace
