#include "DiceOdds.h"

#include "ExactTable.h"
#include "NodeOdds.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>

namespace {

using Limb = CountArray::Limb;
using Number = std::vector<Limb>;

constexpr std::int32_t kRolls = DiceExpression::kMaxExplosions + 1;

// A die of one side adds nothing to the counts.
double SideBits(std::int32_t sides) {
    return sides == 1 ? 0 : std::bit_width(static_cast<std::uint32_t>(sides));
}

Number Small(Limb value, std::size_t width) {
    Number n(width, 0);
    n[0] = value;
    return n;
}

Number Product(const Number& a, const Number& b) {
    Number p(a.size(), 0);
    CountArray::MultiplyAdd(p.data(), p.size(), a.data(), a.size(), b.data(), b.size());
    return p;
}

Number Power(Number base, std::uint64_t exponent) {
    Number result = Small(1, base.size());
    while (exponent > 0) {
        if (exponent & 1) result = Product(result, base);
        exponent >>= 1;
        if (exponent > 0) base = Product(base, base);
    }
    return result;
}

bool IsPlain(const DiceTerm& term) {
    return !term.isConstant && term.keep == DiceKeep::All && !term.explodes;
}

// Plain dice and numbers only: the counts of the sum read the same from either end.
bool Symmetric(const DiceExpression& expression) {
    return std::all_of(expression.Terms().begin(), expression.Terms().end(),
                       [](const DiceTerm& term) { return term.isConstant || IsPlain(term); });
}

} // namespace

std::size_t DiceOdds::WidthFor(double bits) { return static_cast<std::size_t>(bits) / 64 + 2; }

DiceOdds::Distribution DiceOdds::Point(std::int64_t value) {
    Distribution d;
    d.lowest = value;
    d.counts.Reset(1, WidthFor(1));
    d.counts[0][0] = 1;
    d.total = Small(1, d.counts.Width());
    d.bits = 1;
    return d;
}

void DiceOdds::Widen(Distribution& d, std::size_t bits) {
    d.bits = bits;
    const std::size_t width = WidthFor(static_cast<double>(bits));
    if (width <= d.counts.Width()) return;
    // A few limbs more than needed, so that a long run of dice widens seldom.
    const std::size_t wider = std::min(width + 3, CountArray::kMaxWidth + 2);
    d.counts.Widen(wider);
    d.total.resize(wider, 0);
}

// One more die of 1..sides (or -sides..-1), in place: every new count is the sum of a window of
// sides old counts, kept as a running sum and taken from the top down, so that each old count
// is read before its place is overwritten. With fullSize, d is symmetric and holds only the
// first (*fullSize + 1) / 2 of its counts; so does the result, at half the work.
void DiceOdds::AddDie(Distribution& d, std::int32_t sides, bool negative, std::size_t* fullSize) {
    Widen(d, d.bits + static_cast<std::size_t>(SideBits(sides)));
    // Only the limbs that the counts can reach take part.
    const std::size_t width = std::min(d.counts.Width(), d.bits / 64 + 1);
    const std::size_t oldSize = d.counts.Size();
    const auto m = static_cast<std::size_t>(sides);
    std::size_t top = oldSize + m - 1;
    std::size_t known = oldSize; // the old counts in place; those past them are zero
    if (fullSize != nullptr) {
        const std::size_t full = *fullSize;
        *fullSize = full + m - 1;
        top = (*fullSize + 1) / 2;
        d.counts.Resize(top);
        // The new half reads old counts past the old half: the mirror images of earlier ones.
        known = std::min(top, full);
        for (std::size_t t = oldSize; t < known; ++t) {
            std::copy_n(d.counts[full - 1 - t], d.counts.Width(), d.counts[t]);
        }
    } else {
        d.counts.Resize(top);
    }
    Number window(width, 0);
    Number old(width, 0);
    for (std::size_t s = top >= m ? top - m : 0; s < known; ++s) {
        CountArray::Add(window.data(), d.counts[s], width);
    }
    for (std::size_t s = top; s-- > 0;) {
        // window holds old[s - m + 1 .. s]; it becomes old[s - m .. s - 1] in the same pass.
        Limb* here = d.counts[s];
        if (s >= m) {
            const Limb* gone = d.counts[s - m];
            // Two carry chains, one adding and one taking away; they cancel at the top.
            Limb carry = 0;
            Limb borrow = 0;
            for (std::size_t i = 0; i < width; ++i) {
                const Limb was = here[i];
                const Limb w = window[i];
                here[i] = w;
                const Limb sum = w + gone[i];
                const Limb sumCarry = sum < w;
                const Limb withCarry = sum + carry;
                carry = sumCarry | (withCarry < sum);
                const Limb diff = withCarry - was;
                const Limb diffBorrow = withCarry < was;
                window[i] = diff - borrow;
                borrow = diffBorrow | (diff < borrow);
            }
        } else {
            std::copy_n(here, width, old.data());
            std::copy_n(window.data(), width, here);
            CountArray::Subtract(window.data(), old.data(), width);
        }
    }
    d.lowest += negative ? -static_cast<std::int64_t>(sides) : 1;
    CountArray::MultiplySmall(d.total.data(), d.total.size(), static_cast<Limb>(sides));
}

// The counts past the first half of a symmetric distribution, as the mirror images of those
// before them.
void DiceOdds::Unfold(Distribution& d, std::size_t fullSize) {
    const std::size_t half = d.counts.Size();
    d.counts.Resize(fullSize);
    for (std::size_t t = half; t < fullSize; ++t) {
        std::copy_n(d.counts[fullSize - 1 - t], d.counts.Width(), d.counts[t]);
    }
}

DiceOdds::Distribution DiceOdds::Convolve(const Distribution& a, const Distribution& b) {
    Distribution c;
    c.lowest = a.lowest + b.lowest;
    c.bits = a.bits + b.bits;
    const std::size_t width = WidthFor(static_cast<double>(c.bits));
    c.counts.Reset(a.counts.Size() + b.counts.Size() - 1, width);
    const std::size_t aw = a.counts.Width();
    const std::size_t bw = b.counts.Width();
    for (std::size_t i = 0; i < a.counts.Size(); ++i) {
        if (CountArray::IsZero(a.counts[i], aw)) continue;
        for (std::size_t j = 0; j < b.counts.Size(); ++j) {
            CountArray::MultiplyAdd(c.counts[i + j], width, a.counts[i], aw, b.counts[j], bw);
        }
    }
    c.total.assign(width, 0);
    CountArray::MultiplyAdd(c.total.data(), width, a.total.data(), aw, b.total.data(), bw);
    return c;
}

DiceOdds::Distribution DiceOdds::UniformDie(std::int32_t sides) {
    Distribution d = Point(0);
    AddDie(d, sides, false);
    return d;
}

// A die that rolls again on its highest face, at most kMaxExplosions times, counted over all
// sides^101 sequences of rolls: a first stop after j highest faces leaves 100 - j rolls unmade,
// each of which could have shown any face.
DiceOdds::Distribution DiceOdds::ExplodingDie(std::int32_t sides) {
    Distribution d;
    d.lowest = 1;
    d.bits = static_cast<std::size_t>(SideBits(sides)) * kRolls;
    const std::size_t width = WidthFor(static_cast<double>(d.bits));
    const auto m = static_cast<std::int64_t>(sides);
    d.counts.Reset(static_cast<std::size_t>(m * kRolls), width);
    Number weight = Small(1, width);
    // From the last roll backwards: the 101st counts every face once.
    for (std::int64_t r = 1; r <= m; ++r) {
        std::copy_n(weight.data(), width,
                    d.counts[static_cast<std::size_t>((kRolls - 1) * m + r - 1)]);
    }
    for (std::int64_t j = kRolls - 2; j >= 0; --j) {
        CountArray::MultiplySmall(weight.data(), width, static_cast<Limb>(sides));
        for (std::int64_t r = 1; r < m; ++r) {
            std::copy_n(weight.data(), width, d.counts[static_cast<std::size_t>(j * m + r - 1)]);
        }
    }
    d.total = weight;
    CountArray::MultiplySmall(d.total.data(), width, static_cast<Limb>(sides));
    return d;
}

// One more exploding die, counted over all sides^101 sequences of rolls, without convolving
// with the die's 101 x sides outcomes one by one. With A(t) and B(t) the sums of the sides and
// the sides - 1 old counts that end at t, the new count at t is H(t) + A(t - 100 sides), where
// H(t), the sum over j < 100 of sides^(100 - j) B(t - j sides), follows from H(t - sides):
// H(t) = sides^100 B(t) + (H(t - sides) - sides B(t - 100 sides)) / sides.
void DiceOdds::AddExplodingDie(Distribution& d, std::int32_t sides) {
    const auto m = static_cast<std::size_t>(sides);
    const std::size_t last = static_cast<std::size_t>(kRolls - 1) * m; // 100 sides
    Widen(d, d.bits + static_cast<std::size_t>(SideBits(sides)) * kRolls);
    const std::size_t width = d.counts.Width();
    const std::size_t oldSize = d.counts.Size();
    const std::size_t size = oldSize + kRolls * m - 1;
    CountArray all(size, width);  // A
    CountArray most(size, width); // B
    Number a(width, 0);
    Number b(width, 0);
    for (std::size_t t = 0; t < size; ++t) {
        if (t < oldSize) {
            CountArray::Add(a.data(), d.counts[t], width);
            CountArray::Add(b.data(), d.counts[t], width);
        }
        if (t >= m && t - m < oldSize) CountArray::Subtract(a.data(), d.counts[t - m], width);
        if (t >= m - 1 && t - (m - 1) < oldSize) {
            CountArray::Subtract(b.data(), d.counts[t - (m - 1)], width);
        }
        std::copy_n(a.data(), width, all[t]);
        std::copy_n(b.data(), width, most[t]);
    }
    Number power = Small(1, width);
    for (int i = 0; i < kRolls - 1; ++i) {
        CountArray::MultiplySmall(power.data(), width, static_cast<Limb>(sides));
    }
    CountArray ring(m, width); // H of the last sides positions
    Number h(width, 0);
    Number earlier(width, 0);
    Number gone(width, 0);
    d.counts.Reset(size, width);
    for (std::size_t t = 0; t < size; ++t) {
        std::fill(h.begin(), h.end(), 0);
        CountArray::MultiplyAdd(h.data(), width, power.data(), width, most[t], width);
        if (t >= m) {
            std::copy_n(ring[t % m], width, earlier.data());
            if (t >= last) {
                std::copy_n(most[t - last], width, gone.data());
                CountArray::MultiplySmall(gone.data(), width, static_cast<Limb>(sides));
                CountArray::Subtract(earlier.data(), gone.data(), width);
            }
            CountArray::DivideSmall(earlier.data(), width, static_cast<Limb>(sides));
            CountArray::Add(h.data(), earlier.data(), width);
        }
        std::copy_n(h.data(), width, ring[t % m]);
        std::copy_n(h.data(), width, d.counts[t]);
        if (t >= last) CountArray::Add(d.counts[t], all[t - last], width);
    }
    d.lowest += 1;
    Number total(width, 0);
    CountArray::MultiplyAdd(total.data(), width, d.total.data(), width, power.data(), width);
    CountArray::MultiplySmall(total.data(), width, static_cast<Limb>(sides));
    d.total = total;
}

// The sum of the kept dice of `dice` dice like `die`. The faces are taken in the order of
// preference (highest first for keep-highest); a state is how many dice have shown a face
// taken so far (fewer than kept, so all of them count) and their sum. Once kept dice have
// shown, every other die must show a face later in the order, and all of those are counted at
// once.
DiceOdds::Distribution DiceOdds::Keep(const Distribution& die, std::int32_t dice, std::int32_t kept,
                                      bool highest) {
    const auto n = static_cast<std::size_t>(dice);
    const auto k = static_cast<std::size_t>(kept);
    const std::size_t dieWidth = die.counts.Width();
    std::vector<std::size_t> faces;
    for (std::size_t t = 0; t < die.counts.Size(); ++t) {
        if (!CountArray::IsZero(die.counts[t], dieWidth)) faces.push_back(t);
    }
    if (highest) std::reverse(faces.begin(), faces.end());
    const std::size_t low = faces.empty() ? 0 : std::min(faces.front(), faces.back());
    const std::size_t high = faces.empty() ? 0 : std::max(faces.front(), faces.back());

    Distribution result;
    result.bits = die.bits * n;
    const std::size_t width = WidthFor(static_cast<double>(result.bits) + 64);
    result.lowest = static_cast<std::int64_t>(k) * (die.lowest + static_cast<std::int64_t>(low));
    const std::size_t span = k * (high - low) + 1;
    result.counts.Reset(span, width);
    {
        Number t(width, 0);
        std::copy_n(die.total.data(), std::min(width, die.total.size()), t.data());
        result.total = Power(t, n);
    }

    // The sums that `have` dice can make lie in the first have * (high - low) + 1 places; only
    // those are read and cleared, so that a die of many faces costs no more than its states.
    const auto reach = [&](std::size_t have) { return std::min(span, have * (high - low) + 1); };
    std::vector<CountArray> ways(k);
    std::vector<CountArray> next(k);
    for (std::size_t have = 0; have < k; ++have) {
        ways[have].Reset(reach(have), width);
        next[have].Reset(reach(have), width);
    }
    ways[0][0][0] = 1;
    Number rest(width, 0); // the weight of the faces still to come, this one included
    std::copy_n(die.total.data(), std::min(width, die.total.size()), rest.data());
    for (const std::size_t face : faces) {
        Number w(width, 0);
        std::copy_n(die.counts[face], dieWidth, w.data());
        Number after = rest;
        CountArray::Subtract(after.data(), w.data(), width);
        const std::size_t step = face - low;

        for (std::size_t have = 0; have < k; ++have)
            std::fill_n(next[have][0], reach(have) * width, 0);
        for (std::size_t have = 0; have < k; ++have) {
            const std::size_t left = n - have;
            // choose[j] = C(left, j) * w^j for the j < kept - have dice that stay in play.
            std::vector<Number> choose;
            Number binomial = Small(1, width);
            Number wPower = Small(1, width);
            Number finished = Power(rest, left); // all ways the left dice show this face or later
            for (std::size_t j = 0; j < k - have && j <= left; ++j) {
                choose.push_back(Product(binomial, wPower));
                Number part = Product(choose.back(), Power(after, left - j));
                CountArray::Subtract(finished.data(), part.data(), width);
                CountArray::MultiplySmall(binomial.data(), width, left - j);
                CountArray::DivideSmall(binomial.data(), width, j + 1);
                wPower = Product(wPower, w);
            }
            for (std::size_t s = 0; s < reach(have); ++s) {
                const Limb* from = ways[have][s];
                if (CountArray::IsZero(from, width)) continue;
                for (std::size_t j = 0; j < choose.size(); ++j) {
                    const std::size_t to = s + j * step;
                    if (have + j < k && to < reach(have + j)) {
                        CountArray::MultiplyAdd(next[have + j][to], width, from, width,
                                                choose[j].data(), width);
                    }
                }
                const std::size_t to = s + (k - have) * step;
                if (to < span) {
                    CountArray::MultiplyAdd(result.counts[to], width, from, width, finished.data(),
                                            width);
                }
            }
        }
        std::swap(ways, next);
        rest = after;
    }
    return result;
}

// The kept dice of plain dice, by the lowest kept face t: a of the dice lie above it (fewer
// than kept), kept - a or more show t and the rest lie below. The a dice above are uniform on
// t + 1 .. sides, whose sum has the generating function x^a (1 - x^L)^a / (1 - x)^a with
// L = sides - t: so each t adds a + 1 points to an array that is summed up a times at the end.
DiceOdds::Distribution DiceOdds::KeepByThreshold(std::int32_t sides, std::int32_t dice,
                                                 std::int32_t kept, bool highest) {
    const auto n = static_cast<std::size_t>(dice);
    const auto k = static_cast<std::size_t>(kept);
    const auto m = static_cast<std::size_t>(sides);
    Distribution result;
    result.bits = static_cast<std::size_t>(SideBits(sides)) * n;
    const std::size_t width = WidthFor(static_cast<double>(result.bits) + 64);
    const std::size_t span = k * (m - 1) + 1;
    result.lowest = static_cast<std::int64_t>(k);
    std::vector<CountArray> points(k);
    for (std::size_t a = 0; a < k; ++a) points[a].Reset(span + k + 1, width);
    // C(n, a) and C(n - a, c).
    std::vector<Number> chooseA;
    std::vector<std::vector<Number>> chooseC(k);
    {
        Number b = Small(1, width);
        for (std::size_t a = 0; a < k; ++a) {
            chooseA.push_back(b);
            CountArray::MultiplySmall(b.data(), width, n - a);
            CountArray::DivideSmall(b.data(), width, a + 1);
            Number c = Small(1, width);
            for (std::size_t j = 0; j <= n - k; ++j) {
                chooseC[a].push_back(c);
                CountArray::MultiplySmall(c.data(), width, n - a - j);
                CountArray::DivideSmall(c.data(), width, j + 1);
            }
        }
    }
    std::vector<Number> below(n - k + 1, Number(width, 0)); // (t - 1)^c
    Number weight(width, 0);
    Number inner(width, 0);
    Number part(width, 0);
    for (std::size_t t = 1; t <= m; ++t) {
        below[0] = Small(1, width);
        for (std::size_t c = 1; c <= n - k; ++c) {
            below[c] = below[c - 1];
            CountArray::MultiplySmall(below[c].data(), width, t - 1);
        }
        const std::size_t above = m - t;
        for (std::size_t a = 0; a < k && (a == 0 || above > 0); ++a) {
            std::fill(inner.begin(), inner.end(), 0);
            for (std::size_t c = 0; c <= n - k; ++c) {
                CountArray::MultiplyAdd(inner.data(), width, chooseC[a][c].data(), width,
                                        below[c].data(), width);
            }
            std::fill(weight.begin(), weight.end(), 0);
            CountArray::MultiplyAdd(weight.data(), width, chooseA[a].data(), width, inner.data(),
                                    width);
            if (CountArray::IsZero(weight.data(), width)) continue;
            Number binomial = Small(1, width);
            for (std::size_t i = 0; i <= a; ++i) {
                const std::size_t at = k * t + a + i * above - k;
                std::fill(part.begin(), part.end(), 0);
                CountArray::MultiplyAdd(part.data(), width, weight.data(), width, binomial.data(),
                                        width);
                // Counts wrap around below zero and come back: all is exact modulo the width.
                if (i % 2 == 0) {
                    CountArray::Add(points[a][at], part.data(), width);
                } else {
                    CountArray::Subtract(points[a][at], part.data(), width);
                }
                CountArray::MultiplySmall(binomial.data(), width, a - i);
                CountArray::DivideSmall(binomial.data(), width, i + 1);
            }
        }
    }
    result.counts.Reset(span, width);
    for (std::size_t a = 0; a < k; ++a) {
        CountArray& p = points[a];
        for (std::size_t pass = 0; pass < a; ++pass) {
            for (std::size_t i = 1; i < p.Size(); ++i) CountArray::Add(p[i], p[i - 1], width);
        }
        for (std::size_t i = 0; i < span; ++i) CountArray::Add(result.counts[i], p[i], width);
    }
    result.total = Power(Small(static_cast<Limb>(sides), width), n);
    if (!highest) {
        // The lowest faces are the highest of dice numbered the other way round.
        Negate(result);
        result.lowest += static_cast<std::int64_t>(k) * (static_cast<std::int64_t>(m) + 1);
    }
    return result;
}

// For every face: each state of `have` dice (as many sums as they can make) moves on with each
// number of dice that may still show the face, and finishes once.
double DiceOdds::KeepWork(double dieSize, double n, double k, double dieBits) {
    const double span = k * (dieSize - 1) + 1;
    const auto width = static_cast<double>(WidthFor(n * dieBits + 64));
    double work = 0;
    for (double have = 0; have < k && work <= kWorkLimit; ++have) {
        const double states = std::min(span, have * (dieSize - 1) + 1);
        const auto haveWidth =
            static_cast<double>(WidthFor(have * dieBits + have * std::log2(n + 1)));
        work += dieSize * states * (haveWidth * ((k - have) * haveWidth + width) + 2 * width);
        work += dieSize * (k - have) * std::log2(n + 1) * width * width;
    }
    return work;
}

double DiceOdds::ThresholdWork(double sides, double dice, double kept, double dieBits) {
    const auto width = static_cast<double>(WidthFor(dice * dieBits + 64));
    const double span = kept * (sides - 1) + 1;
    return sides * kept * (dice - kept + 2) * width * width * 2 + kept * kept * span * width;
}

void DiceOdds::Negate(Distribution& d) {
    const std::size_t size = d.counts.Size();
    const std::size_t width = d.counts.Width();
    for (std::size_t i = 0; i < size / 2; ++i) {
        std::swap_ranges(d.counts[i], d.counts[i] + width, d.counts[size - 1 - i]);
    }
    d.lowest = -(d.lowest + static_cast<std::int64_t>(size) - 1);
}

DiceOdds::Cost DiceOdds::Estimate(const DiceExpression& expression) {
    Shape shape;
    double work = 0;
    double memory = 0;
    auto grow = [&](double size, double bits, double copies) {
        memory =
            std::max(memory, copies * size * static_cast<double>(WidthFor(bits)) * sizeof(Limb));
    };
    auto bytes = [](double size, double bits) {
        return size * static_cast<double>(WidthFor(bits)) * sizeof(Limb);
    };
    // The sum so far, the term and their convolution are held at once.
    auto convolve = [&](const Shape& term) {
        work += shape.size * term.size * static_cast<double>(WidthFor(shape.bits)) *
                static_cast<double>(WidthFor(term.bits));
        const double before = bytes(shape.size, shape.bits) + bytes(term.size, term.bits + 64);
        shape.size += term.size - 1;
        shape.bits += term.bits;
        memory = std::max(memory, before + bytes(shape.size, shape.bits));
    };
    // Exploding dice added one by one: three arrays of the new size and a multiplication by
    // sides^100 for every count.
    auto explode = [&](Shape& sum, std::int32_t sides) {
        sum.size += static_cast<double>(sides) * kRolls - 1;
        sum.bits += SideBits(sides) * kRolls;
        const auto width = static_cast<double>(WidthFor(sum.bits));
        const auto power = static_cast<double>(WidthFor(SideBits(sides) * (kRolls - 1)));
        // Dividing every count by sides costs as much as two dozen additions.
        work += sum.size * width * (power + 24);
        grow(sum.size, sum.bits, 4);
    };
    const auto explodesOnly = [](const DiceTerm& term) {
        return term.explodes && term.keep == DiceKeep::All;
    };
    for (const DiceTerm& term : expression.Terms()) {
        if (term.isConstant || IsPlain(term)) continue;
        if (explodesOnly(term)) {
            if (!term.negative) continue;
            Shape sum;
            for (std::int32_t i = 0; i < term.dice && work <= kWorkLimit; ++i) {
                explode(sum, term.sides);
            }
            convolve(sum);
            continue;
        }
        const double sides = term.sides;
        const double dieSize = term.explodes ? sides * kRolls : sides;
        const double dieBits = SideBits(term.sides) * (term.explodes ? kRolls : 1);
        const double n = term.dice;
        const double k = term.kept;
        const double span = k * (dieSize - 1) + 1;
        // The die, the result and two sets of states, each of as many sums as its dice make.
        double held = bytes(dieSize, dieBits) + bytes(span, n * dieBits + 64);
        const double threshold =
            term.explodes ? kWorkLimit * 2 : ThresholdWork(sides, n, k, dieBits);
        const double keep = KeepWork(dieSize, n, k, dieBits);
        if (threshold < keep) {
            work += threshold;
            held += (k + 1) * bytes(span + k + 1, n * dieBits + 64);
        } else {
            work += keep;
            for (double have = 0; have < k; ++have) {
                held += 2 * bytes(std::min(span, have * (dieSize - 1) + 1), n * dieBits + 64);
            }
        }
        memory = std::max(memory, held);
        convolve({span, n * dieBits});
    }
    // Of a symmetric sum only half of the counts are worked out.
    const double plainPasses = Symmetric(expression) ? 1 : 2;
    for (const DiceTerm& term : expression.Terms()) {
        if (IsPlain(term)) {
            for (std::int32_t i = 0; i < term.dice && work <= kWorkLimit; ++i) {
                shape.size += term.sides - 1;
                shape.bits += SideBits(term.sides);
                work += plainPasses * shape.size * static_cast<double>(WidthFor(shape.bits));
                grow(shape.size, shape.bits, 1);
            }
        } else if (explodesOnly(term) && !term.negative) {
            for (std::int32_t i = 0; i < term.dice && work <= kWorkLimit; ++i) {
                explode(shape, term.sides);
            }
        }
    }
    // The counts stay while the table is made: a row for every sum, and a few passes over each
    // count.
    const std::size_t width = WidthFor(shape.bits + 64);
    const double rows = shape.size;
    work += rows * static_cast<double>(width) * 10;
    memory = std::max(memory, rows * (static_cast<double>(width + 2) * sizeof(Limb) +
                                      static_cast<double>(sizeof(OddsRow))));
    return {work, memory, width, static_cast<std::size_t>(std::min(rows, 1e18))};
}

namespace {

std::string Refusal(double work, double memory, double bits, bool classic) {
    if (static_cast<double>(NodeOdds::WidthFor(bits)) > CountArray::kMaxWidth) {
        return "too large to count exactly: its counts would pass " +
               std::to_string(CountArray::kMaxWidth * 64) + " bits";
    }
    if (memory > DiceOdds::kMemoryLimit) {
        return "too large to count exactly: counting it would take more than " +
               std::to_string(static_cast<long long>(DiceOdds::kMemoryLimit / 1048576)) + " MiB";
    }
    if (work > DiceOdds::kWorkLimit && classic) {
        return "too large to count exactly: the work limit is reached at about 730d100, "
               "and keep, drop and exploding terms reach it sooner";
    }
    if (work > DiceOdds::kWorkLimit) {
        return "too large to count exactly: the work limit, a second or two of counting, is "
               "reached";
    }
    return {};
}

} // namespace

bool DiceOdds::ComputeNodes(const DiceExpression& expression) {
    const NodeOdds::Cost cost = NodeOdds::Estimate(expression);
    problem_ = Refusal(cost.work, cost.memory, cost.bits, false);
    if (!problem_.empty()) return false;
    NodeOdds::Spread spread = NodeOdds::Compute(expression);
    values_ = std::move(spread.values);
    odds_.lowest = 0;
    odds_.counts = std::move(spread.counts);
    odds_.total = std::move(spread.total);
    odds_.bits = spread.bits;
    return true;
}

bool DiceOdds::Compute(const DiceExpression& expression) {
    problem_.clear();
    values_.clear();
    odds_ = Point(0);
    if (!expression.IsClassic()) return ComputeNodes(expression);
    const Cost cost = Estimate(expression);
    // The widest count, worked out apart from the estimate, which stops at the work limit.
    double bits = 0;
    for (const DiceTerm& term : expression.Terms()) {
        if (!term.isConstant) {
            bits += term.dice * SideBits(term.sides) * (term.explodes ? kRolls : 1);
        }
    }
    problem_ = Refusal(cost.work, cost.memory,
                       std::max(bits, static_cast<double>(cost.width - 2) * 64), true);
    if (!problem_.empty()) return false;
    for (const DiceTerm& term : expression.Terms()) {
        if (term.isConstant) {
            const auto value = static_cast<std::int64_t>(term.constant);
            odds_.lowest += term.negative ? -value : value;
        } else if (!IsPlain(term) && !(term.explodes && term.keep == DiceKeep::All)) {
            const Distribution die =
                term.explodes ? ExplodingDie(term.sides) : UniformDie(term.sides);
            const double dieBits = SideBits(term.sides) * (term.explodes ? kRolls : 1);
            const double dieSize = term.explodes ? term.sides * kRolls : term.sides;
            const bool highest = term.keep == DiceKeep::Highest;
            Distribution kept =
                !term.explodes && ThresholdWork(term.sides, term.dice, term.kept, dieBits) <
                                      KeepWork(dieSize, term.dice, term.kept, dieBits)
                    ? KeepByThreshold(term.sides, term.dice, term.kept, highest)
                    : Keep(die, term.dice, term.kept, highest);
            if (term.negative) Negate(kept);
            odds_ = Convolve(odds_, kept);
        } else if (term.explodes && term.keep == DiceKeep::All && term.negative) {
            Distribution sum = Point(0);
            for (std::int32_t i = 0; i < term.dice; ++i) AddExplodingDie(sum, term.sides);
            Negate(sum);
            odds_ = Convolve(odds_, sum);
        }
    }
    // Dice added one by one grow the counts in place, into room made once.
    odds_.counts.Reserve(cost.sums, cost.width + 2);
    // Sums of plain dice and numbers are symmetric, so half of them are counted.
    std::size_t fullSize = 1;
    const bool symmetric = Symmetric(expression);
    for (const DiceTerm& term : expression.Terms()) {
        if (IsPlain(term)) {
            for (std::int32_t i = 0; i < term.dice; ++i) {
                AddDie(odds_, term.sides, term.negative, symmetric ? &fullSize : nullptr);
            }
        } else if (term.explodes && term.keep == DiceKeep::All && !term.negative) {
            for (std::int32_t i = 0; i < term.dice; ++i) AddExplodingDie(odds_, term.sides);
        }
    }
    if (symmetric) Unfold(odds_, fullSize);
    return true;
}

// Fractions are printed in units of the smallest power of ten that holds them all exactly, or
// else of their least common denominator.
std::int64_t DiceOdds::Scale(const std::vector<Rational>& values) {
    std::int64_t common = 1;
    for (const Rational& v : values) common = std::lcm(common, v.den);
    std::int64_t power = 1;
    for (int digits = 0; digits < 18; ++digits, power *= 10) {
        if (power % common == 0) return power;
    }
    return common;
}

OddsTable DiceOdds::Table() const {
    DiceOdds copy;
    copy.odds_ = odds_;
    copy.values_ = values_;
    return copy.TakeTable();
}

OddsTable DiceOdds::TakeTable() {
    // The sums that cannot come up are left out, the others moved down in place.
    CountArray& counts = odds_.counts;
    const std::size_t width = counts.Width();
    const std::int64_t scale = Scale(values_);
    std::vector<std::int64_t> values;
    for (std::size_t i = 0; i < counts.Size(); ++i) {
        if (CountArray::IsZero(counts[i], width)) continue;
        if (values.size() != i) std::copy_n(counts[i], width, counts[values.size()]);
        values.push_back(values_.empty() ? odds_.lowest + static_cast<std::int64_t>(i)
                                         : values_[i].num * (scale / values_[i].den));
    }
    counts.Resize(values.size());
    return ExactTable::Of(std::move(values), std::move(counts), std::move(odds_.total), scale);
}
