#pragma once

#include "DiceExpression.h"
#include "Rational.h"

#include <cstdint>
#include <string>
#include <vector>

// Rolls dice expressions on the process-wide random source, left to right and die by die in
// order, so that a seed replays a roll: NdM draws exactly as MdN(N, M) does.
class DiceRoller {
public:
    // The total of one roll of expression; a fraction (from /) is rounded half away from zero.
    std::int64_t Roll(const DiceExpression& expression);
    // The same, and shown receives each term's dice: "[3 5] + 1", with a dropped die in
    // parentheses and the rolls of an exploding die joined by '!' ("6!2").
    std::int64_t Roll(const DiceExpression& expression, std::string& shown);
    // The exact total of one roll, fraction or not; shown, when given, receives the dice.
    Rational Evaluate(const DiceExpression& expression, std::string* shown = nullptr);

    // A total as roll prints it: whole numbers as they are, fractions rounded half away from
    // zero to two decimals, without trailing zeros.
    static std::string Text(const Rational& total);

private:
    struct Die {
        std::int64_t value = 0;
        std::uint32_t firstRoll = 0; // index in rolls_
        std::uint32_t rollCount = 0;
        bool kept = true;
    };
    // A die of a pool in the full notation, and what its modifiers did, for show.
    struct PoolDie {
        std::int64_t value = 0;
        std::int64_t score = 0;
        std::string shown;
        bool kept = true;
    };

    std::int64_t RollTerm(const DiceTerm& term, std::string* shown);
    std::int64_t RollDie(std::int32_t sides, bool explodes, bool remember);
    void Show(std::string& shown) const;

    Rational RollNode(const DiceExpression& expression, std::size_t index, std::string* shown);
    std::int64_t RollPool(const DicePool& pool, std::string* shown);
    std::int64_t RollFace(const DicePool& pool, std::string* shown);
    Rational RollGroup(const DiceExpression& expression, const DiceNode& node, std::string* shown);

    std::vector<Die> dice_;
    std::vector<std::int32_t> rolls_;
    std::vector<std::uint32_t> order_;
    std::vector<PoolDie> poolDice_;
    std::vector<bool> seen_;
};
