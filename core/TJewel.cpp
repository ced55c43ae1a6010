#include "core/TJewel.h"

#include "core/ItemLine.h"
#include "core/NumberText.h"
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

// The advance and bonus fields a jewel can show, formatted once.
struct JewelFields {
    PaddedText advance[7];
    PaddedText bonus[9]; // 0, then 5000 doubled 0..7 times

    JewelFields() {
        for (int a = 0; a < 7; ++a) advance[a].len = FormatInteger(a, advance[a].text);
        bonus[0].len = FormatInteger(0, bonus[0].text);
        for (int j = 0; j < 8; ++j) bonus[j + 1].len = FormatInteger(5000 << j, bonus[j + 1].text);
    }
};

const JewelFields& Fields() {
    static const JewelFields fields;
    return fields;
}

} // namespace

// Room for the longest text up front, so that no item allocates once the generator exists.
TJewel::TJewel() {
    jwDescription.reserve(kMaxTextLength);
    Fields();
    Randomize();
}

double TJewel::GetJewel(std::span<char> jewelbuffer) {
    jwAdvance = 0;
    jwAdjust = 0;
    int doublings = -1; // no bonus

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
        doublings = 0;
        r = MdN(1, 6);
        while (r == 1 && jwAdjust < kMaxBonus) {
            jwAdjust *= 2;
            ++doublings;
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
    const JewelFields& fields = Fields();
    line.Put(fields.advance[jwAdvance]);
    line.Tab();
    line.Put(fields.bonus[doublings + 1]);
    line.Finish(jewelbuffer);
    return jwValue;
}
