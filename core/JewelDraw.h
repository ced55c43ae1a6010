#pragma once

#include <cstdint>

// What the draws of one jewel decided. Its value and its line follow from these alone, so a jewel
// is also known by its key, a small number that sorting and counting can use in place of the
// line.
struct JewelDraw {
    static constexpr int kClasses = 7;
    static constexpr int kAdvances = 7;  // 0..6
    static constexpr int kBonuses = 9;   // none, then 5000 doubled 0..7 times
    static constexpr int kDiceSums = 31; // 0..30, the most being 5d6
    static constexpr unsigned kKeys = kClasses * kAdvances * kBonuses * kDiceSums;

    std::uint8_t kind = 1;    // the class reached, 1..7
    std::uint8_t advance = 0; // upgrades, 0..6
    std::uint8_t bonus = 0;   // 0: none; b: 5000 doubled b - 1 times
    std::uint8_t dice = 0;    // the sum of the value's dice

    unsigned Key() const {
        return ((static_cast<unsigned>(kind - 1) * kAdvances + advance) * kBonuses + bonus) *
                   kDiceSums +
               dice;
    }
    static JewelDraw FromKey(unsigned key) {
        JewelDraw draw;
        draw.dice = static_cast<std::uint8_t>(key % kDiceSums);
        key /= kDiceSums;
        draw.bonus = static_cast<std::uint8_t>(key % kBonuses);
        key /= kBonuses;
        draw.advance = static_cast<std::uint8_t>(key % kAdvances);
        draw.kind = static_cast<std::uint8_t>(key / kAdvances + 1);
        return draw;
    }
};
