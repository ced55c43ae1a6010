#include "core/TJewel.h"

#include "core/ItemLine.h"
#include "core/Random.h"

namespace {

struct JewelClass {
    std::int16_t base;
    std::int16_t m;
    std::int16_t n;
};

// Base value and dice by class, from 1; the kind text of class c is string 112 + c.
constexpr JewelClass jwLupValues[8] = {
    {0, 0, 0},   {100, 1, 10}, {100, 2, 6},  {100, 3, 6},
    {100, 5, 6}, {1000, 1, 6}, {1000, 2, 4}, {1000, 2, 6},
};

constexpr std::int32_t kMaxBonus = 640000;

std::int16_t JewelClassOf(std::int64_t roll) {
    if (roll <= 10) return 1;
    if (roll <= 20) return 2;
    if (roll <= 40) return 3;
    if (roll <= 50) return 4;
    if (roll <= 70) return 5;
    if (roll <= 90) return 6;
    return 7;
}

} // namespace

TJewel::TJewel() {
    Randomize();
}

double TJewel::GetJewel(std::span<char> jewelbuffer) {
    jwAdvance = 0;
    jwAdjust = 0;

    plupVals = JewelClassOf(MdN(1, 100));
    std::int64_t r = MdN(1, 10);
    while (r == 1 && plupVals + jwAdvance < 7) {
        ++jwAdvance;
        r = MdN(1, 10);
    }
    plupVals = static_cast<std::int16_t>(plupVals + jwAdvance);

    const JewelClass& row = jwLupValues[plupVals];
    if (row.base == 1000 && MdN(1, 8) == 1) {
        jwAdjust += 5000;
        r = MdN(1, 6);
        while (r == 1 && jwAdjust < kMaxBonus) {
            jwAdjust *= 2;
            r = MdN(1, 6);
        }
    }

    jwValue = static_cast<std::int32_t>(MdN(row.m, row.n) * row.base + jwAdjust);

    const PaddedText* kind = FindPaddedText(112u + plupVals);
    if (kind != nullptr) jwDescription.assign(kind->text, kind->len);

    ItemLine line;
    line.PutInteger(jwValue, 10);
    line.Tab();
    if (kind != nullptr)
        line.Put(*kind);
    else
        line.Put(jwDescription);
    line.Tab();
    line.PutInteger(jwAdvance, 0);
    line.Tab();
    line.PutInteger(jwAdjust, 0);
    line.Finish(jewelbuffer);
    return jwValue;
}
