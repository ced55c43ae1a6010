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
         {"725d100", "43d65535", "36d6!", "3d65535kh2", "2d65535kh1", "2d4000!kh1"}) {
        benchmark::RegisterBenchmark(("OddsAtTheLimit/" + std::string(text)).c_str(),
                                     OddsOfExpression, std::string(text))
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

// The full notation near its limits, one expression of each form.
const bool kNotationAtTheLimit = [] {
    for (const char* text :
         {"2393dF", "36d6!!", "13d6!p", "52d6r1", "1050d6ro1", "1909d10>=8f<=2", "1315d6min3",
          "1315d6max3", "100d100u", "(2630d6+2)*3", "2632d6/2", "floor(1405d20/3)",
          "{149d6,149d8}kh1", "max(243d6,243d8)", "202d6*202d6", "252d6/252d4",
          "{16d6,16d6,16d6}kh2", "2d20*2-2944d4"}) {
        benchmark::RegisterBenchmark(("NotationAtTheLimit/" + std::string(text)).c_str(),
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
