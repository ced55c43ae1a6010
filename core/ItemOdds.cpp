#include "ItemOdds.h"

#include "ExactTable.h"

#include "TGem.h"
#include "TJewel.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>

namespace {

using Weight = ItemOdds::Weight;

constexpr Weight Power(Weight base, int exponent) {
    Weight result = 1;
    for (int i = 0; i < exponent; ++i) result *= base;
    return result;
}

// The draws of a gem, as fractions of one common denominator: a class roll of 100, at most
// one modification roll of 10 and one more per step of the longest chain, and a factor roll of
// 6 or 4.
constexpr int kMostModificationRolls = 1 + TGem::kHighestAdvance;
constexpr Weight kGemDenominator = 100 * Power(10, kMostModificationRolls) * 12;

class GemWalk {
public:
    explicit GemWalk(std::function<void(std::int64_t, Weight)> add) : add_(std::move(add)) {}

    void Class(int valueClass, Weight weight) {
        valueClass_ = valueClass;
        // The first modification roll: 0 moves down, 1 up, 2, 3 and 9 set a flag.
        const Weight w = weight / 10;
        for (int r = 0; r < 10; ++r) {
            switch (r) {
            case 0: Down(0, w); break;
            case 1: Up(0, w); break;
            case 2: Doubled(0, w); break;
            case 3: Raised(0, w); break;
            case 9: Lowered(0, w); break;
            default: Finish(0, 0, w); break;
            }
        }
    }

private:
    void Down(int advance, Weight weight) {
        if (advance <= TGem::kLowestAdvance) return Finish(advance, 0, weight);
        --advance;
        const Weight w = weight / 10;
        for (int r = 0; r < 10; ++r) {
            switch (r) {
            case 0: Down(advance, w); break;
            case 2: Doubled(advance, w); break;
            case 3: Raised(advance, w); break;
            case 9: Lowered(advance, w); break;
            default: Finish(advance, 0, w); break;
            }
        }
    }
    void Up(int advance, Weight weight) {
        if (advance >= TGem::kHighestAdvance) return Finish(advance, 0, weight);
        ++advance;
        const Weight w = weight / 10;
        for (int r = 0; r < 10; ++r) {
            switch (r) {
            case 1: Up(advance, w); break;
            case 2: Doubled(advance, w); break;
            case 3: Raised(advance, w); break;
            default: Finish(advance, 0, w); break;
            }
        }
    }
    void Doubled(int advance, Weight weight) { Finish(advance, 1, weight); }
    void Raised(int advance, Weight weight) {
        for (int r = 0; r < 6; ++r) Finish(advance, 2 + r, weight / 6);
    }
    void Lowered(int advance, Weight weight) {
        for (int r = 0; r < 4; ++r) Finish(advance, 8 + r, weight / 4);
    }
    void Finish(int advance, int factor, Weight weight) {
        const double value = TGem::StepValue(valueClass_ + advance) * TGem::FactorValue(factor);
        add_(std::llround(value * static_cast<double>(ItemOdds::kGemScale)), weight);
    }

    std::function<void(std::int64_t, Weight)> add_;
    int valueClass_ = 0;
};

// Ways of rolling each sum of m dice of n sides, from m.
std::vector<Weight> DiceWays(int m, int n) {
    std::vector<Weight> ways{1};
    for (int die = 0; die < m; ++die) {
        std::vector<Weight> next(ways.size() + static_cast<std::size_t>(n) - 1, 0);
        for (std::size_t s = 0; s < ways.size(); ++s) {
            for (int f = 0; f < n; ++f) next[s + static_cast<std::size_t>(f)] += ways[s];
        }
        ways = std::move(next);
    }
    return ways;
}

// The draws of a jewel, as fractions of one common denominator: the class roll of 100, up to six
// upgrade rolls of 10, the bonus roll of 8 and up to seven doubling rolls of 6, and the value
// dice of any class.
constexpr int kMostUpgrades = TJewel::kHighestClass - 1;
constexpr int kMostDoublings = 7;

Weight DiceDenominator() {
    Weight all = 1;
    for (int c = 1; c <= TJewel::kHighestClass; ++c) {
        const TJewel::ClassRow row = TJewel::RowOf(c);
        const Weight d = Power(static_cast<Weight>(row.n), row.m);
        Weight a = all;
        Weight b = d;
        while (b != 0) {
            const Weight t = a % b;
            a = b;
            b = t;
        }
        all = all / a * d;
    }
    return all;
}

} // namespace

ItemOdds ItemOdds::Gems() {
    ItemOdds odds;
    odds.scale_ = kGemScale;
    odds.denominator_ = kGemDenominator;
    GemWalk walk([&odds](std::int64_t value, Weight weight) { odds.Add(value, weight); });
    for (int roll = 0; roll < 100; ++roll) {
        walk.Class(TGem::ClassOfRoll(static_cast<std::uint16_t>(roll)), kGemDenominator / 100);
    }
    odds.Gather();
    return odds;
}

ItemOdds ItemOdds::Jewels() {
    ItemOdds odds;
    const Weight dice = DiceDenominator();
    const Weight d = 100 * Power(10, kMostUpgrades) * 8 * Power(6, kMostDoublings) * dice;
    odds.denominator_ = d;
    for (int roll = 1; roll <= 100; ++roll) {
        const int rolled = TJewel::ClassOfRoll(roll);
        Weight w = d / 100;
        // Each upgrade roll shows 1 one time in ten; the roll that meets the top class ends the
        // chain whatever it shows.
        for (int jewelClass = rolled; jewelClass <= TJewel::kHighestClass; ++jewelClass) {
            const bool top = jewelClass == TJewel::kHighestClass;
            const Weight stay = top ? w : w / 10 * 9;
            w /= 10;
            const TJewel::ClassRow row = TJewel::RowOf(jewelClass);
            const std::vector<Weight> ways = DiceWays(row.m, row.n);
            const Weight perWay = dice / Power(static_cast<Weight>(row.n), row.m);
            auto addValues = [&](std::int64_t bonus, Weight weight) {
                for (std::size_t s = 0; s < ways.size(); ++s) {
                    const auto sum = static_cast<std::int64_t>(s) + row.m;
                    odds.Add(sum * row.base + bonus, weight / dice * perWay * ways[s]);
                }
            };
            if (row.base != 1000) {
                addValues(0, stay);
                continue;
            }
            addValues(0, stay / 8 * 7);
            Weight b = stay / 8;
            std::int64_t bonus = 5000;
            for (int doublings = 0;; ++doublings, bonus *= 2) {
                if (bonus >= TJewel::MaxBonus()) {
                    addValues(bonus, b);
                    break;
                }
                addValues(bonus, b / 6 * 5);
                b /= 6;
            }
        }
    }
    odds.Gather();
    return odds;
}

void ItemOdds::Gather() {
    std::sort(outcomes_.begin(), outcomes_.end(),
              [](const Outcome& a, const Outcome& b) { return a.value < b.value; });
    std::vector<Outcome> gathered;
    for (const Outcome& o : outcomes_) {
        if (o.weight == 0) continue;
        if (!gathered.empty() && gathered.back().value == o.value) {
            gathered.back().weight += o.weight;
        } else {
            gathered.push_back(o);
        }
    }
    outcomes_ = std::move(gathered);
}

long double ItemOdds::Probability(const Outcome& outcome) const {
    return static_cast<long double>(outcome.weight) / static_cast<long double>(denominator_);
}

namespace {

void SetWeight(CountArray::Limb* limbs, Weight weight) {
    limbs[0] = static_cast<CountArray::Limb>(weight);
    limbs[1] = static_cast<CountArray::Limb>(weight >> 64);
}

} // namespace

OddsTable ItemOdds::ExactTable() const {
    std::vector<std::int64_t> values;
    CountArray counts(outcomes_.size(), 2);
    for (std::size_t i = 0; i < outcomes_.size(); ++i) {
        values.push_back(outcomes_[i].value);
        SetWeight(counts[i], outcomes_[i].weight);
    }
    std::vector<CountArray::Limb> total(2);
    SetWeight(total.data(), denominator_);
    return ExactTable::Of(std::move(values), std::move(counts), std::move(total), scale_);
}

OddsTable ItemOdds::TotalTable(std::uint32_t count) const {
    const OddsTable one = ExactTable();
    if (count <= 1) return one;
    OddsTable table;
    if (!ExactTotals(count, table)) {
        table = QuantileTable(count);
        table.moments = one.moments.Sum(count);
        table.mean = table.moments.MeanEstimate() * static_cast<long double>(scale_);
        table.sd = table.moments.StandardDeviationEstimate() * static_cast<long double>(scale_);
    }
    table.scale = scale_;
    return table;
}

// Adds one item at a time while the totals stay few. Each step merges the item's outcomes, each
// added to every total so far, in ascending order of the new totals, so that no list of pairs is
// ever made and the step ends as soon as the totals are too many.
bool ItemOdds::ExactTotals(std::uint32_t count, OddsTable& table) const {
    using Limb = CountArray::Limb;
    std::vector<std::int64_t> values{0};
    CountArray counts(1, 1);
    counts[0][0] = 1;
    std::vector<Limb> weights(2 * outcomes_.size());
    for (std::size_t j = 0; j < outcomes_.size(); ++j)
        SetWeight(&weights[2 * j], outcomes_[j].weight);
    struct Next {
        std::int64_t value;
        std::size_t outcome;
        std::size_t total;
        bool operator>(const Next& other) const { return value > other.value; }
    };
    std::vector<Next> heap;
    std::vector<std::int64_t> nextValues;
    CountArray next;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t width = counts.Width() + 2;
        next.Reset(0, width);
        nextValues.clear();
        heap.clear();
        for (std::size_t j = 0; j < outcomes_.size(); ++j) {
            heap.push_back({values[0] + outcomes_[j].value, j, 0});
        }
        std::make_heap(heap.begin(), heap.end(), std::greater<>());
        while (!heap.empty()) {
            std::pop_heap(heap.begin(), heap.end(), std::greater<>());
            Next& n = heap.back();
            if (nextValues.empty() || nextValues.back() != n.value) {
                if (nextValues.size() == kMaxExactTotals) return false;
                nextValues.push_back(n.value);
                next.Resize(nextValues.size());
            }
            CountArray::MultiplyAdd(next[nextValues.size() - 1], width, counts[n.total],
                                    counts.Width(), &weights[2 * n.outcome], 2);
            if (++n.total < values.size()) {
                n.value = values[n.total] + outcomes_[n.outcome].value;
                std::push_heap(heap.begin(), heap.end(), std::greater<>());
            } else {
                heap.pop_back();
            }
        }
        std::swap(values, nextValues);
        std::swap(counts, next);
    }
    std::vector<Limb> total{1};
    total.resize(counts.Width(), 0);
    std::vector<Limb> denominator(2);
    SetWeight(denominator.data(), denominator_);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::vector<Limb> product(total.size(), 0);
        CountArray::MultiplyAdd(product.data(), product.size(), total.data(), total.size(),
                                denominator.data(), 2);
        total = std::move(product);
    }
    table = ExactTable::Of(std::move(values), std::move(counts), std::move(total), scale_);
    return true;
}

namespace {

// The values between which all but a negligible mass of a sorted cloud lies.
template <typename Points> std::pair<double, double> Bulk(const Points& points) {
    constexpr double kNegligible = 1e-13;
    std::size_t low = 0;
    for (double mass = 0; low + 1 < points.size(); ++low) {
        mass += points[low].mass;
        if (mass > kNegligible) break;
    }
    std::size_t high = points.size() - 1;
    for (double mass = 0; high > low; --high) {
        mass += points[high].mass;
        if (mass > kNegligible) break;
    }
    return {points[low].value, points[high].value};
}

} // namespace

// Spreads every sum of a point of a and a point of b over kQuantilePoints bins across the bulk
// of the sums, spaced evenly in the bits of the value as a double (nearly evenly in its
// logarithm); each bin keeps its mass at the mean of what fell in it, so the far tails gather
// in the end bins without moving the mean.
std::vector<ItemOdds::Point> ItemOdds::Convolve(const std::vector<Point>& a,
                                                const std::vector<Point>& b) {
    const auto [aLow, aHigh] = Bulk(a);
    const auto [bLow, bHigh] = Bulk(b);
    const double lo = aLow + bLow;
    const double hi = aHigh + bHigh;
    // Every value is positive, so the bits of the doubles ascend with them; the bins divide
    // those bits evenly, in fixed point.
    const auto key = [](double v) { return std::bit_cast<std::int64_t>(v); };
    const std::int64_t keyLo = key(lo);
    const auto keySpan = static_cast<std::uint64_t>(key(hi) - keyLo);
    __extension__ using Wide = unsigned __int128;
    const auto perKey =
        keySpan > 0 ? static_cast<std::uint64_t>((Wide{kQuantilePoints - 1} << 64) / keySpan) : 0;
    // Each bin's mass and moment side by side, in one cache line.
    std::vector<std::array<double, 2>> bins(kQuantilePoints, {0.0, 0.0});
    const auto add = [&](const Point& p, double pMass, std::size_t first, std::size_t last) {
        for (std::size_t j = first; j < last; ++j) {
            const Point& q = b[j];
            const double v = p.value + q.value;
            const double m = pMass * q.mass;
            const std::int64_t x = key(v) - keyLo;
            const std::size_t at =
                x <= 0 ? 0
                       : std::min(static_cast<std::size_t>(
                                      (Wide{static_cast<std::uint64_t>(x)} * perKey) >> 64),
                                  kQuantilePoints - 1);
            bins[at][0] += m;
            bins[at][1] += m * v;
        }
    };
    // A cloud added to itself takes each pair of different points once, twice over.
    const bool same = &a == &b;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (same) {
            add(a[i], a[i].mass, i, i + 1);
            add(a[i], 2.0 * a[i].mass, i + 1, b.size());
        } else {
            add(a[i], a[i].mass, 0, b.size());
        }
    }
    std::vector<Point> c;
    for (std::size_t i = 0; i < kQuantilePoints; ++i) {
        if (bins[i][0] > 0) c.push_back({bins[i][1] / bins[i][0], bins[i][0]});
    }
    std::sort(c.begin(), c.end(), [](const Point& x, const Point& y) { return x.value < y.value; });
    return c;
}

OddsTable ItemOdds::QuantileTable(std::uint32_t count) const {
    std::vector<Point> power;
    for (const Outcome& o : outcomes_) {
        power.push_back({static_cast<double>(o.value), static_cast<double>(Probability(o))});
    }
    // From the highest bit of count down: the sum is doubled for every bit and one item added
    // where the bit is set, so that every large cloud is added to itself, at half the pairs.
    std::vector<Point> sum = power;
    for (int bit = static_cast<int>(std::bit_width(count)) - 2; bit >= 0; --bit) {
        sum = Convolve(sum, sum);
        if ((count >> bit) & 1) sum = Convolve(sum, power);
    }
    OddsTable table;
    double below = 0.0;
    std::size_t i = 0;
    for (const double level : kQuantileLevels) {
        while (i + 1 < sum.size() && below + sum[i].mass < level) below += sum[i++].mass;
        table.quantiles.push_back({level, static_cast<long double>(sum[i].value)});
        if (level == 0.5) table.median = sum[i].value;
        if (level == 0.9) table.percentile90 = sum[i].value;
    }
    return table;
}
