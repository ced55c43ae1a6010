// Dice notation: the parser either reads an expression that it writes back the same way, or
// names a fault inside the text; what it reads rolls within its bounds, and small expressions
// have exact odds that make one and span those bounds.
#include "DiceExpression.h"
#include "DiceOdds.h"
#include "DiceRoller.h"
#include "FuzzCheck.h"
#include "NodeOdds.h"
#include "Random.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

std::string Written(const DiceExpression& e) {
    std::string text;
    for (const DiceTerm& t : e.Terms()) {
        text += t.negative ? "-" : "+";
        if (t.isConstant) {
            text += std::to_string(t.constant);
            continue;
        }
        text += std::to_string(t.dice) + "d" + std::to_string(t.sides);
        if (t.explodes) text += "!";
        if (t.keep == DiceKeep::Highest) text += "kh" + std::to_string(t.kept);
        if (t.keep == DiceKeep::Lowest) text += "kl" + std::to_string(t.kept);
    }
    return text;
}

// The full notation: a roll lies within the bounds worked out at parsing, and small
// expressions have exact odds that make one within them too. The bounds are long doubles, so
// each step may round them by a unit in the last place of the largest value on the way.
int FullNotation(const DiceExpression& e) {
    FuzzCheck(!e.Nodes().empty(), "an expression has a node");
    std::int64_t dice = 0;
    bool countable = true;
    long double largest = 1;
    for (const DiceNode& n : e.Nodes()) {
        largest = std::max({largest, std::fabs(n.lowest), std::fabs(n.highest)});
        if (n.kind != DiceNodeKind::Pool) continue;
        dice += n.pool.dice;
        if (n.pool.sides > 100 || (n.pool.explode != DiceExplode::None && n.pool.sides > 12)) {
            countable = false;
        }
    }
    if (dice > 64 || e.Nodes().size() > 40) return 0;
    const DiceNode& root = e.Nodes()[e.Root()];
    const long double slack = 1e-9L + largest * 1e-15L * static_cast<long double>(e.Nodes().size());
    const auto within = [&](long double v) {
        return root.lowest - slack <= v && v <= root.highest + slack;
    };
    RandSeed = 7;
    const Rational total = DiceRoller().Evaluate(e);
    const long double value = total.ToLongDouble();
    FuzzCheck(within(value), "a roll lies within its bounds");
    // Only what counts fast enough for a fuzzer's pace.
    DiceOdds odds;
    if (dice > 8 || !countable || NodeOdds::Estimate(e).work > 2e7 || !odds.Compute(e)) return 0;
    long double sum = 0;
    const CountArray& counts = odds.Counts();
    for (std::size_t i = 0; i < counts.Size(); ++i) {
        const long double v = odds.Values()[i].ToLongDouble();
        FuzzCheck(within(v), "every outcome lies within the bounds");
        sum += CountArray::Ratio(counts[i], odds.Total(), counts.Width());
    }
    FuzzCheck(sum > 0.999999L && sum < 1.000001L, "the odds make one");
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    DiceExpression e;
    if (!e.Parse(text)) {
        FuzzCheck(!e.Problem().empty(), "a refused expression names its problem");
        FuzzCheck(e.ProblemAt() <= text.size() && e.ProblemAt() <= DiceExpression::kMaxLength,
                  "the fault lies within the text");
        FuzzCheck(e.Terms().empty(), "a refused expression has no terms");
        return 0;
    }
    if (!e.IsClassic()) return FullNotation(e);
    DiceExpression again;
    FuzzCheck(again.Parse(Written(e)) && Written(again) == Written(e),
              "an expression reads back as written");

    // The bounds of the total, and whether it is small enough to roll and count here.
    std::int64_t lowest = 0;
    std::int64_t highest = 0;
    std::int64_t dice = 0;
    bool countable = true;
    for (const DiceTerm& t : e.Terms()) {
        const std::int64_t count = t.keep == DiceKeep::All ? t.dice : t.kept;
        std::int64_t low = t.isConstant ? static_cast<std::int64_t>(t.constant) : count;
        std::int64_t high =
            t.isConstant ? low
                         : count * t.sides * (t.explodes ? DiceExpression::kMaxExplosions + 1 : 1);
        if (t.negative) {
            std::swap(low, high);
            low = -low;
            high = -high;
        }
        lowest += low;
        highest += high;
        dice += t.isConstant ? 0 : t.dice;
        // Counting large exploding dice is exact but slow, too slow for a fuzzer's pace.
        if (!t.isConstant && (t.sides > 1000 || (t.explodes && t.sides > 12))) countable = false;
    }
    if (dice > 64) return 0;
    RandSeed = static_cast<std::uint32_t>(size);
    std::string shown;
    const std::int64_t total = DiceRoller().Roll(e, shown);
    FuzzCheck(lowest <= total && total <= highest, "a roll lies within its bounds");

    DiceOdds odds;
    if (dice > 6 || !countable || !odds.Compute(e)) return 0;
    const OddsTable table = odds.Table();
    long double sum = 0;
    for (const OddsRow& row : table.rows) {
        FuzzCheck(lowest <= row.value && row.value <= highest, "every sum lies within the bounds");
        sum += row.probability;
    }
    FuzzCheck(sum > 0.999999L && sum < 1.000001L, "the odds make one");
    FuzzCheck(table.rows.front().value == lowest, "the smallest sum can come up");
    return 0;
}
