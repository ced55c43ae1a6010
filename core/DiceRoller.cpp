/*
 * Rolls a dice expression once and gives its total, writing the dice out as text when the caller
 * passes a string. Classic expressions are a flat list of terms that RollTerm handles one by one;
 * the others are a tree that RollNode walks, handing pools to RollPool and groups to RollGroup.
 * Both paths draw from one shared random source, so the order of the draws decides which die gets
 * which face. The scratch vectors are members, refilled per term or pool, so one roller must not
 * serve two threads at once.
 */
#include "DiceRoller.h"

#include "Random.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <numeric>

namespace {

void AppendNumber(std::string& text, std::int64_t number) {
    // The longest 64-bit number takes 20 characters with its sign, so the conversion cannot run
    // out of room. No terminator is written; the returned pointer marks the end.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    text.append(digits, end);
}

// Small pools keep their highest or lowest dice in a fixed array: no sort buffer, no heap.
constexpr std::int32_t kSmallPool = 16;

// n faces of 1..bound, drawn exactly as n calls of Random draw them, in four independent
// lanes of the generator so that the draws need not wait for each other.
void DrawFaces(std::int32_t* faces, std::size_t n, std::uint16_t bound) {
    // With a draw source set, the faces must come from it through Random, one by one; the lanes
    // below know only the arithmetic of RandSeed.
    if (detail::drawSource != nullptr) {
        for (std::size_t i = 0; i < n; ++i) faces[i] = Random(bound) + 1;
        return;
    }
    // One step takes the state x to x * a + 1, modulo 2^32 by unsigned wrap. Two steps give x * a2
    // + a + 1, and four give x * a4 + c4, so a lane can jump over the states of the other three.
    constexpr std::uint32_t a = 134775813u;
    constexpr std::uint32_t a2 = a * a;
    constexpr std::uint32_t a3 = a2 * a;
    constexpr std::uint32_t a4 = a3 * a;
    constexpr std::uint32_t c4 = a3 + a2 + a + 1u;
    const std::uint32_t start = RandSeed;
    // Lane r starts at the state r + 1 steps after start, the one that draw r would use.
    std::uint32_t lane[4] = {start * a + 1u, start * a2 + (a + 1u), start * a3 + (a2 + a + 1u),
                             start * a4 + c4};
    // Follows the state of the latest face written, which is not always lane 3: for n = 6 the
    // second pass stops after lane 1. With n = 0 it stays at start and the seed does not move.
    std::uint32_t last = start;
    for (std::size_t i = 0; i < n; i += 4) {
        for (std::size_t r = 0; r < 4 && i + r < n; ++r) {
            last = lane[r];
            // The high half of the product scales the state to 0..bound-1: a state of 2^31 with
            // bound 6 gives 3, so face 4. A 16-bit bound keeps the product within 64 bits.
            faces[i + r] = static_cast<std::int32_t>((std::uint64_t{last} * bound) >> 32) + 1;
            lane[r] = lane[r] * a4 + c4;
        }
    }
    // Leaves the seed where n single draws would have left it, so that later rolls continue the
    // same sequence.
    RandSeed = last;
}

} // namespace

std::int64_t DiceRoller::Roll(const DiceExpression& expression) {
    // Only the final total is rounded here; fractions inside the expression stay exact until then.
    if (!expression.IsClassic()) return Evaluate(expression).Round().num;
    std::int64_t total = 0;
    for (const DiceTerm& term : expression.Terms()) total += RollTerm(term, nullptr);
    return total;
}

std::int64_t DiceRoller::Roll(const DiceExpression& expression, std::string& shown) {
    if (!expression.IsClassic()) return Evaluate(expression, &shown).Round().num;
    shown.clear();
    std::int64_t total = 0;
    bool first = true;
    for (const DiceTerm& term : expression.Terms()) {
        // RollTerm writes a term without its sign, so the sign is written here: tight before a
        // leading negative term, spaced between terms, and not at all before a leading positive
        // one.
        if (!first || term.negative) shown += term.negative ? (first ? "-" : " - ") : " + ";
        first = false;
        total += RollTerm(term, &shown);
    }
    return total;
}

std::string DiceRoller::Text(const Rational& total) {
    if (total.IsWhole()) return std::to_string(total.num);
    // The sign and digits below are all taken from the rounded hundredths, so -1/1000 becomes 0
    // and prints as "0", while -5/4 becomes -125 and prints as "-1.25".
    const Rational hundredths = (total * Rational::Of(100)).Round();
    const std::int64_t units = hundredths.num < 0 ? -hundredths.num : hundredths.num;
    std::string text = hundredths.num < 0 ? "-" : "";
    text += std::to_string(units / 100);
    const std::int64_t rest = units % 100;
    if (rest != 0) {
        text += '.';
        // The tens digit is written even when it is zero, as 5 hundredths must read ".05"; the
        // last digit is left out when zero, so 50 hundredths read ".5".
        text += static_cast<char>('0' + rest / 10);
        if (rest % 10 != 0) text += static_cast<char>('0' + rest % 10);
    }
    return text == "-0" ? "0" : text;
}

// Rolls one term by the cheapest way that fits: a constant, a plain sum through MdN, a small keep
// pool in fixed arrays, or the general way that records each die. The sign is applied to the
// returned value only, not to the text.
std::int64_t DiceRoller::RollTerm(const DiceTerm& term, std::string* shown) {
    const std::int64_t sign = term.negative ? -1 : 1;
    if (term.isConstant) {
        if (shown != nullptr) AppendNumber(*shown, static_cast<std::int64_t>(term.constant));
        return sign * static_cast<std::int64_t>(term.constant);
    }
    const bool plain = term.keep == DiceKeep::All && !term.explodes;
    if (plain && shown == nullptr) return sign * MdN(term.dice, term.sides);
    if (shown == nullptr && !term.explodes && term.dice <= kSmallPool) {
        // The same draws as below; the kept sum does not depend on which of equal dice count.
        // Only the fewer side is tracked, the kept dice or the dropped ones, each face passing
        // through it by compare-exchanges without branches, which random faces would defeat.
        const auto bound = static_cast<std::uint16_t>(term.sides);
        const auto n = static_cast<std::size_t>(term.dice);
        const auto k = static_cast<std::size_t>(term.kept);
        // Tracking the smaller side bounds m by half of n, hence by the size of the side array.
        // When nothing or everything is kept, m is 0, tracked stays 0 and the last line still
        // gives 0 or the full sum.
        const bool keepFew = k <= n - k;
        const std::size_t m = keepFew ? k : n - k;
        // Faces are flipped so that the tracked side is always the largest.
        const bool flip = (term.keep == DiceKeep::Lowest) == keepFew;
        std::array<std::int32_t, kSmallPool> faces;
        DrawFaces(faces.data(), n, bound);
        // Multiplying by -1 turns the lowest face into the largest. Four dice 3 5 1 6 keeping the
        // highest 3 track the one dropped die: best ends at -1, tracked is 1, and the result is 15
        // - 1 = 14.
        const std::int32_t turn = flip ? -1 : 1;
        std::int64_t all = 0;
        std::int64_t tracked = 0;
        if (m == 1) {
            std::int32_t best = std::numeric_limits<std::int32_t>::min();
            for (std::size_t i = 0; i < n; ++i) {
                all += faces[i];
                best = std::max(best, faces[i] * turn);
            }
            tracked = best * turn;
        } else {
            std::array<std::int32_t, kSmallPool / 2> side;
            // The filler is below any face, flipped or not, and n is at least twice m, so real
            // faces have pushed it out of each slot before the slots are summed.
            std::fill_n(side.begin(), m, std::numeric_limits<std::int32_t>::min());
            for (std::size_t i = 0; i < n; ++i) {
                all += faces[i];
                std::int32_t face = faces[i] * turn;
                // The side stays sorted from largest to smallest: each slot keeps the larger value
                // and hands the smaller one on. With m = 2, faces 3, 5, 4 leave 3, then 5 3, then
                // 5 4, and the 3 falls out at the end.
                for (std::size_t j = 0; j < m; ++j) {
                    const std::int32_t high = std::max(side[j], face);
                    face = std::min(side[j], face);
                    side[j] = high;
                }
            }
            for (std::size_t j = 0; j < m; ++j) tracked += side[j] * turn;
        }
        return sign * (keepFew ? tracked : all - tracked);
    }

    dice_.clear();
    rolls_.clear();
    std::int64_t sum = 0;
    for (std::int32_t i = 0; i < term.dice; ++i) {
        Die die;
        // The rolls of all dice lie end to end in rolls_, so a die is found again by its start and
        // length. Without text nothing is remembered and the length is 0.
        die.firstRoll = static_cast<std::uint32_t>(rolls_.size());
        die.value = RollDie(term.sides, term.explodes, shown != nullptr);
        die.rollCount = static_cast<std::uint32_t>(rolls_.size()) - die.firstRoll;
        dice_.push_back(die);
        sum += die.value;
    }
    if (term.keep != DiceKeep::All) {
        // Stable order: of equal dice, the earlier ones are kept, which only matters for show.
        order_.resize(dice_.size());
        for (std::uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
        const bool highest = term.keep == DiceKeep::Highest;
        // Sorting indices instead of the dice keeps dice_ in rolled order, which Show prints.
        std::stable_sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) {
            return highest ? dice_[a].value > dice_[b].value : dice_[a].value < dice_[b].value;
        });
        // The first kept places of the order stay; the rest are marked and taken off the sum. A
        // kept count of at least the number of dice drops nothing.
        for (std::size_t i = static_cast<std::size_t>(term.kept); i < order_.size(); ++i) {
            dice_[order_[i]].kept = false;
            sum -= dice_[order_[i]].value;
        }
    }
    if (shown != nullptr) Show(*shown);
    return sign * sum;
}

// An exploding die rolls on while it shows its highest face and adds the faces up: 6, 6, 2 on six
// sides is worth 14. The cap on explosions also ends the chain of a one-sided die, which would
// otherwise never stop.
std::int64_t DiceRoller::RollDie(std::int32_t sides, bool explodes, bool remember) {
    const auto bound = static_cast<std::uint16_t>(sides);
    std::int32_t face = Random(bound) + 1;
    if (remember) rolls_.push_back(face);
    std::int64_t value = face;
    for (int explosions = 0;
         explodes && face == sides && explosions < DiceExpression::kMaxExplosions; ++explosions) {
        face = Random(bound) + 1;
        if (remember) rolls_.push_back(face);
        value += face;
    }
    return value;
}

// Reads what RollTerm left in dice_ and rolls_, so it is valid only after a term was rolled with
// its rolls remembered and its dropped dice marked.
void DiceRoller::Show(std::string& shown) const {
    shown += '[';
    for (std::size_t i = 0; i < dice_.size(); ++i) {
        const Die& die = dice_[i];
        if (i > 0) shown += ' ';
        if (!die.kept) shown += '(';
        for (std::uint32_t r = 0; r < die.rollCount; ++r) {
            if (r > 0) shown += '!';
            AppendNumber(shown, rolls_[die.firstRoll + r]);
        }
        if (!die.kept) shown += ')';
    }
    shown += ']';
}

Rational DiceRoller::Evaluate(const DiceExpression& expression, std::string* shown) {
    if (shown != nullptr) shown->clear();
    // An expression without nodes has no root to visit; its total is the default Rational and its
    // text is empty.
    if (expression.Nodes().empty()) return {};
    return RollNode(expression, expression.Root(), shown);
}

// Evaluates a node by recursion and appends its text on the way, so text and draws come in the
// same left to right order.
Rational DiceRoller::RollNode(const DiceExpression& expression, std::size_t index,
                              std::string* shown) {
    const DiceNode& node = expression.Nodes()[index];
    auto child = [&](std::size_t c) { return RollNode(expression, node.children[c], shown); };
    auto put = [&](const char* text) {
        if (shown != nullptr) *shown += text;
    };
    switch (node.kind) {
    case DiceNodeKind::Number:
        if (shown != nullptr) AppendNumber(*shown, static_cast<std::int64_t>(node.constant));
        return Rational::Of(static_cast<std::int64_t>(node.constant));
    case DiceNodeKind::Pool: return Rational::Of(RollPool(node.pool, shown));
    case DiceNodeKind::Group: return RollGroup(expression, node, shown);
    case DiceNodeKind::Parentheses: {
        put("(");
        const Rational value = child(0);
        put(")");
        return value;
    }
    case DiceNodeKind::Negate: put("-"); return -child(0);
    case DiceNodeKind::Add:
    case DiceNodeKind::Subtract:
    case DiceNodeKind::Multiply:
    case DiceNodeKind::Divide: {
        // The operands are evaluated in separate statements because C++ does not fix the order
        // within a + b; a single expression could swap both the draws and the text.
        const Rational a = child(0);
        constexpr const char* kShown[] = {" + ", " - ", " * ", " / "};
        // The index is the distance from Add, so the four operators must stay consecutive in the
        // enum and in the order of the table. The function names below rely on the same from Floor
        // on.
        put(kShown[static_cast<int>(node.kind) - static_cast<int>(DiceNodeKind::Add)]);
        const Rational b = child(1);
        switch (node.kind) {
        case DiceNodeKind::Add: return a + b;
        case DiceNodeKind::Subtract: return a - b;
        case DiceNodeKind::Multiply: return a * b;
        default: return a / b;
        }
    }
    case DiceNodeKind::Floor:
    case DiceNodeKind::Ceil:
    case DiceNodeKind::Round:
    case DiceNodeKind::Abs:
    case DiceNodeKind::Min:
    case DiceNodeKind::Max: {
        constexpr const char* kNames[] = {"floor(", "ceil(", "round(", "abs(", "min(", "max("};
        put(kNames[static_cast<int>(node.kind) - static_cast<int>(DiceNodeKind::Floor)]);
        Rational value = child(0);
        for (std::size_t c = 1; c < node.children.size(); ++c) {
            put(", ");
            const Rational other = child(c);
            // Each argument is rolled and shown, even one that loses. The strict comparison lets
            // the earlier of equal values stand.
            if (node.kind == DiceNodeKind::Min ? other < value : value < other) value = other;
        }
        put(")");
        switch (node.kind) {
        case DiceNodeKind::Floor: return value.Floor();
        case DiceNodeKind::Ceil: return value.Ceil();
        case DiceNodeKind::Round: return value.Round();
        case DiceNodeKind::Abs: return value.Abs();
        default: return value;
        }
    }
    }
    return {};
}

// One roll of a die as the pool's re-roll, min and max make it.
std::int64_t DiceRoller::RollFace(const DicePool& pool, std::string* shown) {
    auto draw = [&] {
        // Here -1, 0 and 1 are equally likely; in the other kind below, -1 and 1 each come up once
        // in six and 0 four times.
        if (pool.fudge == 2) return static_cast<std::int64_t>(Random(3)) - 1;
        if (pool.fudge == 1) {
            const std::uint16_t d = Random(6);
            return d == 0 ? std::int64_t{-1} : d == 5 ? std::int64_t{1} : std::int64_t{0};
        }
        return static_cast<std::int64_t>(Random(static_cast<std::uint16_t>(pool.sides))) + 1;
    };
    std::int64_t face = draw();
    if (pool.reroll != DiceReroll::None) {
        // When the limit is reached the last face stands, even if it still meets the re-roll
        // condition.
        const int most = pool.reroll == DiceReroll::Once ? 1 : DiceExpression::kMaxExplosions;
        for (int times = 0; times < most && pool.rerollAt.Holds(face); ++times) {
            if (shown != nullptr) {
                AppendNumber(*shown, face);
                *shown += 'r';
            }
            face = draw();
        }
    }
    // Each call uses up one face for good, explosions included, so the loop ends only if the pool
    // still has an unseen face to draw.
    if (pool.unique) {
        // Faces of a unique pool are 1..sides; seen_ holds those already shown.
        while (seen_[static_cast<std::size_t>(face)]) {
            if (shown != nullptr) {
                AppendNumber(*shown, face);
                *shown += 'u';
            }
            face = draw();
        }
        seen_[static_cast<std::size_t>(face)] = true;
    }
    const std::int64_t raw = face;
    // The maximum is applied last and wins if the two conflict. The raw face is kept to mark the
    // change: a 1 raised to 2 shows as "2^", a 6 cut to 5 as "5v".
    if (pool.hasMinimum) face = std::max(face, pool.minimum);
    if (pool.hasMaximum) face = std::min(face, pool.maximum);
    if (shown != nullptr) {
        AppendNumber(*shown, face);
        if (face > raw) *shown += '^';
        if (face < raw) *shown += 'v';
    }
    return face;
}

std::int64_t DiceRoller::RollPool(const DicePool& pool, std::string* shown) {
    std::vector<PoolDie>& dice = poolDice_;
    // Fresh entries clear the values, scores, texts and kept flags of the pool before.
    dice.assign(static_cast<std::size_t>(pool.dice), PoolDie());
    // One extra place lets a face of 1..sides index the vector directly.
    if (pool.unique) seen_.assign(static_cast<std::size_t>(pool.sides) + 1, false);
    constexpr const char* kJoin[] = {"", "!", "!!", "!p"};
    for (PoolDie& die : dice) {
        std::string* text = shown != nullptr ? &die.shown : nullptr;
        std::int64_t face = RollFace(pool, text);
        die.value = face;
        if (pool.explode != DiceExplode::None) {
            for (int times = 0;
                 times < DiceExpression::kMaxExplosions && pool.explodeAt.Holds(face); ++times) {
                if (text != nullptr) *text += kJoin[static_cast<int>(pool.explode)];
                face = RollFace(pool, text);
                // A penetrating die loses one on each extra face, but the next explosion is tested
                // on the full face. If 6 explodes, 6, 6, 3 count 6 + 5 + 2 = 13 and show as
                // "6!p6!p3=13".
                die.value += pool.explode == DiceExplode::Penetrate ? face - 1 : face;
            }
        }
    }
    // Dice are compared by their whole value, explosions included, so this must wait until the
    // last die is rolled.
    if (pool.keep != DiceKeep::All) {
        order_.resize(dice.size());
        std::iota(order_.begin(), order_.end(), 0u);
        const bool highest = pool.keep == DiceKeep::Highest;
        std::stable_sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) {
            return highest ? dice[a].value > dice[b].value : dice[a].value < dice[b].value;
        });
        for (std::size_t i = static_cast<std::size_t>(pool.kept); i < order_.size(); ++i) {
            dice[order_[i]].kept = false;
        }
    }
    std::int64_t total = 0;
    for (PoolDie& die : dice) {
        if (!die.kept) continue;
        if (pool.countsSuccesses) {
            // Success is tested first, so a value that meets both conditions counts 1. Dropped
            // dice never get here and keep the score 0, hence no mark.
            die.score = pool.success.Holds(die.value)                          ? 1
                        : pool.countsFailures && pool.failure.Holds(die.value) ? -1
                                                                               : 0;
            total += die.score;
        } else {
            total += die.value;
        }
    }
    if (shown != nullptr) {
        // Sorting serves the text only and comes last, since it moves the dice away from the
        // positions that order_ refers to.
        if (pool.sort != DiceSort::None) {
            const bool up = pool.sort == DiceSort::Ascending;
            std::stable_sort(dice.begin(), dice.end(), [&](const PoolDie& a, const PoolDie& b) {
                return up ? a.value < b.value : a.value > b.value;
            });
        }
        *shown += '[';
        for (std::size_t i = 0; i < dice.size(); ++i) {
            if (i > 0) *shown += ' ';
            if (!dice[i].kept) *shown += '(';
            *shown += dice[i].shown;
            if (pool.explode == DiceExplode::Compound || pool.explode == DiceExplode::Penetrate) {
                // Only a die that did explode needs its value spelled out; otherwise the single
                // face already tells it.
                if (dice[i].shown.find('!') != std::string::npos) {
                    *shown += '=';
                    AppendNumber(*shown, dice[i].value);
                }
            }
            if (dice[i].score > 0) *shown += '*';
            if (dice[i].score < 0) *shown += '_';
            if (!dice[i].kept) *shown += ')';
        }
        *shown += ']';
    }
    return total;
}

Rational DiceRoller::RollGroup(const DiceExpression& expression, const DiceNode& node,
                               std::string* shown) {
    struct Member {
        Rational value;
        std::string shown;
        bool kept = true;
        int score = 0;
    };
    const DicePool& pool = node.pool;
    // The members live in local storage, not in the roller's scratch vectors, because rolling a
    // child may enter RollPool or another group.
    std::vector<Member> members(node.children.size());
    for (std::size_t c = 0; c < members.size(); ++c) {
        // Each member writes to its own string, as parentheses, marks and sorted places are known
        // only after all are rolled.
        members[c].value =
            RollNode(expression, node.children[c], shown != nullptr ? &members[c].shown : nullptr);
    }
    if (pool.keep != DiceKeep::All) {
        std::vector<std::size_t> order(members.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        const bool highest = pool.keep == DiceKeep::Highest;
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return highest ? members[b].value < members[a].value
                           : members[a].value < members[b].value;
        });
        for (std::size_t i = static_cast<std::size_t>(pool.kept); i < order.size(); ++i) {
            members[order[i]].kept = false;
        }
    }
    Rational total;
    for (Member& m : members) {
        if (!m.kept) continue;
        if (pool.countsSuccesses) {
            // Numerator and denominator are both passed, so a member such as 5/2 is not rounded
            // before the test.
            m.score = pool.success.Holds(m.value.num, m.value.den)                          ? 1
                      : pool.countsFailures && pool.failure.Holds(m.value.num, m.value.den) ? -1
                                                                                            : 0;
            total = total + Rational::Of(m.score);
        } else {
            total = total + m.value;
        }
    }
    if (shown != nullptr) {
        if (pool.sort != DiceSort::None) {
            const bool up = pool.sort == DiceSort::Ascending;
            std::stable_sort(members.begin(), members.end(), [&](const Member& a, const Member& b) {
                return up ? a.value < b.value : b.value < a.value;
            });
        }
        *shown += '{';
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (i > 0) *shown += ", ";
            if (!members[i].kept) *shown += '(';
            *shown += members[i].shown;
            if (members[i].score > 0) *shown += '*';
            if (members[i].score < 0) *shown += '_';
            if (!members[i].kept) *shown += ')';
        }
        *shown += '}';
    }
    return total;
}
