#pragma once

#include <cstdint>
#include <span>
#include <string>

// One random jewel per GetJewel: a class roll, upgrades, a gem bonus for the classes worth 1000
// and a dice roll times the class's base value.
class TJewel {
public:
    // Reseeds the random source as its last step.
    TJewel();
    virtual ~TJewel() = default;

    // Overwrites buffer with the jewel's item line (at most 47 characters and a terminator; a
    // smaller buffer gets what fits) and returns its value in gold pieces.
    virtual double GetJewel(std::span<char> jewelbuffer);

    std::string jwDescription;
    std::int32_t jwValue = 0;
    std::int32_t jwAdjust = 0;
    std::int16_t jwAdvance = 0;
    std::int16_t plupVals = 0;
};
using PJewel = TJewel*;
