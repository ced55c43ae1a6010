#include "DiceExpression.h"
#include "DiceOdds.h"
#include "ItemOdds.h"

#include <benchmark/benchmark.h>

#include <string>

// The work of the odds commands up to the table they print: targets below 50 ms for gems and
// jewels and below 20 ms for 100d100.

namespace {

void OddsOfGems(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ItemOdds::Gems().TotalTable(1));
}
BENCHMARK(OddsOfGems)->Unit(benchmark::kMillisecond);

void OddsOfJewels(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ItemOdds::Jewels().TotalTable(1));
}
BENCHMARK(OddsOfJewels)->Unit(benchmark::kMillisecond);

void OddsOfExpression(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        DiceExpression expression;
        expression.Parse(text);
        DiceOdds odds;
        odds.Compute(expression);
        benchmark::DoNotOptimize(odds.Table());
    }
}
BENCHMARK_CAPTURE(OddsOfExpression, 100d100, std::string("100d100"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OddsOfExpression, 500d100, std::string("500d100"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OddsOfExpression, 10d20kh3, std::string("10d20kh3"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OddsOfExpression, 3d6explode, std::string("3d6!"))->Unit(benchmark::kMillisecond);

// Close to the work limit, one of each kind of term: what the longest accepted count takes.
const bool kAtTheLimit = [] {
    for (const char* text :
         {"725d100", "43d65535", "36d6!", "3d9000kh2", "2d65535kh1", "2d4000!kh1"}) {
        benchmark::RegisterBenchmark(("OddsAtTheLimit/" + std::string(text)).c_str(),
                                     OddsOfExpression, std::string(text))
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

// The totals of many items, by quantiles.
void OddsOfHundredJewels(benchmark::State& state) {
    const ItemOdds jewels = ItemOdds::Jewels();
    for (auto _ : state) benchmark::DoNotOptimize(jewels.TotalTable(100));
}
BENCHMARK(OddsOfHundredJewels)->Unit(benchmark::kMillisecond);

} // namespace
