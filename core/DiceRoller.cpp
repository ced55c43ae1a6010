#include "DiceRoller.h"

#include "Random.h"

#include <algorithm>
#include <charconv>

namespace {

void AppendNumber(std::string& text, std::int64_t number) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    text.append(digits, end);
}

} // namespace

std::int64_t DiceRoller::Roll(const DiceExpression& expression) {
    std::int64_t total = 0;
    for (const DiceTerm& term : expression.Terms()) total += RollTerm(term, nullptr);
    return total;
}

std::int64_t DiceRoller::Roll(const DiceExpression& expression, std::string& shown) {
    shown.clear();
    std::int64_t total = 0;
    bool first = true;
    for (const DiceTerm& term : expression.Terms()) {
        if (!first || term.negative) shown += term.negative ? (first ? "-" : " - ") : " + ";
        first = false;
        total += RollTerm(term, &shown);
    }
    return total;
}

std::int64_t DiceRoller::RollTerm(const DiceTerm& term, std::string* shown) {
    const std::int64_t sign = term.negative ? -1 : 1;
    if (term.isConstant) {
        if (shown != nullptr) AppendNumber(*shown, static_cast<std::int64_t>(term.constant));
        return sign * static_cast<std::int64_t>(term.constant);
    }
    const bool plain = term.keep == DiceKeep::All && !term.explodes;
    if (plain && shown == nullptr) return sign * MdN(term.dice, term.sides);

    dice_.clear();
    rolls_.clear();
    std::int64_t sum = 0;
    for (std::int32_t i = 0; i < term.dice; ++i) {
        Die die;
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
        std::stable_sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) {
            return highest ? dice_[a].value > dice_[b].value : dice_[a].value < dice_[b].value;
        });
        for (std::size_t i = static_cast<std::size_t>(term.kept); i < order_.size(); ++i) {
            dice_[order_[i]].kept = false;
            sum -= dice_[order_[i]].value;
        }
    }
    if (shown != nullptr) Show(*shown);
    return sign * sum;
}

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
