#pragma once

#include "JewelDraw.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The fields of a jewel's line, as the line shows them.
struct JewelTexts {
    std::string_view value; // right-aligned in 10 characters
    // The kind text as stored; three kinds end with a tab, which gives their lines an empty field.
    std::string_view description;
    std::string_view advance;
    std::string_view bonus;
};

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

    // The draws of one jewel exactly as GetJewel makes them, setting every field but the text,
    // for callers that lay out the item themselves.
    JewelDraw Draw();
    // The line of a drawn jewel with the string table's text, built in place in buffer as
    // GetJewel builds it but not terminated; returns its length. A buffer of
    // ItemLine::kFastRoom characters takes it fastest.
    static std::size_t WriteLine(const JewelDraw& draw, std::span<char> buffer);
    static JewelTexts TextsOf(const JewelDraw& draw);

    // The rules' tables, for the exact odds of a jewel's value.
    struct ClassRow {
        std::int16_t base;
        std::int16_t m;
        std::int16_t n;
    };
    static constexpr std::int16_t kHighestClass = 7;
    // The class of a class roll of 1..100.
    static std::int16_t ClassOfRoll(std::int64_t roll);
    // Base value and dice of class 1..7.
    static ClassRow RowOf(int jewelClass);
    static std::int32_t MaxBonus();

    std::string jwDescription;
    std::int32_t jwValue = 0;
    std::int32_t jwAdjust = 0;
    std::int16_t jwAdvance = 0;
    std::int16_t plupVals = 0;
};
