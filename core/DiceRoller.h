#pragma once

#include "DiceExpression.h"

#include <cstdint>
#include <string>
#include <vector>

// Rolls dice expressions on the process-wide random source, term by term and die by die in
// order, so that a seed replays a roll: NdM draws exactly as MdN(N, M) does.
class DiceRoller {
public:
    // The total of one roll of expression.
    std::int64_t Roll(const DiceExpression& expression);
    // The same, and shown receives each term's dice: "[3 5] + 1", with a dropped die in
    // parentheses and the rolls of an exploding die joined by '!' ("6!2").
    std::int64_t Roll(const DiceExpression& expression, std::string& shown);

private:
    struct Die {
        std::int64_t value = 0;
        std::uint32_t firstRoll = 0; // index in rolls_
        std::uint32_t rollCount = 0;
        bool kept = true;
    };

    std::int64_t RollTerm(const DiceTerm& term, std::string* shown);
    std::int64_t RollDie(std::int32_t sides, bool explodes, bool remember);
    void Show(std::string& shown) const;

    std::vector<Die> dice_;
    std::vector<std::int32_t> rolls_;
    std::vector<std::uint32_t> order_;
};
