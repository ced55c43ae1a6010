/*
 * Counts exactly how often each total of a dice expression comes up, in whole numbers of many
 * limbs over one common total. Compute walks the expression tree through Node: numbers and pools
 * become spreads, and Combine, Mapped or Group join the spreads of the children, taken as
 * independent. A spread keeps its values ascending, each once, with a non-zero count; its bits
 * bound the length of its total, and widths are taken from them. Estimate walks the same tree
 * without counting, adding up work and keeping the greatest memory, so a changed counting step
 * needs its estimate changed too.
 */
#include "NodeOdds.h"

#include "DiceOdds.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <numeric>
#include <unordered_map>

namespace {

using Limb = NodeOdds::Limb;
using Number = NodeOdds::Number;
using Spread = NodeOdds::Spread;

// The most rolls one die can make: the first and every explosion after it. Repeated re-rolling is
// bounded by the same number of draws, so both chains end and have a finite common total.
constexpr int kRolls = DiceExpression::kMaxExplosions + 1;
// What finding an outcome's place costs beside its limb operations, in limb operations.
constexpr double kLookUp = 30;
// A look-up in a hash table too large for the caches.
constexpr double kHashed = 400;

// The value goes into the lowest limb and the rest are zero, so width must be at least 1.
Number Small(Limb value, std::size_t width) {
    Number n(width, 0);
    n[0] = value;
    return n;
}

// Pads with zero limbs or cuts the high ones; a cut keeps the value only when width still holds
// it.
Number Resized(const Limb* a, std::size_t from, std::size_t width) {
    Number n(width, 0);
    std::copy_n(a, std::min(from, width), n.data());
    return n;
}

Number Product(const Number& a, const Number& b, std::size_t width) {
    // The product is added onto what is there, so it has to start from zero. Width must hold the
    // whole product for the counts to stay exact.
    Number p(width, 0);
    CountArray::MultiplyAdd(p.data(), width, a.data(), a.size(), b.data(), b.size());
    return p;
}

Number Power(const Number& base, std::uint64_t exponent, std::size_t width) {
    // Squares b once for each bit of the exponent and multiplies it in where the bit is set: for
    // 13, binary 1101, the result takes in b to the 1st, 4th and 8th. Exponent 0 gives 1, even for
    // a base of zero, which Keep relies on when no die is left over.
    Number result = Small(1, width);
    Number b = Resized(base.data(), base.size(), width);
    while (exponent > 0) {
        if (exponent & 1) result = Product(result, b, width);
        exponent >>= 1;
        if (exponent > 0) b = Product(b, b, width);
    }
    return result;
}

// to += from * factor; from of fromWidth limbs, to of width, what passes it is lost.
void AddProduct(Limb* to, std::size_t width, const Limb* from, std::size_t fromWidth, Limb factor) {
    while (fromWidth > 0 && from[fromWidth - 1] == 0) --fromWidth;
    // The zero limbs at the top of from were dropped above, so a small count in a wide array costs
    // only the limbs it fills.
    CountArray::AddMultiple(to, width, from, std::min(fromWidth, width), factor);
}

Spread Point(Rational value) {
    // A certain outcome, 1 way out of 1: joined with another spread it leaves that one's counts
    // and total as they were.
    Spread s;
    s.values = {value};
    s.counts.Reset(1, NodeOdds::WidthFor(1));
    s.counts[0][0] = 1;
    s.total = Small(1, s.counts.Width());
    s.bits = 1;
    return s;
}

// A spread of outcomes given in any order, equal ones merged; every count has width limbs.
Spread Gathered(std::vector<std::pair<Rational, Number>> items, Number total, std::size_t bits) {
    // The width follows from bits alone, so bits must be large enough for total; no merged count
    // exceeds it, and cutting the items to this width then loses nothing.
    const std::size_t width = NodeOdds::WidthFor(static_cast<double>(bits));
    std::sort(items.begin(), items.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    Spread s;
    s.bits = bits;
    std::vector<std::pair<Rational, Number>> merged;
    for (auto& item : items) {
        item.second.resize(width, 0);
        // Outcomes that cannot happen are left out. Other code reads the first and last value as
        // the lowest and highest that can come up, and an impossible one would widen those ends.
        if (CountArray::IsZero(item.second.data(), width)) continue;
        if (!merged.empty() && merged.back().first == item.first) {
            // Sorting has put equal values side by side, so comparing with the last one kept is
            // enough to merge them.
            CountArray::Add(merged.back().second.data(), item.second.data(), width);
        } else {
            merged.push_back(std::move(item));
        }
    }
    s.counts.Reset(merged.size(), width);
    for (std::size_t i = 0; i < merged.size(); ++i) {
        s.values.push_back(merged[i].first);
        std::copy_n(merged[i].second.data(), width, s.counts[i]);
    }
    total.resize(width, 0);
    s.total = std::move(total);
    return s;
}

// The non-zero counts of a dense array of whole-numbered outcomes from lowest up.
Spread Compacted(std::int64_t lowest, const CountArray& dense, Number total, std::size_t bits) {
    const std::size_t width = dense.Width();
    // Counts the rows that will stay, so that the array is sized once. The gaps are real: a die
    // showing only 1 and 6 leaves the places between them at zero.
    std::size_t used = 0;
    for (std::size_t i = 0; i < dense.Size(); ++i) used += !CountArray::IsZero(dense[i], width);
    Spread s;
    s.bits = bits;
    s.counts.Reset(used, width);
    std::size_t at = 0;
    for (std::size_t i = 0; i < dense.Size(); ++i) {
        if (CountArray::IsZero(dense[i], width)) continue;
        s.values.push_back(Rational::Of(lowest + static_cast<std::int64_t>(i)));
        std::copy_n(dense[i], width, s.counts[at++]);
    }
    total.resize(width, 0);
    s.total = std::move(total);
    return s;
}

bool Whole(const Spread& s) {
    return std::all_of(s.values.begin(), s.values.end(),
                       [](const Rational& r) { return r.IsWhole(); });
}

// Every pair of outcomes of two independent spreads, joined by op.
template <typename Op> Spread Combine(const Spread& a, const Spread& b, Op op, bool sum) {
    // A product of two numbers is at most as long as their lengths together, so the added bits
    // hold the new total and with it every count.
    const std::size_t bits = a.bits + b.bits;
    const std::size_t width = NodeOdds::WidthFor(static_cast<double>(bits));
    const std::size_t aw = a.counts.Width();
    const std::size_t bw = b.counts.Width();
    Number total(width, 0);
    CountArray::MultiplyAdd(total.data(), width, a.total.data(), aw, b.total.data(), bw);
    const auto spread = [](const Spread& s) {
        return static_cast<double>(s.values.back().num) - static_cast<double>(s.values.front().num);
    };
    // Sums of whole numbers fall in place while their span is not much wider than the pairs.
    const double pairs =
        static_cast<double>(a.values.size()) * static_cast<double>(b.values.size());
    // Two six-sided dice span 5 + 5 = 10 against a bound of 4 * 36 + 64 = 208 and go into the
    // dense array. The values {0, 1000} and {0, 1} span 1001 against 4 * 4 + 64 = 80 and go
    // through the hash table, which spares a long, nearly empty array.
    if (sum && Whole(a) && Whole(b) && spread(a) + spread(b) <= 4 * pairs + 64) {
        const std::int64_t lowest = op(a.values.front(), b.values.front()).num;
        const std::int64_t other = op(a.values.front(), b.values.back()).num;
        // For a difference the lowest total comes from the highest value of b, so both ends of b
        // are tried: 1..6 minus 1..6 runs from 1 - 6 = -5 to 6 - 1 = 5.
        const std::int64_t low = std::min(lowest, other);
        const std::int64_t high =
            std::max({lowest, other, op(a.values.back(), b.values.front()).num,
                      op(a.values.back(), b.values.back()).num});
        CountArray dense(static_cast<std::size_t>(high - low + 1), width);
        // A sum or a difference: the place of a pair moves by one with either value.
        const std::int64_t turn = op(Rational::Of(0), Rational::Of(1)).num;
        for (std::size_t j = 0; j < b.values.size(); ++j) {
            const Limb* factor = b.counts[j];
            // A count that fits one limb, as those of plain dice do, takes the cheaper
            // multiplication by a single limb.
            const bool small = CountArray::IsZero(factor + 1, bw - 1);
            // Holds the part of the place that depends on b alone. For 1..6 minus 1..6 low is -5,
            // so b = 6 gives a shift of -6 + 5 = -1 and a = 1 lands on place 0.
            const std::int64_t shift = turn * b.values[j].num - low;
            for (std::size_t i = 0; i < a.values.size(); ++i) {
                Limb* to = dense[static_cast<std::size_t>(a.values[i].num + shift)];
                if (small) {
                    AddProduct(to, width, a.counts[i], aw, factor[0]);
                } else {
                    CountArray::MultiplyAdd(to, width, a.counts[i], aw, factor, bw);
                }
            }
        }
        return Compacted(low, dense, std::move(total), bits);
    }
    // Outcomes are numbered in the order they are first met, and store holds their counts one
    // after another, width limbs each. The number, unlike a pointer, stays good when store grows
    // and moves.
    std::unordered_map<Rational, std::size_t, RationalHash> place;
    std::vector<Rational> values;
    Number store;
    for (std::size_t i = 0; i < a.values.size(); ++i) {
        for (std::size_t j = 0; j < b.values.size(); ++j) {
            const Rational v = op(a.values[i], b.values[j]);
            const auto [it, fresh] = place.try_emplace(v, values.size());
            if (fresh) {
                values.push_back(v);
                store.resize(values.size() * width, 0);
            }
            CountArray::MultiplyAdd(store.data() + it->second * width, width, a.counts[i], aw,
                                    b.counts[j], bw);
        }
    }
    // Sorts the numbers of the outcomes instead of the outcomes, so that each long count is copied
    // just once, into its final row.
    std::vector<std::size_t> order(values.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(),
              [&](std::size_t x, std::size_t y) { return values[x] < values[y]; });
    Spread s;
    s.bits = bits;
    s.counts.Reset(order.size(), width);
    for (std::size_t i = 0; i < order.size(); ++i) {
        s.values.push_back(values[order[i]]);
        std::copy_n(store.data() + order[i] * width, width, s.counts[i]);
    }
    s.total = std::move(total);
    return s;
}

Spread Sum(const Spread& a, const Spread& b) {
    return Combine(
        a, b, [](const Rational& x, const Rational& y) { return x + y; }, true);
}

// The outcomes mapped one by one, equal results merged.
template <typename Map> Spread Mapped(const Spread& a, Map map) {
    std::vector<std::pair<Rational, Number>> items;
    const std::size_t width = a.counts.Width();
    for (std::size_t i = 0; i < a.values.size(); ++i) {
        // The map may turn the order round, as a negation does, or make values equal, as rounding
        // does; Gathered puts both right. The total stays, since each way still leads to one
        // result.
        items.emplace_back(map(a.values[i]), Number(a.counts[i], a.counts[i] + width));
    }
    return Gathered(std::move(items), a.total, a.bits);
}

// Successes minus failures for one outcome.
std::int64_t Score(const DicePool& pool, const Rational& v) {
    // Success is tested first, so a value that meets both conditions scores 1 and not 0 or -1.
    if (pool.success.Holds(v.num, v.den)) return 1;
    if (pool.countsFailures && pool.failure.Holds(v.num, v.den)) return -1;
    return 0;
}

Spread Scored(const DicePool& pool, const Spread& s) {
    if (!pool.countsSuccesses) return s;
    // At most the three values -1, 0 and 1 remain, which keeps the sums that follow short.
    return Mapped(s, [&](const Rational& v) { return Rational::Of(Score(pool, v)); });
}

// The sum of dice like die (whole-numbered), one added at a time in place: every new count
// is taken from the old ones at or below it, from the top down, into room reserved once.
Spread Repeated(const Spread& die, std::int32_t dice) {
    // Places are counted from the lowest face, so row t stands for the total low * dice + t in the
    // end. Two six-sided dice go from 1 row to 6 to 11, and row 5 of the last step gathers the old
    // rows 0 to 5: 6 ways of rolling 7.
    const std::int64_t low = die.values.front().num;
    std::vector<std::size_t> offsets;
    for (const Rational& v : die.values) offsets.push_back(static_cast<std::size_t>(v.num - low));
    const std::size_t reach = offsets.back();
    const std::size_t dieWidth = die.counts.Width();
    const auto n = static_cast<std::size_t>(dice);
    const std::size_t finalBits = die.bits * n;
    const std::size_t finalWidth = NodeOdds::WidthFor(static_cast<double>(finalBits));
    CountArray sum(1, NodeOdds::WidthFor(1));
    sum[0][0] = 1;
    // The room covers the final number of rows and the final width with its spare limbs, the most
    // that the steps below ask for.
    sum.Reserve(reach * n + 1, finalWidth + 3);
    std::size_t bits = 1;
    Number temp;
    for (std::size_t d = 0; d < n; ++d) {
        bits += die.bits;
        const std::size_t width = NodeOdds::WidthFor(static_cast<double>(bits));
        // Widening has to lay out all the rows anew, so three limbs are added beyond the need and
        // the next few dice can do without it.
        if (width > sum.Width()) sum.Widen(std::min(width + 3, finalWidth + 3));
        // Only the limbs that the counts can fill by now are worked on; the spare ones above stay
        // zero.
        const std::size_t w = std::min(width, sum.Width());
        const std::size_t oldSize = sum.Size();
        sum.Resize(oldSize + reach);
        temp.assign(w, 0);
        // Row t reads old rows at t and below, so going down leaves unread rows untouched. Going
        // up would add the same die several times. The new count is gathered in temp because row t
        // is itself one of those read when the offset is 0.
        for (std::size_t t = sum.Size(); t-- > 0;) {
            std::fill(temp.begin(), temp.end(), 0);
            for (std::size_t j = 0; j < offsets.size(); ++j) {
                // Skips faces that would need a sum below the lowest or one beyond the rows that
                // held sums before this die.
                if (offsets[j] > t || t - offsets[j] >= oldSize) continue;
                const Limb* factor = die.counts[j];
                if (CountArray::IsZero(factor + 1, dieWidth - 1)) {
                    AddProduct(temp.data(), w, sum[t - offsets[j]], w, factor[0]);
                } else {
                    CountArray::MultiplyAdd(temp.data(), w, sum[t - offsets[j]], w, factor,
                                            dieWidth);
                }
            }
            std::copy(temp.begin(), temp.end(), sum[t]);
        }
    }
    Number total = Power(die.total, n, sum.Width());
    return Compacted(low * static_cast<std::int64_t>(n), sum, std::move(total), finalBits + 1);
}

// Pools that the classic counting takes; compounding dice have the totals of exploding ones.
bool ClassicPool(const DicePool& p) {
    // The classic counting is given only the fields that ClassicExpression copies: dice, sides,
    // what is kept and whether dice explode. A pool with any other option must fail this test, or
    // the option would be dropped without a sign; a new option in DicePool belongs here too.
    return p.fudge == 0 && p.sides >= 1 &&
           (p.explode == DiceExplode::None ||
            (p.explode != DiceExplode::Penetrate && !p.explodeAtGiven)) &&
           p.reroll == DiceReroll::None && !p.unique && !p.hasMinimum && !p.hasMaximum &&
           !p.countsSuccesses;
}

DiceExpression ClassicExpression(const DicePool& p) {
    DiceTerm t;
    t.dice = p.dice;
    t.sides = p.sides;
    t.keep = p.keep;
    t.kept = p.kept;
    t.explodes = p.explode != DiceExplode::None;
    return DiceExpression::OfTerms({t});
}

// The length of x in bits, as std::bit_width gives for whole numbers: 6 gives 3. Values below 1
// are taken as 1.
double SizeBits(double x) { return std::floor(std::log2(std::max(x, 1.0))) + 1; }

} // namespace

// One die of the pool, counted over every sequence of draws it can make: each roll re-rolled
// first, then held to min and max, then tested for the explosion.
NodeOdds::Spread NodeOdds::Die(const DicePool& pool) {
    // One draw: faces and how many of the draw's results show each.
    std::vector<std::pair<std::int64_t, Limb>> faces;
    Limb draws = 0;
    if (pool.fudge == 2) {
        faces = {{-1, 1}, {0, 1}, {1, 1}};
        draws = 3;
    } else if (pool.fudge == 1) {
        faces = {{-1, 1}, {0, 4}, {1, 1}};
        draws = 6;
    } else if (pool.sides == 0) {
        faces = {{1, 1}};
        draws = 1;
    } else {
        for (std::int64_t f = 1; f <= pool.sides; ++f) faces.emplace_back(f, 1);
        draws = static_cast<Limb>(pool.sides);
    }
    const auto drawBits = static_cast<std::size_t>(std::bit_width(draws));
    std::size_t bits = drawBits;
    Number total;
    std::vector<std::pair<Rational, Number>> roll;
    if (pool.reroll == DiceReroll::None) {
        total = Small(draws, WidthFor(static_cast<double>(bits)));
        for (const auto& [f, w] : faces) roll.emplace_back(Rational::Of(f), Small(w, total.size()));
    } else {
        const bool once = pool.reroll == DiceReroll::Once;
        // Every die is counted as if it made the full number of draws, used or not, so that all
        // results share one total, a power of draws.
        bits = drawBits * (once ? 2 : kRolls);
        const std::size_t width = WidthFor(static_cast<double>(bits));
        Limb held = 0; // the draws that are re-rolled
        for (const auto& [f, w] : faces) held += pool.rerollAt.Holds(f) ? w : 0;
        const Number t = Small(draws, width);
        const Number c = Small(held, width);
        total = Power(t, once ? 2 : kRolls, width);
        // A face that stands: the first draw it is on comes after j re-rolled ones.
        Number stands(width, 0);
        // A re-rolled face can only be the result on the last draw, when all draws before it were
        // re-rolled too.
        Number last = Power(c, once ? 1 : kRolls - 1, width);
        if (once) {
            // A face stands on the first draw, with t free ways for the second, or on the second
            // after c re-rolled ones. A six-sided die re-rolling 1 once has t = 6 and c = 1: faces
            // 2 to 6 get 7 ways each and face 1 gets 1, together 5 * 7 + 1 = 36.
            stands = t;
            CountArray::Add(stands.data(), c.data(), width);
        } else {
            for (int j = 0; j < kRolls; ++j) {
                // The j draws before the face are re-rolled ones, and the draws after it are free,
                // hence a power of c times a power of t that always make kRolls - 1 together.
                Number term =
                    Product(Power(c, static_cast<std::uint64_t>(j), width),
                            Power(t, static_cast<std::uint64_t>(kRolls - 1 - j), width), width);
                CountArray::Add(stands.data(), term.data(), width);
            }
        }
        for (const auto& [f, w] : faces) {
            // The re-roll condition is asked about the face as drawn; minimum and maximum are
            // applied only afterwards, while the explosion below sees the limited value.
            Number n = pool.rerollAt.Holds(f) ? last : stands;
            CountArray::MultiplySmall(n.data(), width, w);
            roll.emplace_back(Rational::Of(f), std::move(n));
        }
    }
    for (auto& item : roll) {
        std::int64_t v = item.first.num;
        if (pool.hasMinimum) v = std::max(v, pool.minimum);
        if (pool.hasMaximum) v = std::min(v, pool.maximum);
        item.first = Rational::Of(v);
    }
    Spread one = Gathered(std::move(roll), total, bits);
    if (pool.explode == DiceExplode::None) return one;

    // Rolls that explode and rolls that stop, as later rolls count them.
    const std::int64_t less = pool.explode == DiceExplode::Penetrate ? 1 : 0;
    std::vector<std::pair<Rational, Number>> go;
    std::vector<std::pair<Rational, Number>> stop;
    const std::size_t oneWidth = one.counts.Width();
    for (std::size_t i = 0; i < one.values.size(); ++i) {
        auto& side = pool.explodeAt.Holds(one.values[i].num) ? go : stop;
        side.emplace_back(one.values[i], Number(one.counts[i], one.counts[i] + oneWidth));
    }
    // With no exploding value the chain below would only multiply every count and the total by the
    // same factor.
    if (go.empty()) return one;
    auto shifted = [&](const std::vector<std::pair<Rational, Number>>& items, std::int64_t by) {
        std::vector<std::pair<Rational, Number>> moved = items;
        // Takes the penalty of a penetrating die off each value. The split into go and stop was
        // made on the unreduced values, so the penalty never decides whether a die explodes.
        for (auto& m : moved) m.first = m.first - Rational::Of(by);
        return Gathered(std::move(moved), one.total, one.bits);
    };
    const std::size_t finalBits = one.bits * kRolls;
    const std::size_t width = WidthFor(static_cast<double>(finalBits));
    // From the last roll back: the 101st stands whatever it shows.
    Spread later = Mapped(one, [&](const Rational& v) { return v - Rational::Of(less); });
    const Spread goLater = shifted(go, less);
    const Spread goFirst = shifted(go, 0);
    const Spread stopLater = shifted(stop, less);
    const Spread stopFirst = shifted(stop, 0);
    Number weight = Small(1, width); // total^(rolls after this one)
    for (int j = kRolls - 2; j >= 0; --j) {
        // A roll that stops leaves the rolls after it unused; multiplying by their free ways
        // brings it to the same total as the chains that go on. For a six-sided die exploding on
        // 6, the first pass gives a stopping 3 the count 6 and 6 + 3 = 9 the count 1: 5 * 6 + 6 *
        // 1 = 36.
        weight = Product(weight, one.total, width);
        // Only the first roll of the die counts in full. In a penetrating chain, 6 followed by 3
        // makes 6 + 2 = 8.
        const Spread& goHere = j == 0 ? goFirst : goLater;
        const Spread& stopHere = j == 0 ? stopFirst : stopLater;
        Spread next = Sum(goHere, later);
        std::vector<std::pair<Rational, Number>> items;
        for (std::size_t i = 0; i < next.values.size(); ++i) {
            items.emplace_back(next.values[i], Resized(next.counts[i], next.counts.Width(), width));
        }
        for (std::size_t i = 0; i < stopHere.values.size(); ++i) {
            Number n(width, 0);
            CountArray::MultiplyAdd(n.data(), width, stopHere.counts[i], stopHere.counts.Width(),
                                    weight.data(), width);
            items.emplace_back(stopHere.values[i], std::move(n));
        }
        // The total has grown to one.total to the power kRolls - j by this step. Taking the width
        // from that power, not from the last one, keeps the early steps narrow.
        const std::size_t stepBits = one.bits * static_cast<std::size_t>(kRolls - j);
        later = Gathered(std::move(items), Product(weight, one.total, width), stepBits);
    }
    return later;
}

// The kept dice of dice dice like die, by order statistics: faces taken in the order of
// preference; a state is how many dice have shown a face taken so far (fewer than kept) and
// the sum of their scores. Once kept dice have shown, every other die shows a later face, and
// all of those are counted at once.
NodeOdds::Spread NodeOdds::Keep(const Spread& die, std::int32_t dice, std::int32_t kept,
                                bool highest, const DicePool& pool) {
    // Needs at least one kept die, as the state with no dice shown must exist, and no more kept
    // than rolled. With two six-sided dice and the highest kept, face 6 finishes in 36 - 25 = 11
    // ways and face 5 in 25 - 16 = 9.
    const auto n = static_cast<std::size_t>(dice);
    const auto k = static_cast<std::size_t>(kept);
    std::vector<std::size_t> order(die.values.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    if (highest) std::reverse(order.begin(), order.end());
    std::vector<std::int64_t> scores;
    for (const Rational& v : die.values) {
        // Dice are preferred by the value they show but added up by their score, so the order of
        // the faces and the scores are kept apart.
        scores.push_back(pool.countsSuccesses ? Score(pool, v) : v.num);
    }
    const std::int64_t minScore = *std::min_element(scores.begin(), scores.end());
    const std::int64_t maxScore = *std::max_element(scores.begin(), scores.end());
    const auto range = static_cast<std::size_t>(maxScore - minScore);
    // The 64 bits beyond the total leave room for a binomial that has been multiplied by left - j
    // and not yet divided.
    const std::size_t bits = die.bits * n + 64;
    const std::size_t width = WidthFor(static_cast<double>(bits));
    const std::size_t dieWidth = die.counts.Width();
    // Scores are stored less minScore, so have dice reach sums from 0 to have * range, and no
    // index is negative even where failures score -1.
    auto reach = [&](std::size_t have) { return have * range + 1; };
    CountArray result(reach(k), width);
    std::vector<CountArray> ways(k);
    std::vector<CountArray> next(k);
    for (std::size_t have = 0; have < k; ++have) {
        ways[have].Reset(reach(have), width);
        next[have].Reset(reach(have), width);
    }
    ways[0][0][0] = 1;
    // The ways for one die to show this face or a later one; after is the same without this face.
    Number rest = Resized(die.total.data(), die.total.size(), width);
    for (const std::size_t face : order) {
        const Number w = Resized(die.counts[face], dieWidth, width);
        Number after = rest;
        CountArray::Subtract(after.data(), w.data(), width);
        const auto step = static_cast<std::size_t>(scores[face] - minScore);
        for (std::size_t have = 0; have < k; ++have) {
            // The arrays are swapped at the end of each face, so next still holds the states of
            // two faces ago.
            std::fill_n(next[have][0], reach(have) * width, 0);
        }
        for (std::size_t have = 0; have < k; ++have) {
            const std::size_t left = n - have;
            std::vector<Number> choose;
            Number binomial = Small(1, width);
            Number wPower = Small(1, width);
            // Starts from all ways for the dice left to show this face or a later one. The loop
            // takes away those where fewer than k - have show this face, which leaves the ways
            // that fill the kept dice now, whatever the others show.
            Number finished = Power(rest, left, width);
            for (std::size_t j = 0; j < k - have && j <= left; ++j) {
                // Chooses which j of the remaining dice show this face and how. The ways of the
                // dice still open are not multiplied in here; they come in when a later face
                // finishes the state.
                choose.push_back(Product(binomial, wPower, width));
                const Number part = Product(choose.back(), Power(after, left - j, width), width);
                CountArray::Subtract(finished.data(), part.data(), width);
                CountArray::MultiplySmall(binomial.data(), width, left - j);
                // The division leaves no remainder because the multiplication comes first: for 4
                // dice the binomials go 1, 4, then 4 * 3 / 2 = 6.
                CountArray::DivideSmall(binomial.data(), width, j + 1);
                wPower = Product(wPower, w, width);
            }
            for (std::size_t s = 0; s < reach(have); ++s) {
                const Limb* from = ways[have][s];
                if (CountArray::IsZero(from, width)) continue;
                for (std::size_t j = 0; j < choose.size(); ++j) {
                    if (have + j < k) {
                        CountArray::MultiplyAdd(next[have + j][s + j * step], width, from, width,
                                                choose[j].data(), width);
                    }
                }
                // All places still free among the kept dice take this face, so its score counts k
                // - have times. Further dice showing it are not kept and add nothing.
                CountArray::MultiplyAdd(result[s + (k - have) * step], width, from, width,
                                        finished.data(), width);
            }
        }
        std::swap(ways, next);
        rest = after;
    }
    // Takes back the minScore that each of the k kept dice was stored without. The total counts
    // all dice rolled, dropped ones included.
    return Compacted(static_cast<std::int64_t>(k) * minScore, result, Power(die.total, n, width),
                     bits);
}

// Unique dice show different faces, every set of them as likely as any other: the faces are
// taken in the order of preference, each one shown or not, and the first kept shown ones count.
NodeOdds::Spread NodeOdds::Unique(const DicePool& pool) {
    const auto n = static_cast<std::size_t>(pool.dice);
    const auto m = static_cast<std::size_t>(pool.sides);
    // Needs no more dice than sides: a larger number has no set of different faces, and both the
    // counts and the total would be zero.
    const std::size_t k = pool.keep == DiceKeep::All ? n : static_cast<std::size_t>(pool.kept);
    auto score = [&](std::size_t f) {
        const Rational v = Rational::Of(static_cast<std::int64_t>(f));
        return pool.countsSuccesses ? Score(pool, v) : v.num;
    };
    std::int64_t minScore = score(1);
    std::int64_t maxScore = minScore;
    for (std::size_t f = 1; f <= m; ++f) {
        minScore = std::min(minScore, score(f));
        maxScore = std::max(maxScore, score(f));
    }
    const auto range = static_cast<std::size_t>(maxScore - minScore);
    // There are 2 to the power m subsets of m faces, so no number of sets needs more than m + 1
    // bits.
    const std::size_t bits = m + 1;
    const std::size_t width = WidthFor(static_cast<double>(bits));
    std::vector<CountArray> ways(n + 1);
    // Row j holds the sets of j shown faces by the sum of their scores. Only the first k shown
    // count, so the sums stop growing from j = k on.
    for (std::size_t j = 0; j <= n; ++j) ways[j].Reset(std::min(j, k) * range + 1, width);
    ways[0][0][0] = 1;
    for (std::size_t i = 0; i < m; ++i) {
        const std::size_t f = pool.keep == DiceKeep::Highest ? m - i : i + 1;
        const auto step = static_cast<std::size_t>(score(f) - minScore);
        // Going down lets each set take the face once at most: row j is read before row j - 1 adds
        // sets to it that already contain this face.
        for (std::size_t j = std::min(n, i + 1); j-- > 0;) {
            // The j faces shown earlier are preferred to this one, so it is kept only while fewer
            // than k have been shown. Of two six-sided dice with the highest kept, 6 counts in 5
            // of the 15 pairs.
            const std::size_t shift = j < k ? step : 0;
            for (std::size_t s = 0; s < ways[j].Size(); ++s) {
                if (CountArray::IsZero(ways[j][s], width)) continue;
                CountArray::Add(ways[j + 1][s + shift], ways[j][s], width);
            }
        }
    }
    Number total(width, 0);
    for (std::size_t s = 0; s < ways[n].Size(); ++s) {
        CountArray::Add(total.data(), ways[n][s], width);
    }
    return Compacted(static_cast<std::int64_t>(k) * minScore, ways[n], std::move(total), bits);
}

NodeOdds::Spread NodeOdds::Pool(const DicePool& pool) {
    if (ClassicPool(pool)) {
        DiceOdds odds;
        odds.Compute(ClassicExpression(pool));
        const CountArray& counts = odds.Counts();
        Number total(odds.Total(), odds.Total() + counts.Width());
        // The whole width is taken as the length of the total. That is an upper bound, so spreads
        // joined with this one may be wider than they need but never too narrow.
        std::size_t bits = counts.Width() * 64;
        Spread s = Compacted(odds.Lowest(), counts, std::move(total), bits);
        return s;
    }
    if (pool.unique) return Unique(pool);
    const Spread die = Die(pool);
    if (pool.keep != DiceKeep::All) {
        // The die goes in with the values it shows, since these decide which dice are kept; Keep
        // scores them itself. In the line below nothing is dropped, so scoring first gives the
        // same sum with fewer outcomes.
        return Keep(die, pool.dice, pool.kept, pool.keep == DiceKeep::Highest, pool);
    }
    return Repeated(Scored(pool, die), pool.dice);
}

// Members kept or dropped by their totals: a state is the kept totals so far, best first.
NodeOdds::Spread NodeOdds::Group(const DiceExpression& e, const DiceNode& node) {
    const DicePool& pool = node.pool;
    std::vector<Spread> members;
    for (const std::size_t c : node.children) members.push_back(Node(e, c));
    if (pool.keep == DiceKeep::All) {
        // With every member kept, the order among them does not matter, and the scored totals can
        // be added one after another.
        Spread sum = Scored(pool, members.front());
        for (std::size_t i = 1; i < members.size(); ++i) sum = Sum(sum, Scored(pool, members[i]));
        return sum;
    }
    const bool highest = pool.keep == DiceKeep::Highest;
    const auto k = static_cast<std::size_t>(pool.kept);
    auto better = [&](const Rational& a, const Rational& b) { return highest ? b < a : a < b; };
    auto less = [](const std::vector<Rational>& a, const std::vector<Rational>& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
    };
    std::size_t bits = 1;
    for (const Spread& m : members) bits += m.bits;
    const std::size_t width = WidthFor(static_cast<double>(bits));
    std::map<std::vector<Rational>, Number, decltype(less)> states(less);
    // Starts from the one state in which no member has been looked at and nothing is kept.
    states[{}] = Small(1, width);
    Number total = Small(1, width);
    for (const Spread& m : members) {
        std::map<std::vector<Rational>, Number, decltype(less)> grown(less);
        const std::size_t mw = m.counts.Width();
        for (const auto& [kept, count] : states) {
            for (std::size_t i = 0; i < m.values.size(); ++i) {
                std::vector<Rational> more = kept;
                // Keeps the list sorted, so that the same kept totals reached in another order
                // give the same key and their counts merge.
                more.insert(std::upper_bound(more.begin(), more.end(), m.values[i], better),
                            m.values[i]);
                // The last is the worst and can never come back, since later members only push
                // others out. With two highest kept, totals 5, 3 and 7 give {5}, {5, 3} and {7,
                // 5}.
                if (more.size() > k) more.pop_back();
                Number& to = grown[more];
                to.resize(width, 0);
                CountArray::MultiplyAdd(to.data(), width, count.data(), width, m.counts[i], mw);
            }
        }
        states = std::move(grown);
        total = Product(total, m.total, width);
    }
    std::vector<std::pair<Rational, Number>> items;
    for (auto& [kept, count] : states) {
        Rational value;
        for (const Rational& v : kept) {
            // Members are scored only now, because the choice among them goes by their totals and
            // a score would hide which is better.
            value = value + (pool.countsSuccesses ? Rational::Of(Score(pool, v)) : v);
        }
        items.emplace_back(value, std::move(count));
    }
    return Gathered(std::move(items), std::move(total), bits);
}

NodeOdds::Spread NodeOdds::Node(const DiceExpression& e, std::size_t index) {
    const DiceNode& node = e.Nodes()[index];
    // Works out the child's spread anew on each call, so each branch asks once for a child.
    auto child = [&](std::size_t c) { return Node(e, node.children[c]); };
    switch (node.kind) {
    case DiceNodeKind::Number: return Point(Rational::Of(static_cast<std::int64_t>(node.constant)));
    case DiceNodeKind::Pool: return Pool(node.pool);
    case DiceNodeKind::Group: return Group(e, node);
    case DiceNodeKind::Parentheses: return child(0);
    case DiceNodeKind::Negate: return Mapped(child(0), [](const Rational& v) { return -v; });
    case DiceNodeKind::Add:
        return Combine(
            child(0), child(1), [](const Rational& a, const Rational& b) { return a + b; }, true);
    case DiceNodeKind::Subtract:
        return Combine(
            child(0), child(1), [](const Rational& a, const Rational& b) { return a - b; }, true);
    case DiceNodeKind::Multiply:
        // Here and in the other cases that pass false, the result does not move by one with either
        // value, so the dense array of sums cannot be used.
        return Combine(
            child(0), child(1), [](const Rational& a, const Rational& b) { return a * b; }, false);
    case DiceNodeKind::Divide:
        return Combine(
            child(0), child(1), [](const Rational& a, const Rational& b) { return a / b; }, false);
    case DiceNodeKind::Floor: return Mapped(child(0), [](const Rational& v) { return v.Floor(); });
    case DiceNodeKind::Ceil: return Mapped(child(0), [](const Rational& v) { return v.Ceil(); });
    case DiceNodeKind::Round: return Mapped(child(0), [](const Rational& v) { return v.Round(); });
    case DiceNodeKind::Abs: return Mapped(child(0), [](const Rational& v) { return v.Abs(); });
    case DiceNodeKind::Min:
    case DiceNodeKind::Max: {
        const bool minimum = node.kind == DiceNodeKind::Min;
        Spread value = child(0);
        for (std::size_t c = 1; c < node.children.size(); ++c) {
            // Takes the children in pairs from the left: the least of three values is the least of
            // the third and the least of the first two. The spread so far depends only on earlier
            // children, so it is independent of the next.
            value = Combine(
                value, child(c),
                [&](const Rational& a, const Rational& b) {
                    return minimum ? (b < a ? b : a) : (a < b ? b : a);
                },
                false);
        }
        return value;
    }
    }
    return Point({});
}

NodeOdds::Spread NodeOdds::Compute(const DiceExpression& expression) {
    return Node(expression, expression.Root());
}

// A pool's estimate follows the steps of its counting.
NodeOdds::Shape NodeOdds::EstimatePool(const DicePool& pool, Cost& cost) {
    auto bytes = [](double size, double bits) {
        return size * static_cast<double>(WidthFor(bits)) * sizeof(Limb);
    };
    const double n = pool.dice;
    const double counted = pool.keep == DiceKeep::All ? n : pool.kept;
    if (ClassicPool(pool)) {
        const DiceOdds::Cost c = DiceOdds::Estimate(ClassicExpression(pool));
        cost.work += c.work;
        // Work adds up over the nodes, while memory is the greatest need of any one step.
        cost.memory = std::max(cost.memory, c.memory);
        const double bits = static_cast<double>(c.width) * 64;
        return {static_cast<double>(c.sums), bits, static_cast<double>(c.sums)};
    }
    const double faces = pool.fudge != 0 ? 3 : std::max(1, pool.sides);
    const double draws = pool.fudge == 1 ? 6 : faces;
    if (pool.unique) {
        const double bits = faces + 1;
        // Upper bounds of the rows in Unique: scores lie at most 2 apart, from -1 to 1, and faces
        // fewer than their number apart.
        const double span = pool.countsSuccesses ? counted * 2 + 1 : counted * faces + 1;
        const auto width = static_cast<double>(WidthFor(bits));
        cost.work += faces * n * span * width;
        cost.memory = std::max(cost.memory, (n + 1) * bytes(span, bits));
        return {span, bits, span};
    }
    double bits = SizeBits(draws);
    // The same lengths as in Die: a repeated re-roll counts kRolls draws, a single one 2, and an
    // explosion multiplies the result by kRolls again.
    if (pool.reroll == DiceReroll::Repeat) bits *= kRolls;
    if (pool.reroll == DiceReroll::Once) bits *= 2;
    double dieSize = faces;
    if (pool.reroll != DiceReroll::None)
        cost.work += faces * kRolls * static_cast<double>(WidthFor(bits)) * 4;
    if (pool.explode != DiceExplode::None) {
        const double oneBits = bits;
        bits *= kRolls;
        const auto width = static_cast<double>(WidthFor(bits));
        // Each of the 100 steps adds the exploding faces to all outcomes so far.
        for (int j = 1; j < kRolls; ++j) {
            const double size = faces * j;
            cost.work += faces * size * width * (static_cast<double>(WidthFor(oneBits * j)) + 2);
            cost.work += size * (kLookUp + width) * 2;
        }
        dieSize = faces * kRolls;
    }
    cost.memory = std::max(cost.memory, 4 * bytes(dieSize, bits));
    const double scoreSize = pool.countsSuccesses ? 3 : dieSize;
    if (pool.keep != DiceKeep::All) {
        const double k = counted;
        // Four six-sided dice with three kept give 3 * 5 + 1 = 16 sums, from 3 to 18.
        const double span = k * (scoreSize - 1) + 1;
        const double allBits = n * bits + 64;
        const auto width = static_cast<double>(WidthFor(allBits));
        double held = bytes(dieSize, bits) + bytes(span, allBits);
        // Work only grows, so the loop can stop once the limit is passed: the answer is then
        // already too much, and a pool of very many dice does not make the estimate itself slow.
        for (double have = 0; have < k && cost.work <= DiceOdds::kWorkLimit; ++have) {
            const double states = std::min(span, have * (scoreSize - 1) + 1);
            // Each state has its rows twice, in ways and in next.
            held += 2 * bytes(states, allBits);
            cost.work += dieSize * states * ((k - have) + 1) * width * width;
            // The powers taken for every state cost about one squaring for each bit of the number
            // of dice.
            cost.work += dieSize * (k - have) * (std::log2(n + 1) + 2) * width * width;
        }
        cost.memory = std::max(cost.memory, held);
        return {span, allBits, span};
    }
    // Dice added one at a time to the sum so far, in place: every count reads one old count
    // for each outcome of the die.
    double size = 1;
    double sumBits = 1;
    for (std::int32_t i = 0; i < pool.dice && cost.work <= DiceOdds::kWorkLimit; ++i) {
        size += scoreSize - 1;
        sumBits += bits;
        const auto width = static_cast<double>(WidthFor(sumBits));
        cost.work += size * (scoreSize * width + 2 * width + 4);
    }
    // Counts the three spare limbs that Repeated adds when it widens, and a second array for the
    // compacted copy.
    cost.memory = std::max(cost.memory, 2 * bytes(size, sumBits + 3 * 64));
    return {size, sumBits, size};
}

NodeOdds::Shape NodeOdds::EstimateNode(const DiceExpression& e, std::size_t index, Cost& cost) {
    const DiceNode& node = e.Nodes()[index];
    auto bytes = [](double size, double bits) {
        return size * static_cast<double>(WidthFor(bits)) * sizeof(Limb);
    };
    std::vector<Shape> children;
    for (const std::size_t c : node.children) {
        if (cost.work > DiceOdds::kWorkLimit) break;
        children.push_back(EstimateNode(e, c, cost));
    }
    // Some children were left out because the work is already past the limit. The cases below read
    // the children by index, so they must not be reached, and the shape no longer matters.
    if (children.size() < node.children.size()) return {1, 1, 1};
    // Whole-numbered sums fall in place; any other pair is looked up in a hash table, whose
    // outcomes are sorted at the end.
    const bool whole = (node.kind == DiceNodeKind::Add || node.kind == DiceNodeKind::Subtract ||
                        (node.kind == DiceNodeKind::Group && node.pool.keep == DiceKeep::All)) &&
                       node.denominator == 1;
    auto pairs = [&](const Shape& a, const Shape& b, double size) {
        // The same test as in Combine, made on the bounds of the whole node instead of the two
        // spreads.
        const bool dense = whole && node.highest - node.lowest <= 4 * a.size * b.size + 64;
        const Shape c{size, a.bits + b.bits, size};
        // Every pair multiplies two counts, limb by limb.
        const double product = static_cast<double>(WidthFor(a.bits) * WidthFor(b.bits));
        cost.work += a.size * b.size * (product + (dense ? 0 : kHashed));
        if (!dense) cost.work += size * std::log2(size + 1) * kLookUp;
        // The hash table's store may double as it grows.
        const double held = bytes(size, c.bits) * (dense ? 1 : 2) + (dense ? 0 : size * 64);
        // Both operands are still held while their result is built, so the three are added.
        cost.memory = std::max(cost.memory, bytes(a.size, a.bits) + bytes(b.size, b.bits) + held);
        return c;
    };
    // Whole numbers fill at most their span; fractions have no common denominator to bound
    // them.
    auto span = [&] {
        // The large number stands for no bound, so that the smaller of it and the number of pairs
        // is the number of pairs.
        return node.denominator > 1 ? 1e300 : static_cast<double>(node.highest - node.lowest + 1);
    };
    switch (node.kind) {
    case DiceNodeKind::Number: return {1, 1, 1};
    case DiceNodeKind::Pool: return EstimatePool(node.pool, cost);
    case DiceNodeKind::Parentheses: return children[0];
    case DiceNodeKind::Negate:
    case DiceNodeKind::Floor:
    case DiceNodeKind::Ceil:
    case DiceNodeKind::Round:
    case DiceNodeKind::Abs: {
        const Shape& a = children[0];
        // Each outcome is copied, looked up or sorted and merged; the number of outcomes can only
        // shrink, so the child's shape serves as the bound.
        cost.work += a.size * (kLookUp * 2 + static_cast<double>(WidthFor(a.bits)) * 2);
        cost.memory = std::max(cost.memory, 3 * bytes(a.size, a.bits));
        return a;
    }
    case DiceNodeKind::Add:
    case DiceNodeKind::Subtract:
    case DiceNodeKind::Multiply:
    case DiceNodeKind::Divide:
    case DiceNodeKind::Min:
    case DiceNodeKind::Max: {
        Shape a = children[0];
        for (std::size_t c = 1; c < children.size(); ++c) {
            // There are no more results than pairs and no more than whole numbers in the span: two
            // six-sided dice have 36 pairs but only 2 to 12, which makes 11.
            a = pairs(a, children[c], std::min(a.size * children[c].size, span()));
        }
        return a;
    }
    case DiceNodeKind::Group: {
        const DicePool& pool = node.pool;
        if (pool.keep == DiceKeep::All) {
            Shape a = children[0];
            for (std::size_t c = 1; c < children.size(); ++c) {
                a = pairs(a, children[c], std::min(a.size * children[c].size, span()));
            }
            return a;
        }
        // Every state (the kept totals so far) meets every outcome of the next member.
        double states = 1;
        double all = 0;
        double bits = 1;
        for (const Shape& m : children) {
            all += m.size;
            bits += m.bits;
            const auto width = static_cast<double>(WidthFor(bits));
            // Each state meets each outcome: a product of counts and a look-up by the kept
            // totals in an ordered map.
            cost.work += states * m.size *
                         (width * static_cast<double>(WidthFor(m.bits)) +
                          kLookUp * (pool.kept + 4) * (std::log2(states + 1) + 1));
            // Each kept total is one of the outcomes seen so far, so the lists number at most that
            // many to the power of the kept places. While few members have been seen, the plain
            // product is the smaller bound.
            states = std::min(states * m.size, std::pow(all, static_cast<double>(pool.kept)));
            cost.memory = std::max(cost.memory, states * (bytes(1, bits) + 64 + 16.0 * pool.kept));
        }
        // States with the same sum merge at the end, so the outcomes are also bounded by the span.
        return {std::min(states, span()), bits, span()};
    }
    }
    return {1, 1, 1};
}

NodeOdds::Cost NodeOdds::Estimate(const DiceExpression& expression) {
    Cost cost;
    const Shape shape = EstimateNode(expression, expression.Root(), cost);
    cost.bits = shape.bits;
    cost.outcomes = shape.size;
    // The table: a row for every outcome, a few passes over each count.
    const auto width = static_cast<double>(WidthFor(shape.bits + 64));
    // Added after the walk, since the table is made once, from the outcomes of the root alone.
    cost.work += shape.size * width * 10;
    cost.memory = std::max(cost.memory, shape.size * (width * 8 + 16 + 64));
    return cost;
}
