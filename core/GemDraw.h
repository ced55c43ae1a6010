#pragma once

#include <cstdint>

// What the draws of one gem decided. Its value and its line follow from these alone, so a gem is
// also known by its key, a small number that sorting and counting can use in place of the line.
struct GemDraw {
    static constexpr int kFactors = 12;
    static constexpr int kNames = 13;    // the most names a category has
    static constexpr int kAdvances = 13; // -5..7
    static constexpr unsigned kKeys = 18u * kFactors * kAdvances * kNames;

    std::uint8_t step = 1;   // place on the value table, 1..18
    std::uint8_t factor = 0; // which value factor: none, doubled, raised 10..60 %, lowered 10..40 %
    std::int8_t advance = 0; // -5..7
    std::uint8_t name = 0;   // the name's place in its category, from 0

    unsigned Key() const {
        return ((static_cast<unsigned>(step - 1) * kFactors + factor) * kAdvances +
                static_cast<unsigned>(advance + 5)) *
                   kNames +
               name;
    }
    static GemDraw FromKey(unsigned key) {
        GemDraw draw;
        draw.name = static_cast<std::uint8_t>(key % kNames);
        key /= kNames;
        draw.advance = static_cast<std::int8_t>(static_cast<int>(key % kAdvances) - 5);
        key /= kAdvances;
        draw.factor = static_cast<std::uint8_t>(key % kFactors);
        draw.step = static_cast<std::uint8_t>(key / kFactors + 1);
        return draw;
    }
};
