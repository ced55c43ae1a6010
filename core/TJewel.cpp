#include "TJewel.h"

#include "ItemLine.h"
#include "NumberText.h"
#include "Random.h"
#include "ResourceIds.h"

#include <algorithm>
#include <cstring>

namespace {

struct JewelClass {
    std::int16_t base;
    std::int16_t m;
    std::int16_t n;
};

// Base value and dice by class, from 1; the kind text of class c is string ids_JewelKinds + c.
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

constexpr std::int32_t Bonus(int bonus) { return bonus == 0 ? 0 : 5000 << (bonus - 1); }

// Every field a jewel can show but its kind, formatted once: the line is then nothing but copies.
struct JewelFields {
    // By base value (100 or 1000), dice sum and bonus.
    PaddedNumber value[2][JewelDraw::kDiceSums][JewelDraw::kBonuses];
    PaddedNumber advance[JewelDraw::kAdvances];
    PaddedNumber bonus[JewelDraw::kBonuses];
    // By class; nullptr where the table lacks the text.
    const PaddedText* kind[JewelDraw::kClasses + 1] = {};

    JewelFields() {
        for (unsigned c = 1; c <= JewelDraw::kClasses; ++c)
            kind[c] = FindPaddedText(ids_JewelKinds + c);
        for (int a = 0; a < JewelDraw::kAdvances; ++a) {
            advance[a].len = FormatInteger(a, advance[a].text);
        }
        for (int b = 0; b < JewelDraw::kBonuses; ++b) {
            bonus[b].len = FormatInteger(Bonus(b), bonus[b].text);
            for (int d = 0; d < JewelDraw::kDiceSums; ++d) {
                for (int base = 0; base < 2; ++base) {
                    char digits[24];
                    const std::size_t len =
                        FormatInteger(d * (base ? 1000 : 100) + Bonus(b), digits);
                    PaddedNumber& text = value[base][d][b];
                    text.len = std::max<std::size_t>(len, 10);
                    std::memset(text.text, ' ', text.len - len);
                    std::memcpy(text.text + text.len - len, digits, len);
                }
            }
        }
    }

    const PaddedNumber& Value(const JewelDraw& draw) const {
        return value[jwLupValues[draw.kind].base == 1000][draw.dice][draw.bonus];
    }
};

// Inlined for every line, so that only the check of the first use remains.
[[gnu::always_inline]] inline const JewelFields& Fields() {
    static const JewelFields fields;
    return fields;
}

const PaddedText* KindText(const JewelDraw& draw) { return Fields().kind[draw.kind]; }

// The fields of a jewel's line; a missing kind text gives way to the field's previous text.
// Inlined so that the line's end stays in a register: this runs once for every generated item.
[[gnu::always_inline]] inline void LayLine(ItemLine& line, const JewelDraw& draw,
                                           const PaddedText* kind, std::string_view kindField) {
    const JewelFields& fields = Fields();
    line.Put(fields.Value(draw));
    line.Tab();
    if (kind != nullptr)
        line.Put(*kind);
    else
        line.Put(kindField);
    line.Tab();
    line.Put(fields.advance[draw.advance]);
    line.Tab();
    line.Put(fields.bonus[draw.bonus]);
}

} // namespace

// Room for the longest text up front, so that no item allocates once the generator exists.
TJewel::TJewel() {
    jwDescription.reserve(kMaxTextLength);
    Fields();
    Randomize();
}

std::int16_t TJewel::ClassOfRoll(std::int64_t roll) { return JewelClassOf(roll); }
TJewel::ClassRow TJewel::RowOf(int jewelClass) {
    const JewelClass& row = jwLupValues[jewelClass];
    return {row.base, row.m, row.n};
}
std::int32_t TJewel::MaxBonus() { return kMaxBonus; }

JewelDraw TJewel::Draw() {
    jwAdvance = 0;
    jwAdjust = 0;
    JewelDraw draw;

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
        draw.bonus = 1;
        r = MdN(1, 6);
        while (r == 1 && jwAdjust < kMaxBonus) {
            jwAdjust *= 2;
            ++draw.bonus;
            r = MdN(1, 6);
        }
    }

    const std::int64_t dice = MdN(row.m, row.n);
    jwValue = static_cast<std::int32_t>(dice * row.base + jwAdjust);
    draw.kind = static_cast<std::uint8_t>(plupVals);
    draw.advance = static_cast<std::uint8_t>(jwAdvance);
    draw.dice = static_cast<std::uint8_t>(dice);
    return draw;
}

double TJewel::GetJewel(std::span<char> jewelbuffer) {
    const JewelDraw draw = Draw();
    const PaddedText* kind = KindText(draw);
    if (kind != nullptr) jwDescription.assign(kind->text, kind->len);

    ItemLine line(jewelbuffer);
    LayLine(line, draw, kind, jwDescription);
    line.Terminate();
    return jwValue;
}

std::size_t TJewel::WriteLine(const JewelDraw& draw, std::span<char> buffer) {
    ItemLine line(buffer);
    LayLine(line, draw, KindText(draw), {});
    return line.Length(buffer.data());
}

JewelTexts TJewel::TextsOf(const JewelDraw& draw) {
    const JewelFields& fields = Fields();
    const PaddedText* kind = KindText(draw);
    return {fields.Value(draw).View(), kind != nullptr ? kind->View() : std::string_view(),
            fields.advance[draw.advance].View(), fields.bonus[draw.bonus].View()};
}
